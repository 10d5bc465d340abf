/*
 * Runs the row of choice buttons of a stage event, from set-up through show, click and unlock to
 * hide. ContainerChoice rotates between rows so that an old one can fade while the next rises; the
 * row places its buttons, each button picks its look by choice type, and stat rows add a rising or
 * falling arrow. Initialize must come first, then Setup, then a show call, since input stays off
 * until the show ends. Sprite loads and most motions run detached, so set-up counters,
 * cancellation tokens and tween kills keep stale work from touching a reused button.
 */
#include "run_ui/stage_event/container_choice.h"

#include <fmt/format.h>

#include <exception>
#include <string>
#include <utility>

#include "kit/addresses/resource_utils.h"
#include "kit/audio/g_audio.h"
#include "kit/resources/resources_context.h"
#include "navigation/view/view_index.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sprite_loader.h"
#include "platform/ui/text.h"
#include "run_ui/stage_event/stage_event_parts.h"
#include "run_ui/stage_event/stage_event_rules.h"
#include "stage_events/dialogue/dialogue_system.h"

namespace Game::RunUI {

using Parts::Alive;
using Parts::SetActive;

using Gameplay::StageEvents::ChoiceIndex;
using Gameplay::StageEvents::DialogueChoiceType;

namespace {
// Tests one flag, so a tag that combines it with others still counts as blocked.
bool Blocks(DialogTag tag) {
    return platform::EnumHasFlag(tag, DialogTag::ChoiceWithBlock);
}
// The address is taken by value because the coroutine resumes after its caller may have moved on.
// A load that yields no sprite becomes an exception, which lets LoadArtAsync treat it like a load
// that threw.
platform::Task<platform::SpritePtr> LoadSpriteAsync(std::string address) {
    auto handle = platform::Assets::LoadAsync<platform::Sprite>(address);
    platform::SpritePtr sprite = co_await handle;
    if (!sprite) platform::Throw(platform::ExceptionKind::KeyNotFound, "No sprite at " + address);
    co_return sprite;
}
}  // namespace

// ---- ChoiceStatElement --------------------------------------------------------------------------

platform::Task<> ChoiceStatElement::SetupAsync(std::shared_ptr<const Widgets::StatElementState> state,
                                               platform::CancellationToken cancellationToken) {
    using Tag = Gameplay::StageEvents::DialogueSystem::Outcome::Factory::StatTagCustom;
    // The title needs only the base state, so it is written before the cast below; a state of
    // another type still shows its value and merely gets no arrow.
    if (Alive(settings.title) && state) settings.title->SetText(state->value);
    const auto* stat = dynamic_cast<const State*>(state.get());
    const int32_t tags = stat ? stat->statTagCustom : 0;
    const bool rise = (tags & Tag::IncreaseArrowIcon) != 0, fall = (tags & Tag::DecreaseArrowIcon) != 0;
    arrowAddress_.clear();
    if (!Alive(iconModifier)) co_return;
    if (!rise && !fall) {
        SetActive(iconModifier, false);
        co_return;
    }
    SetActive(iconModifier, true);
    // Both motions go before the start values are written, or a running tween would overwrite them
    // on its next step. Clearing the handles also matters to Show, which returns early while
    // either one is active.
    if (fade_) std::exchange(fade_, nullptr)->Kill();
    if (move_) std::exchange(move_, nullptr)->Kill();
    platform::Tweens::Kill(iconModifier);
    iconModifier->SetColor({1, 1, 1, 0});
    iconModifier->transform().SetLocalEulerAngles({0, 0, 0});
    // If both flags are set, the rising arrow wins, here and in the start position.
    arrowAddress_ = rise ? kIncreaseArrow : kDecreaseArrow;
    platform::AsRect(&iconModifier->gameObject())
        ->SetAnchoredPosition(rise ? kIncreaseStart : kDecreaseStart);
    // The sprite arrives last. The icon is already transparent and at its start position, so a
    // slow load does not flash the previous arrow.
    co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(iconModifier, arrowAddress_,
                                                                           cancellationToken);
}

// Starts the arrow's fade and slide and returns without waiting for them. A token that is already
// cancelled means no motion: the arrow is put straight into its opaque, settled look. An icon that
// SetupAsync switched off is left alone.
platform::Task<> ChoiceStatElement::Show(platform::CancellationToken cancellationToken) {
    if (!Alive(iconModifier) || !iconModifier->gameObject().activeSelf()) co_return;
    auto* rect = platform::AsRect(&iconModifier->gameObject());
    if (cancellationToken.IsCancellationRequested()) {
        if (fade_) std::exchange(fade_, nullptr)->Kill();
        if (move_) std::exchange(move_, nullptr)->Kill();
        iconModifier->SetColor({1, 1, 1, 1});
        rect->SetAnchoredPosition({kIncreaseStart.x, 0});
        co_return;
    }
    // The row's set-up shows it once and the risen button again: the first motion runs on.
    if ((fade_ && fade_->IsActive()) || (move_ && move_->IsActive())) co_return;
    fade_ = platform::Tweens::ColorTo(iconModifier, {1, 1, 1, 1}, kArrowFadeSeconds);
    // The same delay on both tweens keeps fade and slide in step, and the link ties them to this
    // object's lifetime.
    fade_->SetDelay(kArrowDelay).SetLink(&gameObject());
    move_ = platform::Tweens::AnchorPosY(rect, 0, kArrowMoveSeconds);
    move_->SetDelay(kArrowDelay).SetEase(platform::Ease::OutBack);
    move_->SetLink(&gameObject());
}

// The copied pointers still refer to the source's nodes until RemapReferences runs on the copy.
// Tween handles are not copied, so the copy never kills the source's motion.
std::shared_ptr<platform::Component> ChoiceStatElement::Clone() const {
    auto copy = std::make_shared<ChoiceStatElement>();
    copy->settings = settings;
    copy->iconModifier = iconModifier;
    return copy;
}

// The base class maps the inherited settings; only the arrow icon is added here.
void ChoiceStatElement::RemapReferences(const platform::CloneMap& map) {
    StatElement::RemapReferences(map);
    iconModifier = map.MapComponent(iconModifier);
}

// ---- ChoiceElement ------------------------------------------------------------------------------

void ChoiceElement::Initialize() {
    // The colour is captured once, before any darkening. Reading it again on a later call could
    // pick up an already darkened value and make it the new base.
    if (Alive(settings.backgroundChoice) && !baseColour_) baseColour_ = settings.backgroundChoice->color();
    if (!Alive(settings.btnOnClick)) return;
    // Removing first keeps a repeated Initialize from stacking handlers, which would send one
    // click twice.
    settings.btnOnClick->onClick.RemoveListener(this);
    settings.btnOnClick->onClick.AddListener(this, [this] { OnClickChoice(); });
}

void ChoiceElement::Setup(const State& state) {
    state_ = state;
    // Raised before any art load starts, because each load carries this number and drops its
    // result once a later set-up has moved it on.
    ++setups_;
    if (Alive(settings.titleText)) settings.titleText->SetText(state.Title());
    switch (state.choiceType) {
        case DialogueChoiceType::NextDay:
        case DialogueChoiceType::Execution:
        case DialogueChoiceType::OpenReward:
            // These three kinds look like an outcome when they carry stats, and otherwise show the
            // event's icon.
            if (state.stats.empty())
                SetupExecution();
            else
                SetupOutcome();
            break;
        case DialogueChoiceType::Leave:
            SetupLeave();
            break;
        case DialogueChoiceType::Outcome:
            SetupOutcome();
            break;
        default:
            // Only the title, on its kind's plain art.
            SetActive(settings.desText, false);
            SetActive(settings.iconChoice, false);
            SetActive(settings.statCollection, false);
            platform::LogFailures(LoadArtAsync(false, setups_)).Forget();
            break;
    }
    // Both branches apply at once, without tweens, and SetDarken and DOHolder first stop whatever
    // the button's previous use left running.
    if (Blocks(state.dialogTag)) {
        SetDarken(true, true);
        DOHolder(true, true);
    } else {
        // A button reused from a blocked row comes back plain.
        SetDarken(false, true);
        DOHolder(false, true);
    }
}

void ChoiceElement::SetupLeave() {
    if (Alive(settings.desText)) {
        settings.desText->SetText(state_.Description());
        SetActive(settings.desText, true);
    }
    SetActive(settings.iconChoice, false);
    SetActive(settings.statCollection, false);
    // The leave art, so a button reused from another kind does not keep that kind's art.
    platform::LogFailures(LoadArtAsync(false, setups_)).Forget();
}

void ChoiceElement::SetupExecution() {
    // The icon node goes on before its sprite is there; LoadArtAsync switches it off again if no
    // icon comes back.
    SetActive(settings.iconChoice, true);
    SetActive(settings.desText, false);
    SetActive(settings.statCollection, false);
    platform::LogFailures(LoadArtAsync(true, setups_)).Forget();
}

void ChoiceElement::SetupOutcome() {
    SetActive(settings.iconChoice, false);
    SetActive(settings.desText, false);
    // Setup sends the other kinds here only when they have stats, so an empty list can only come
    // from the Outcome kind.
    if (state_.stats.empty()) {
        SetActive(settings.statCollection, false);
        platform::Console::Log("No outcomes");
        return;
    }
    // What the option brings: its stat rows, centred, each with its arrow.
    if (Alive(settings.statCollection)) {
        std::vector<std::shared_ptr<const Widgets::StatElementState>> rows;
        // Each stat is wrapped in ChoiceStatElement::State, the type that
        // ChoiceStatElement::SetupAsync casts to when it looks for arrow flags. A plain base state
        // would lose the arrows.
        rows.reserve(state_.stats.size());
        for (const auto& stat : state_.stats)
            rows.push_back(std::make_shared<ChoiceStatElement::State>(stat));
        SetActive(settings.statCollection, true);
        platform::LogFailures(
            settings.statCollection->SetupAsync(
                Widgets::StatCollection::State(platform::TextAnchor::MiddleCenter, std::move(rows)),
                GetDestroyCancellationToken()))
            .Forget();
    }
    platform::LogFailures(LoadArtAsync(false, setups_)).Forget();
}

// Loads the frame, and the icon when asked, then applies both together. `setup` is the value of
// setups_ at the time of the call and decides at the end whether the result is still wanted.
platform::Task<> ChoiceElement::LoadArtAsync(bool withIcon, uint64_t setup) {
    const auto addresses = ResourceUtils::GetChoiceStageEventAddress(state_.eventType, state_.choiceType);
    frameAddress_ = addresses.first;
    iconAddress_ = withIcon ? addresses.second : std::string();
    // Copies are taken before the first suspension, because a later Setup may replace the members
    // while the load waits, and the error messages must name what this load asked for.
    const std::string frame = frameAddress_, icon = iconAddress_;
    const auto choiceType = state_.choiceType;
    const auto eventType = state_.eventType;
    // A weak pointer lets the button be freed during the load; it is locked again before any
    // member is touched.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    platform::SpritePtr frameSprite, iconSprite;
    // The failure is kept and reported only after the check below, so a load that was overtaken or
    // whose button is gone ends silently.
    std::exception_ptr failure;
    try {
        frameSprite = co_await LoadSpriteAsync(frame);
        // An event without an icon of its own shows its art alone.
        if (!icon.empty()) iconSprite = co_await LoadSpriteAsync(icon);
    } catch (...) {
        failure = std::current_exception();
    }
    auto self = alive.lock();
    // With two quick set-ups, the first load carries 1 while setups_ is already 2, so it stops
    // here and cannot put old art over the new. IsAlive is asked as well, because a destroyed
    // component can still be held by a shared pointer.
    if (!self || !self->IsAlive() || setup != setups_) co_return;
    if (failure) {
        // One failed sprite drops both: a frame that loaded is not used when its icon fails, and
        // the background's sprite is cleared.
        frameSprite = nullptr;
        iconSprite = nullptr;
        if (withIcon)
            platform::Console::Error(fmt::format("Cannot load asset on {0} in Event: {1}",
                                                 platform::EnumName(choiceType),
                                                 platform::EnumName(eventType)));
        else
            platform::Console::Error("Cannot load asset by key: " + frame);
        platform::Console::Error(platform::DescribeException(failure));
    }
    if (Alive(settings.backgroundChoice)) settings.backgroundChoice->SetSprite(frameSprite);
    if (withIcon && Alive(settings.iconChoice)) {
        settings.iconChoice->SetSprite(iconSprite);
        // Without a sprite the icon node is hidden, which also covers an event whose icon address
        // is empty.
        SetActive(settings.iconChoice, iconSprite != nullptr);
    }
}

void ChoiceElement::ShowAsync(platform::CancellationToken token) {
    // Only stat rows have a show motion, so a button whose collection is switched off has nothing
    // to start. The motion is detached and the caller does not wait for it.
    if (Alive(settings.statCollection) && settings.statCollection->gameObject().activeSelf())
        platform::LogFailures(settings.statCollection->ShowAsync(std::move(token))).Forget();
}

void ChoiceElement::ApplyDarken(float intensity) {
    darken_ = intensity;
    if (!Alive(settings.backgroundChoice)) return;
    // Darkened from the art's own colour, which stays as it was laid out.
    const platform::Color base = baseColour_.value_or(settings.backgroundChoice->color());
    // An intensity of 0.25 gives v = 0.75, so a channel of 0.8 becomes 0.6 while alpha stays.
    // Working from the base each time keeps tween steps from multiplying onto each other, and
    // intensity 0 restores the exact colour.
    const float v = 1 - intensity;
    settings.backgroundChoice->SetColor({base.r * v, base.g * v, base.b * v, base.a});
}

// Stops a running darkening first, so two tweens never compete for the colour. The animated form
// starts from the fixed opposite end, not from the current intensity, so it expects the button to
// be fully in the other state. Returns the element for chaining.
ChoiceElement& ChoiceElement::SetDarken(bool darken, bool immediate) {
    if (darkenTween_) std::exchange(darkenTween_, nullptr)->Kill();
    const float to = darken ? kDarkenIntensity : 0;
    if (immediate) {
        ApplyDarken(to);
        return *this;
    }
    darkenTween_ = platform::Tweens::Value(darken ? 0 : kDarkenIntensity, to, kDarkenSeconds,
                                           [this](float v) { ApplyDarken(v); });
    darkenTween_->SetLink(&gameObject());
    return *this;
}

ChoiceElement& ChoiceElement::DOHolder(bool active, bool immediate) {
    if (!Alive(settings.rectContent)) return *this;
    platform::Transform* rect = settings.rectContent;
    // The plain scale tween below is not stored, so it is found by its target; the click pulse is
    // a sequence and is stopped through its own handle.
    platform::Tweens::Kill(rect);
    if (doScaleButton_) std::exchange(doScaleButton_, nullptr)->Kill();
    if (immediate) {
        const float s = active ? kHeldScale : 1;
        rect->SetLocalScale({s, s, 1});
        return *this;
    }
    // Holding always shrinks or grows from full size, whatever scale a stopped tween left behind;
    // releasing starts from the current scale.
    if (active) rect->SetLocalScale({1, 1, 1});
    platform::Tweens::Scale(rect, active ? kHeldScale : 1, kHoldSeconds)->SetEase(platform::Ease::OutBack);
    return *this;
}

void ChoiceElement::TryUnlockChoice() {
    // A row can mix in buttons that were never held; they must not replay the release motion.
    if (!Blocks(state_.dialogTag)) return;
    SetDarken(false, false).DOHolder(false, false);
}

void ChoiceElement::OnClickChoice() {
    if (Alive(settings.rectContent)) {
        // A second click restarts the pulse, since two running sequences would both write the
        // scale.
        if (doScaleButton_) std::exchange(doScaleButton_, nullptr)->Kill();
        platform::Transform* rect = settings.rectContent;
        platform::Tweens::Kill(rect);
        auto up = platform::Tweens::Scale(rect, kPulseScale, kPulseSeconds);
        up->SetEase(platform::Ease::OutBack);
        auto back = platform::Tweens::Scale(rect, 1, kPulseSeconds);
        auto pulse = platform::Tweens::Sequence();
        pulse->Append(up);
        pulse->Append(back);
        pulse->SetLink(&gameObject());
        doScaleButton_ = pulse;
    }
    Quendar::Audio::GAudio::PlayAudio(Quendar::Audio::CoreSfxId::OnButtonClick);
    // Without a selector no choice is sent, yet the pulse, the sound and onChosen still happen.
    if (state_.selector) {
        std::vector<ChoiceIndex> chosen{ChoiceIndex(state_.index)};
        platform::LogFailures(state_.selector->SelectAsync(chosen, {})).Forget();
    }
    // Tells the container, which switches input off for the whole row so that no second option can
    // be clicked.
    if (onChosen) onChosen();
}

// Uses the content rect's world position, or the element's own when there is none, raised on the y
// axis by the fixed cursor offset.
platform::Vector2 ChoiceElement::CursorPosition() const {
    const platform::Vector3 p =
        Alive(settings.rectContent) ? settings.rectContent->position() : transform().position();
    return {p.x, p.y + StageEventRules::kCursorRaise};
}

// Only settings are copied. The click listener, the base colour and onChosen are missing on the
// copy, so it needs its own Initialize and a container to wire it.
std::shared_ptr<platform::Component> ChoiceElement::Clone() const {
    auto copy = std::make_shared<ChoiceElement>();
    copy->settings = settings;
    return copy;
}

void ChoiceElement::RemapReferences(const platform::CloneMap& map) {
    settings.rectContent = Parts::MapRect(map, settings.rectContent);
    settings.btnOnClick = map.MapComponent(settings.btnOnClick);
    settings.backgroundChoice = map.MapComponent(settings.backgroundChoice);
    settings.titleText = map.MapComponent(settings.titleText);
    settings.desText = map.MapComponent(settings.desText);
    settings.iconChoice = map.MapComponent(settings.iconChoice);
    settings.statCollection = map.MapComponent(settings.statCollection);
}

// ---- ChoiceCollection ---------------------------------------------------------------------------

void ChoiceCollection::Initialize() {
    // The buttons are initialised before the row is hidden, so they are ready for the first Setup,
    // which switches the needed ones on again.
    for (ChoiceElement* e : settings.elements)
        if (Alive(e)) e->Initialize();
    HideImmediate();
}

void ChoiceCollection::Setup(const ContainerChoiceState& state) {
    state_ = state;
    if (Alive(settings.alphaContent)) {
        // Stopping the tween matters when this row is still fading out: its completion callback
        // would otherwise hide the row that is being set up.
        platform::Tweens::Kill(settings.alphaContent);
        settings.alphaContent->SetAlpha(0);
    }
    if (Alive(settings.rectContent)) {
        platform::Tweens::Kill(settings.rectContent);
        // Transparent and displaced is the starting point from which OnShowAsync fades and rises.
        settings.rectContent->SetAnchoredPosition(kInitMotionPosition);
        settings.rectContent->gameObject().SetActive(true);
    }
    const int n = static_cast<int>(state.items.size());
    for (int i = 0; i < static_cast<int>(settings.elements.size()); ++i) {
        ChoiceElement* e = settings.elements[i];
        if (!Alive(e)) continue;
        // With five buttons and three items, buttons 0 to 2 are shown and set up, while 3 and 4
        // are switched off. Items beyond the last button get none.
        e->gameObject().SetActive(i < n);
        if (i >= n) continue;
        platform::AsRect(&e->gameObject())->SetAnchoredPosition({StageEventRules::ChoiceButtonX(n, i), 0});
        e->Setup(state.items[i]);
    }
}

// Fades and rises at the same time, waits for both, and only then lets the buttons start their
// stat motions. A missing canvas group or rect just drops its motion from the list.
platform::Task<> ChoiceCollection::OnShowAsync(platform::CancellationToken token) {
    std::vector<platform::Task<>> motion;
    if (Alive(settings.alphaContent)) {
        platform::Tweens::Kill(settings.alphaContent);
        motion.push_back(
            platform::Tweens::Fade(settings.alphaContent, 1, kShowFadeSeconds)->AwaitCompletion(token));
    }
    if (Alive(settings.rectContent)) {
        platform::Tweens::Kill(settings.rectContent);
        auto rise = platform::Tweens::AnchorPos(settings.rectContent, {0, 0}, kShowMoveSeconds);
        rise->SetEase(platform::Ease::OutQuint);
        motion.push_back(rise->AwaitCompletion(token));
    }
    co_await platform::WhenAll(std::move(motion));
    for (ChoiceElement* e : settings.elements)
        if (Alive(e)) e->ShowAsync(token);
}

// Stops any motion and writes the same end values that OnShowAsync reaches: alpha 1 at position
// zero.
void ChoiceCollection::ShowImmediate() {
    if (Alive(settings.alphaContent)) {
        platform::Tweens::Kill(settings.alphaContent);
        settings.alphaContent->SetAlpha(1);
    }
    if (Alive(settings.rectContent)) {
        platform::Tweens::Kill(settings.rectContent);
        settings.rectContent->SetAnchoredPosition({0, 0});
    }
}

platform::Task<> ChoiceCollection::OnHideAsync(platform::CancellationToken token) {
    // With no canvas group there is nothing to fade, so the row disappears at once.
    if (!Alive(settings.alphaContent)) {
        HideImmediate();
        co_return;
    }
    platform::Tweens::Kill(settings.alphaContent);
    auto fade = platform::Tweens::Fade(settings.alphaContent, 0, kHideSeconds);
    fade->SetEase(platform::Ease::OutQuad);
    // Only a fade that ran to its end hides the row: a new set-up of this row cuts it short.
    fade->OnComplete([this] { HideImmediate(); });
    co_await fade->AwaitCompletion(token);
}

// Tweens are stopped before the nodes go off, so none keeps writing to a hidden row. The buttons
// are switched off one by one too, and Setup turns on those it needs.
void ChoiceCollection::HideImmediate() {
    if (Alive(settings.alphaContent)) platform::Tweens::Kill(settings.alphaContent);
    if (Alive(settings.rectContent)) platform::Tweens::Kill(settings.rectContent);
    SetActive(settings.rectContent, false);
    for (ChoiceElement* e : settings.elements) SetActive(e, false);
}

void ChoiceCollection::UnlockChoice() {
    for (ChoiceElement* e : settings.elements)
        if (Alive(e)) e->TryUnlockChoice();
}

// Bounded by both the items and the buttons. Dead buttons are skipped, so a position's index
// matches its option only while all earlier buttons are alive.
std::vector<platform::Vector2> ChoiceCollection::GetElementCursorPositions() const {
    std::vector<platform::Vector2> positions;
    for (size_t i = 0; i < state_.items.size() && i < settings.elements.size(); ++i)
        if (Alive(settings.elements[i])) positions.push_back(settings.elements[i]->CursorPosition());
    return positions;
}

std::shared_ptr<platform::Component> ChoiceCollection::Clone() const {
    auto copy = std::make_shared<ChoiceCollection>();
    copy->settings = settings;
    return copy;
}

// The loop takes each pointer by reference so that the mapped button replaces the old one in the
// list.
void ChoiceCollection::RemapReferences(const platform::CloneMap& map) {
    settings.rectContent = Parts::MapRect(map, settings.rectContent);
    settings.alphaContent = map.MapComponent(settings.alphaContent);
    for (auto*& e : settings.elements) e = map.MapComponent(e);
}

// ---- ContainerChoice ----------------------------------------------------------------------------

void ContainerChoice::Initialize() {
    // With -1 as the start, the first Setup advances to row 0.
    currentChoice_ = -1;
    for (ChoiceCollection* row : settings.choiceCollections) {
        if (!Alive(row)) continue;
        row->Initialize();
        // Wired for every live button, including those in rows not yet shown, so Setup never has
        // to touch the callbacks.
        for (ChoiceElement* e : row->settings.elements)
            if (Alive(e)) e->onChosen = [this] { OnChosen(); };
    }
}

void ContainerChoice::Setup(ContainerChoiceState state) {
    // The old row's pointers go with it.
    if (cursorHandle_ != 0) ToggleCursor(false);
    state_ = std::move(state);
    blocked_ = Blocks(state_.dialogTag);
    // Input goes off before the rows change, so a click cannot land on a row that is fading or
    // still rising.
    SetInteractable(false);
    const int rows = static_cast<int>(settings.choiceCollections.size());
    const int old = currentChoice_;
    // With two rows the index runs -1, 0, 1, 0. With no rows it stays -1, CurrentRow gives null,
    // and the later steps do nothing.
    currentChoice_ = rows == 0 ? -1 : (currentChoice_ + 1) % rows;
    // The old row fades out while the new one rises (a single row is simply set up again).
    if (old >= 0 && old < rows && old != currentChoice_ && Alive(settings.choiceCollections[old]))
        platform::LogFailures(settings.choiceCollections[old]->OnHideAsync(lifetime_.Token())).Forget();
    if (!state_.items.empty())
        if (ChoiceCollection* row = CurrentRow()) row->Setup(state_);
}

platform::Task<> ContainerChoice::OnShowAsync(platform::CancellationToken token) {
    // The motion ends early when either the caller cancels or this container is destroyed.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, lifetime_.Token()});
    if (ChoiceCollection* row = CurrentRow(); row && !state_.items.empty())
        co_await row->OnShowAsync(linked.Token());
    // Read after the wait on purpose: if UnblockChoice ran while the row was rising, the flag is
    // already clear and input comes on here.
    if (blocked_) {
        platform::Console::Warning("Waiting unblock choice");
    } else {
        SetInteractable(true);
    }
}

void ContainerChoice::OnShowImmediate() {
    if (ChoiceCollection* row = CurrentRow(); row && !state_.items.empty()) row->ShowImmediate();
    // A held row stays off until the stage event releases it.
    if (!blocked_) SetInteractable(true);
}

void ContainerChoice::UnblockChoice() {
    // Asks the tag of the current state, not blocked_, so a row that was never held is only logged
    // and left unchanged.
    if (!Blocks(state_.dialogTag)) {
        platform::Console::Log("Choice not blocked");
        return;
    }
    // Cleared even when there is no current row, so a show that is still running will not treat
    // the choice as held.
    blocked_ = false;
    if (ChoiceCollection* row = CurrentRow()) {
        SetInteractable(true);
        row->UnlockChoice();
    }
}

void ContainerChoice::SetInteractable(bool interactable) {
    if (Alive(settings.alphaContainer)) settings.alphaContainer->SetInteractable(interactable);
}

bool ContainerChoice::Interactable() const {
    // Without a canvas group this answers false, and SetInteractable has no effect.
    return Alive(settings.alphaContainer) && settings.alphaContainer->interactable();
}

// A handle of 0 means no cursor. An existing cursor is always disposed first, so calling this with
// true replaces the old pointers instead of adding a second set.
void ContainerChoice::ToggleCursor(bool active) {
    auto* cursors = Tutorial::CursorController::Instance();
    // The handle is zeroed as it is passed on, so a later call cannot dispose the same cursor
    // again.
    if (cursorHandle_ != 0)
        platform::LogFailures(cursors->DisposeAsync(std::exchange(cursorHandle_, 0))).Forget();
    if (!active) return;
    ChoiceCollection* row = CurrentRow();
    if (!row || state_.items.empty()) return;
    Tutorial::CursorController::State set(Navigation::View::ViewIndex::StageEvent,
                                          row->GetElementCursorPositions(), 0);
    // The lambda captures nothing: its parameters are copied into the coroutine frame, whereas
    // captures would die with the temporary lambda at the end of this statement.
    [](ContainerChoice* self, Tutorial::CursorController* controller,
       Tutorial::CursorController::State s) -> platform::Task<> {
        self->cursorHandle_ = co_await controller->RunAsync(std::move(s));
    }(this, cursors, std::move(set))
                                                   .Forget();
}

void ContainerChoice::OnChosen() {
    // Input stays off until the next show or an unblock turns it on again.
    SetInteractable(false);
}

void ContainerChoice::OnDestroy() {
    // Cancels the token that row shows are linked to and that detached hides run under.
    lifetime_.Cancel();
}

// Gives null for no selection, an index out of range or a dead row, so callers need only one test
// before using the row.
ChoiceCollection* ContainerChoice::CurrentRow() const {
    if (currentChoice_ < 0 || currentChoice_ >= static_cast<int>(settings.choiceCollections.size()))
        return nullptr;
    ChoiceCollection* row = settings.choiceCollections[currentChoice_];
    return Alive(row) ? row : nullptr;
}

// The copy has no callbacks on its buttons yet; it needs RemapReferences to reach its own rows,
// then Initialize to wire them.
std::shared_ptr<platform::Component> ContainerChoice::Clone() const {
    auto copy = std::make_shared<ContainerChoice>();
    copy->settings = settings;
    return copy;
}

void ContainerChoice::RemapReferences(const platform::CloneMap& map) {
    settings.alphaContainer = map.MapComponent(settings.alphaContainer);
    for (auto*& row : settings.choiceCollections) row = map.MapComponent(row);
}

}  // namespace Game::RunUI
