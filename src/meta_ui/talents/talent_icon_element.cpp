/*
 * Shows one talent from its state and reports taps on it. SetupAsync and UpdateState both store
 * the state, drop the selection and derive the connector, tone, notice and frame from the lock
 * state; only SetupAsync also loads the picture. A tap comes in through the button bound in
 * InitializeAsync, starts the selection rings and then calls the state's onClick. Hide is the way
 * back: it removes the rings and passes the close on to the view.
 */
#include "meta_ui/talents/talent_icon_element.h"

#include <utility>

#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "kit/ui/ui_utils.h"
#include "meta/economy/inventories_api.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_effect.h"

namespace Game::Frontend::UI::View::TalentTrees::Elements {
namespace {

// A part that is null or destroyed is skipped, so a layout may leave parts out.
void ShowPart(platform::Component* part, bool on) {
    if (platform::IsAlive(part)) part->gameObject().SetActive(on);
}

platform::Transform* TransformOf(platform::Component* part) {
    return platform::IsAlive(part) ? &part->transform() : nullptr;
}

}  // namespace

// The state type is completed only after the class in the header, as it contains the nested
// TalentNode. It is therefore held by pointer, and the constructor and destructor are defined
// here, where it is complete.
TalentIconElement::TalentIconElement() : _state(std::make_unique<State>()) {}
TalentIconElement::~TalentIconElement() = default;

const TalentIconElement::State& TalentIconElement::state() const noexcept {
    return *_state;
}

platform::Task<Quendar::Core::Result<>> TalentIconElement::InitializeAsync(platform::CancellationToken) {
    if (platform::IsAlive(btn))
        Quendar::Core::Utils::UIUtils::Inject(*btn, this, [this] { OnClickTalent(); });
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> TalentIconElement::SetupAsync(State state, platform::CancellationToken token) {
    *_state = std::move(state);
    // Everything that depends on the lock state is set before the first await, so it does not wait
    // for the picture to load.
    Deselect();
    SetupConnectorIcon(connector, _state->talentNode.lockState);
    SetUpLockState();
    const Config::TalentRecord* record = _state->talentNode.record;
    // Only the picture needs hiding here: SetUpLockState has already hidden the notice and the
    // frame, as both require a record.
    if (!record) {
        ShowPart(icon, false);
        co_return;
    }
    ShowPart(icon, true);
    // A record without a stat keeps the picture the layout gives it.
    if (record->statType != StatType::None && platform::IsAlive(icon))
        co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
            icon, ResourceUtils::GetIconTalentCoreAddress(record->statType), std::move(token));
}

// Leaves the picture and its visibility alone, so it suits the same talent with a new lock state.
// A different record needs SetupAsync.
void TalentIconElement::UpdateState(State state) {
    *_state = std::move(state);
    Deselect();
    SetUpLockState();
    SetupConnectorIcon(connector, _state->talentNode.lockState);
}

void TalentIconElement::SetupConnectorIcon(platform::Image* connector, LockState lockState) {
    ShowPart(connector, lockState != LockState::Locked);
}

void TalentIconElement::SetUpLockState() {
    const auto& node = _state->talentNode;
    SetUpUIEffectLockState(iconEffect, node.lockState);
    // The balance is read at this moment only; the notice keeps its answer until the next setup or
    // update.
    const bool affordable = node.record && node.lockState == LockState::CanBeUnlocked &&
                            RetentionLayer::Economy::Inventories::API::CanAfford(node.record->upgradeCost);
    ShowPart(notice, affordable);
    ShowPart(border, node.record && node.lockState == LockState::Unlocked);
}

// Locked gives tone 0.9 and colour 0.4, CanBeUnlocked 0 and 0.4, Unlocked 0 and 0. The value is
// checked before the effect, so a bad one throws even when there is no effect to set.
void TalentIconElement::SetUpUIEffectLockState(platform::UIEffect* effect, LockState lockState) {
    float tone = 0, colour = 0;
    switch (lockState) {
        case LockState::Locked:
            tone = 0.9f;
            colour = 0.4f;
            break;
        case LockState::CanBeUnlocked:
            colour = 0.4f;
            break;
        case LockState::Unlocked:
            break;
        default:
            platform::Throw(platform::ExceptionKind::ArgumentOutOfRange, "lockState");
    }
    if (!platform::IsAlive(effect)) return;
    effect->SetToneIntensity(tone);
    effect->SetColorIntensity(colour);
}

void TalentIconElement::OnClickTalent() {
    // An empty perk place ignores taps: no rings and no report.
    if (!_state->talentNode.record) return;
    Select();
    _state->onClick(_state->talentNode, this);
}

void TalentIconElement::Select() {
    Deselect();
    platform::Transform* circle = TransformOf(selectionCircle);
    platform::Transform* circle1 = TransformOf(selectionCircle1);
    // A scale-in cut short by a quick second tap would leave the ring half grown. Killing it and
    // starting from zero, before the rings are shown, makes each selection grow from nothing.
    for (platform::Transform* ring : {circle, circle1}) {
        if (!ring) continue;
        platform::Tweens::Kill(ring);
        ring->SetLocalScale({0, 0, 0});
    }
    ShowPart(selectionCircle, true);
    ShowPart(selectionCircle1, true);
    if (circle) platform::Tweens::Scale(circle, {1, 1, 1}, kRingInSeconds)->SetEase(curveShowSelection);
    if (circle1) platform::Tweens::Scale(circle1, {1, 1, 1}, kRing1InSeconds)->SetEase(curveShowSelection);
    StartRotation(circle, circle1);
}

// Hides the rings without stopping their turning; StartRotation kills the old sequence when the
// next selection begins.
void TalentIconElement::Deselect() {
    ShowPart(selectionCircle, false);
    ShowPart(selectionCircle1, false);
}

// The rings turn in opposite directions, 12 seconds for the first and 10 for the second. Join
// starts the second turn together with the first instead of after it.
void TalentIconElement::StartRotation(platform::Transform* circle, platform::Transform* circle1) {
    if (_rotationSequence) _rotationSequence->Kill();
    _rotationSequence = platform::Tweens::Sequence();
    if (circle) {
        // A full turn ends at the angle it began with, so the rotate mode has to allow 360 degrees
        // rather than take the shortest way.
        auto turn =
            platform::Tweens::RotateZ(circle, 360, kRingTurnSeconds, platform::RotateMode::FastBeyond360);
        turn->SetEase(platform::Ease::Linear);
        _rotationSequence->Append(std::move(turn));
    }
    if (circle1) {
        auto turn =
            platform::Tweens::RotateZ(circle1, -360, kRing1TurnSeconds, platform::RotateMode::FastBeyond360);
        turn->SetEase(platform::Ease::Linear);
        _rotationSequence->Join(std::move(turn));
    }
    // The loop has no end of its own, so the link to the game object is what stops it when the
    // icon is destroyed.
    _rotationSequence->SetLoops(-1, platform::LoopType::Incremental);
    _rotationSequence->SetLink(&gameObject());
}

// The rect of the picture, not of the whole element; null once the picture is gone.
platform::RectTransform* TalentIconElement::RectTransform() {
    return platform::IsAlive(icon) ? platform::AsRect(&icon->gameObject()) : nullptr;
}

void TalentIconElement::Hide() {
    Deselect();
    if (_state->onHideToolTip) _state->onHideToolTip();
}

// The copy starts with the empty state from its constructor, no rotation and no click handler, so
// InitializeAsync and SetupAsync must run on it too.
std::shared_ptr<platform::Component> TalentIconElement::Clone() const {
    auto copy = std::make_shared<TalentIconElement>();
    copy->icon = icon;
    copy->iconEffect = iconEffect;
    copy->connector = connector;
    copy->notice = notice;
    copy->border = border;
    copy->selectionCircle = selectionCircle;
    copy->selectionCircle1 = selectionCircle1;
    copy->btn = btn;
    copy->curveShowSelection = curveShowSelection;
    return copy;
}

// The ease is a plain value, so it needs no mapping.
void TalentIconElement::RemapReferences(const platform::CloneMap& map) {
    icon = map.MapComponent(icon);
    iconEffect = map.MapComponent(iconEffect);
    connector = map.MapComponent(connector);
    notice = map.MapComponent(notice);
    border = map.MapComponent(border);
    selectionCircle = map.MapComponent(selectionCircle);
    selectionCircle1 = map.MapComponent(selectionCircle1);
    btn = map.MapComponent(btn);
}

}  // namespace Game::Frontend::UI::View::TalentTrees::Elements
