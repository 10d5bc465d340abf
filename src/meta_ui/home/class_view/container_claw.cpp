/*
 * Shows the claws of a class as a row of counted slots, and a panel that opens beside a slot.
 * Setting up the row asks ClassOperations for the claw indices, gathers them into states with a
 * count, and fills a fixed list of slots from them, hiding the slots left over. Clicks and hide
 * requests travel from the slot to the row and on to the callbacks in the row's own state, so the
 * row never opens the panel itself. The panel takes its place from the state given to its
 * SetupAsync, which therefore has to come before Show.
 */
#include "meta_ui/home/class_view/container_claw.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/screen/rect_utility.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/ui_utils.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/services/class_operations.h"
#include "widgets/base/collection_operations.h"

namespace Game::MetaUI::Home {
namespace {

using GameSystem::Operations::ClassOperations;

// Takes the pointer by reference and replaces it in place; a null one stays null. The lookup goes
// through the game object, whose mapped counterpart then yields the rectangle.
void RemapRect(const platform::CloneMap& map, platform::RectTransform*& rect) {
    if (rect) rect = platform::AsRect(map.Map(&rect->gameObject()));
}

// The rectangle of the outermost canvas above `node`, else the node's parent.
platform::RectTransform* CanvasRectOf(platform::GameObject& node) {
    platform::RectTransform* found = nullptr;
    for (platform::GameObject* at = node.parent(); at; at = at->parent())
        if (at->GetComponent<platform::Canvas>()) found = platform::AsRect(at);
    if (found) return found;
    return node.parent() ? platform::AsRect(node.parent()) : platform::AsRect(&node);
}

}  // namespace

// Only the counts are added; the id and callbacks come from the left side. Two states that don't
// compare equal are not merged: the error is logged and the left one comes back unchanged.
ClawElement::State operator+(const ClawElement::State& a, const ClawElement::State& b) {
    if (!(a == b)) {
        platform::Console::Error("invalid item state");
        return a;
    }
    ClawElement::State sum = a;
    sum.clawNumber = a.clawNumber + b.clawNumber;
    return sum;
}

platform::Task<Quendar::Core::Result<>> ClawElement::InitializeAsync(platform::CancellationToken) {
    if (platform::IsAlive(button))
        Quendar::Core::Utils::UIUtils::Inject(*button, this, [this] { OnClick(); });
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ClawElement::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    if (platform::IsAlive(textIcon)) textIcon->SetText("x" + std::to_string(_state.clawNumber));
    co_return;
}

void ClawElement::OnClick() {
    // The callback is copied before the call, because it gets this slot and may set it up again,
    // which would replace the function while it runs.
    if (auto onClick = _state.onClick) onClick(_state.clawId, this);
}

void ClawElement::Hide() {
    if (auto onHide = _state.onHideTooltip) onHide();
}

void ClawElement::OnDestroy() {
    // The tooltip layer must not call a slot that is gone.
    if (Quendar::Core::Utils::GlobalTooltipController::tooltipProcessor() == this)
        Quendar::Core::Utils::GlobalTooltipController::ClearProcessor();
}

// The state with its callbacks stays behind, so a cloned slot does nothing on a click until it is
// set up.
std::shared_ptr<platform::Component> ClawElement::Clone() const {
    auto copy = std::make_shared<ClawElement>();
    copy->content = content;
    copy->button = button;
    copy->imageIcon = imageIcon;
    copy->textIcon = textIcon;
    copy->imageClaw = imageClaw;
    return copy;
}

void ClawElement::RemapReferences(const platform::CloneMap& map) {
    RemapRect(map, content);
    button = map.MapComponent(button);
    imageIcon = map.MapComponent(imageIcon);
    textIcon = map.MapComponent(textIcon);
    imageClaw = map.MapComponent(imageClaw);
}

platform::Task<Quendar::Core::Result<>> ContainerClaw::InitializeAsync(platform::CancellationToken token) {
    for (size_t i = 0; i < clawElements.size(); ++i) {
        auto* rect =
            platform::IsAlive(clawElements[i]) ? platform::AsRect(&clawElements[i]->gameObject()) : nullptr;
        // Slots stand edge to edge from the left offset: at a width of 100 the third one sits at
        // 200 plus the offset. A slot that is not alive still uses up its index, leaving a gap.
        if (rect)
            rect->SetAnchoredPosition({rect->rect().width * static_cast<float>(i) + CLAW_LEFT_OFFSET, 0});
    }
    co_await InitializeClawElementAsync(std::move(token));
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerClaw::InitializeClawElementAsync(platform::CancellationToken token) {
    std::vector<platform::Task<Quendar::Core::Result<>>> started;
    for (ClawElement* element : clawElements)
        if (platform::IsAlive(element)) started.push_back(element->InitializeAsync(token));
    // The slots' results are dropped, so the container's own initialization reports Ok whatever
    // they return.
    for (auto& task : started) (void)co_await task;
}

platform::Task<> ContainerClaw::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    // The linked source stops the work when either the caller cancels or this component is
    // destroyed. It is a local of the coroutine, so it lives until the await below is done.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await SetupClawElements(_state.heroId, linked.Token());
}

platform::Task<> ContainerClaw::SetupClawElements(int32_t classId, platform::CancellationToken token) {
    // Without this, a second setup would add its claws to those of the previous class.
    _clawElementStates.clear();
    for (const int32_t clawId : ClassOperations::GetClawIndices(classId)) {
        ClawElement::State state;
        state.clawId = clawId;
        // Each index counts as one claw, so two equal states added by operator+ give 1 + 1 = 2,
        // which the slot shows as "x2".
        state.clawNumber = 1;
        state.onClick = [this](int32_t id, ClawElement* element) { OnClickClawElement(id, element); };
        state.onHideTooltip = [this] { OnHideInfo(); };
        ::Game::Widgets::CollectionOperations::AddOrMerge(_clawElementStates, state);
    }
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < clawElements.size(); ++i) {
        ClawElement* element = clawElements[i];
        if (!platform::IsAlive(element)) continue;
        // States fill the slots by position, so the number of slots limits how many different
        // claws can be seen.
        const bool shown = i < _clawElementStates.size();
        element->gameObject().SetActive(shown);
        if (shown) setups.push_back(element->SetupAsync(_clawElementStates[i], token));
    }
    co_await platform::WhenAll(std::move(setups));
    if (clawContent) {
        float slotWidth = 0;
        if (!clawElements.empty() && platform::IsAlive(clawElements.front()))
            slotWidth = platform::AsRect(&clawElements.front()->gameObject())->rect().width;
        // Three states with slots 100 wide give 300 plus an offset on both sides. The first slot's
        // width stands for all of them.
        const float width = slotWidth * static_cast<float>(_clawElementStates.size()) + CLAW_LEFT_OFFSET * 2;
        clawContent->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, width);
        clawContent->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, 0);
    }
}

void ContainerClaw::OnClickClawElement(int32_t clawId, ClawElement* element) {
    if (auto onClick = _state.onClickClawInfo) onClick(clawId, element);
}

void ContainerClaw::OnHideInfo() {
    if (auto onHide = _state.onHideClawInfo) onHide();
}

std::shared_ptr<platform::Component> ContainerClaw::Clone() const {
    auto copy = std::make_shared<ContainerClaw>();
    copy->clawContent = clawContent;
    copy->clawElements = clawElements;
    return copy;
}

void ContainerClaw::RemapReferences(const platform::CloneMap& map) {
    RemapRect(map, clawContent);
    // The copied list still holds the source's slots, so each entry is replaced in place.
    for (auto*& element : clawElements) element = map.MapComponent(element);
}

platform::Task<Quendar::Core::Result<>> ContainerClawInfo::InitializeAsync(platform::CancellationToken) {
    // Looked up once and kept; SetupPosition does the same lookup if it finds none stored.
    _rectCanvasParent = CanvasRectOf(rectContainer ? rectContainer->gameObject() : gameObject());
    if (rectContainer) rectContainer->gameObject().SetActive(false);
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerClawInfo::SetupAsync(State state, platform::CancellationToken) {
    _state = state;
    co_return;
}

void ContainerClawInfo::Show() {
    if (!rectContainer) return;
    rectContainer->gameObject().SetActive(true);
    // The height is read only after this call, because SetupPosition is what sets it.
    SetupPosition();
    const float h = rectContainer->rect().height;
    if (rectContent) {
        platform::Tweens::Kill(rectContent);
        rectContent->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, kStartWidth);
        rectContent->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, h);
        platform::Tweens::Width(rectContent, MAX_CONTAINER_WIDTH, kGrowDuration)
            ->SetEase(platform::Ease::OutQuad);
    }
    if (canvasGroup) {
        // Stops a fade-out still running from Hide, which would otherwise work against this
        // fade-in.
        platform::Tweens::Kill(canvasGroup);
        platform::Tweens::Fade(canvasGroup, 1, kFadeInDuration);
    }
}

void ContainerClawInfo::SetupPosition() {
    if (!rectContainer) return;
    const float H = platform::AsRect(&gameObject())->rect().height;
    rectContainer->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, std::min(H, MAX_CONTAINER_HEIGHT));
    // The pivot is set before the position, since the position places the pivot point.
    rectContainer->SetPivot(_state.pivot);
    if (!_rectCanvasParent) _rectCanvasParent = CanvasRectOf(rectContainer->gameObject());
    const float x = Quendar::Core::RectUtility::ClampWidth(*_rectCanvasParent, MAX_CONTAINER_WIDTH,
                                                           _state.position.x, _state.pivot.x, kMargin);
    const float y = Quendar::Core::RectUtility::ClampHeight(*_rectCanvasParent, H, _state.position.y,
                                                            _state.pivot.y, kMargin);
    rectContainer->SetPosition({x, y, 0});
    // Below the slot: with a centred pivot the panel hangs 24 units under it.
    auto anchored = rectContainer->anchoredPosition();
    // With pivot y 0.5, a slot 100 high and H = 300, the panel moves down (100 + 300) * 0.5 = 200,
    // half of each height, plus the margin of 24. It reads the anchored position back after
    // SetPosition, so the two steps can't be swapped.
    anchored.y -= (_state.sizeDelta.y + H) * _state.pivot.y + kMargin;
    rectContainer->SetAnchoredPosition(anchored);
}

// Without a canvas group the panel goes off at once. Otherwise it stays active until the fade
// ends, so IsShown is still true during the fade.
void ContainerClawInfo::Hide() {
    if (!canvasGroup) {
        if (rectContainer) rectContainer->gameObject().SetActive(false);
        return;
    }
    platform::Tweens::Kill(canvasGroup);
    // The fade may outlast this component, so the callback holds only a weak pointer and touches
    // members after locking it. IsAlive is checked as well, since a held pointer alone doesn't
    // show that the component is still in use.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    platform::Tweens::Fade(canvasGroup, 0, kFadeOutDuration)->OnComplete([this, alive] {
        auto self = alive.lock();
        if (self && self->IsAlive() && rectContainer) rectContainer->gameObject().SetActive(false);
    });
}

bool ContainerClawInfo::IsShown() const {
    return rectContainer && rectContainer->gameObject().activeSelf();
}

// The stored canvas rectangle is left out, so the clone finds the one above its own place.
std::shared_ptr<platform::Component> ContainerClawInfo::Clone() const {
    auto copy = std::make_shared<ContainerClawInfo>();
    copy->canvasGroup = canvasGroup;
    copy->rectContainer = rectContainer;
    copy->rectContent = rectContent;
    copy->textDescription = textDescription;
    return copy;
}

void ContainerClawInfo::RemapReferences(const platform::CloneMap& map) {
    canvasGroup = map.MapComponent(canvasGroup);
    RemapRect(map, rectContainer);
    RemapRect(map, rectContent);
    textDescription = map.MapComponent(textDescription);
}

}  // namespace Game::MetaUI::Home
