/*
 * Runs a horizontal row of class choices: one component is a single choice with its button,
 * highlight and lock look, the other owns the row. Setting up the row takes off the old highlight,
 * adds elements if there are too few, gives each shown element its state and click callback, and
 * sizes the scroll content. A tap goes from the button through that callback to SelectClassChoice,
 * which asks the owner's callback first and moves the highlight only if that succeeds. An element
 * doesn't know whether it is chosen, so the row's selected index must stay in step with the
 * highlights.
 */
#include "meta_ui/home/class_view/container_available.h"

#include <algorithm>
#include <string>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/class_config.h"
#include "kit/ui/ui_utils.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/base/ui_operations.h"
#include "widgets/ui_utils.h"

namespace Game::MetaUI::Home {
namespace {

constexpr float kSelectedScale = 1.1f;
constexpr float kScaleDuration = 0.3f;

void Show(platform::GameObject* object, bool on) {
    if (platform::IsAlive(object)) object->SetActive(on);
}

}  // namespace

// The handler is tied to the element, not to a class: it reads _state when the tap comes, so
// SetupAsync can change the class without binding again.
platform::Task<Quendar::Core::Result<>> AvailableElement::InitializeAsync(platform::CancellationToken) {
    if (platform::IsAlive(buttonClass))
        Quendar::Core::Utils::UIUtils::Inject(*buttonClass, this, [this] { OnClickClass(); });
    Show(selection, false);
    co_return Quendar::Core::Result<>::Ok();
}

// Leaves the highlight as it is, so a reused element keeps its old one until SetSelection is
// called.
platform::Task<> AvailableElement::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    Show(lockObject, !_state.isUnlocked);
    if (platform::IsAlive(uiLockEffect)) uiLockEffect->SetToneIntensity(_state.isUnlocked ? 0.0f : 1.0f);
    co_return;
}

void AvailableElement::SetSelection(bool isSelect) {
    // Running tweens are stopped on both possible targets, so a quick second choice doesn't leave
    // two tweens pulling at one scale.
    platform::Tweens::Kill(&transform());
    Show(selection, isSelect);
    auto* target = platform::IsAlive(buttonClass) ? &buttonClass->transform() : &transform();
    platform::Tweens::Kill(target);
    platform::Tweens::Scale(target, isSelect ? kSelectedScale : 1.0f, kScaleDuration)
        ->SetEase(platform::Ease::OutQuad);
}

void AvailableElement::OnClickClass() {
    // Copied: the choice may set this element up again.
    if (auto onClick = _state._onClick) onClick(_state._index, _state.classId);
}

// _state is not copied, so a clone has no click callback until SetupAsync gives it one. Its
// pointers are the source's own until RemapReferences passes them through the clone map.
std::shared_ptr<platform::Component> AvailableElement::Clone() const {
    auto copy = std::make_shared<AvailableElement>();
    copy->buttonClass = buttonClass;
    copy->selection = selection;
    copy->uiLockEffect = uiLockEffect;
    copy->lockObject = lockObject;
    return copy;
}

void AvailableElement::RemapReferences(const platform::CloneMap& map) {
    buttonClass = map.MapComponent(buttonClass);
    selection = map.Map(selection);
    uiLockEffect = map.MapComponent(uiLockEffect);
    lockObject = map.Map(lockObject);
}

float ContainerAvailable::FirstPositionX(int32_t n) {
    const auto count = static_cast<float>(n);
    // Goes left by half the row, then right by half an element to reach the first centre. For n =
    // 3 the row is 3 * 192 + 2 * 64 = 704 wide, so the first x is -352 + 96 = -256 and the next
    // two are 0 and 256.
    return -(ELEMENT_SIZE * count + ELEMENT_SPACING * (count - 1)) / 2 + ELEMENT_SIZE / 2;
}

// The walk doesn't stop at the first canvas, so the outermost of nested canvases wins. Without a
// canvas the parent's rectangle is used, and a root object falls back to its own.
platform::RectTransform* ContainerAvailable::CanvasRect() {
    platform::RectTransform* found = nullptr;
    for (platform::GameObject* at = gameObject().parent(); at; at = at->parent())
        if (at->GetComponent<platform::Canvas>()) found = platform::AsRect(at);
    if (found) return found;
    return gameObject().parent() ? platform::AsRect(gameObject().parent()) : platform::AsRect(&gameObject());
}

platform::Task<> ContainerAvailable::SetupAsync(State state, platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    _state = std::move(state);
    // Runs before the index is reset, while it still names the highlighted element.
    if (_selectedIndex >= 0 && static_cast<size_t>(_selectedIndex) < _elements.size())
        _elements[static_cast<size_t>(_selectedIndex)]->SetSelection(false);
    // At -1 the same position can be chosen again; otherwise SelectClassChoice would return early
    // and the highlight just taken off would stay off.
    _selectedIndex = -1;
    // The callee holds a reference across its awaits, and another setup may replace _state
    // meanwhile, so this coroutine keeps its own copy.
    const auto classes = _state.Classes;
    co_await SetupClassChoicesAsync(classes, linked.Token());
}

platform::Task<> ContainerAvailable::SetupClassChoicesAsync(const std::vector<GameSystem::Class>& classes,
                                                            platform::CancellationToken token) {
    const auto n = static_cast<int32_t>(classes.size());
    // The list only grows: with 3 elements and 5 classes, 2 are made; a later setup with 4 classes
    // makes none and hides the fifth.
    if (static_cast<int32_t>(_elements.size()) < n && platform::IsAlive(elementTemplate) && elementContent) {
        const int32_t missing = n - static_cast<int32_t>(_elements.size());
        auto made = co_await ::Game::Widgets::UIOperations::InstantiateElementsAsync(
            platform::TextAnchor::MiddleCenter, *elementTemplate, *elementContent, missing, token);
        for (AvailableElement* element : made)
            if (element) _elements.push_back(element);
    }
    _cellPerRow = n;
    float x = FirstPositionX(n);
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < _elements.size(); ++i) {
        AvailableElement* element = _elements[i];
        if (static_cast<int32_t>(i) >= n) {
            element->gameObject().SetActive(false);
            continue;
        }
        const GameSystem::Class& shown = classes[i];
        element->gameObject().SetActive(true);
        element->gameObject().SetName("class_" + std::to_string(shown.id));
        AvailableElement::State state;
        state.classId = shown.id;
        state.isUnlocked = shown.isUnlocked;
        state._index = static_cast<int32_t>(i);
        state._onClick = [this](int32_t index, int32_t classId) { SelectClassChoice(index, classId); };
        setups.push_back(element->SetupAsync(std::move(state), token));
        // This also runs the owner's callback during setup, and an error from it leaves the row
        // without a highlight.
        if (shown.id == _state.currentSelectedClassId) SelectClassChoice(static_cast<int32_t>(i), shown.id);
        if (auto* rect = platform::AsRect(&element->gameObject())) rect->SetAnchoredPosition({x, 0});
        x += ELEMENT_SIZE + ELEMENT_SPACING;
    }
    if (platform::IsAlive(scrollRect))
        ::Game::Widgets::UIUtils::AutoHideHorizontalIfElementsOnScreen(*scrollRect, *CanvasRect(), n,
                                                                       ELEMENT_SPACING, ELEMENT_SIZE);
    RecalculateClassChoiceContent();
    co_await platform::WhenAll(std::move(setups));
}

void ContainerAvailable::RecalculateClassChoiceContent() {
    if (!elementContent) return;
    const float canvasWidth = CanvasRect()->rect().width;
    float elementWidth = 0;
    if (!_elements.empty()) elementWidth = platform::AsRect(&_elements.front()->gameObject())->rect().width;
    float m = 0;
    if (const auto table = Config::Loader::Class::Config()) m = static_cast<float>(table->Records().Count());
    // One gap fewer than records, plus an offset at both ends: 5 records of width 192 give 960 +
    // 120 + 256 = 1336. A narrower row still gets the full canvas width.
    const float rowWidth = elementWidth * m + ELEMENT_OFFSET * 2 + ELEMENT_SPACING * (m - 1);
    elementContent->SetSizeDelta({std::max(canvasWidth, rowWidth), 0});
}

void ContainerAvailable::SelectClassChoice(int32_t index, int32_t classId) {
    if (index == _selectedIndex && _selectedIndex != -1) return;
    if (!_state.onClickSelectClass) return;
    const auto chosen = _state.onClickSelectClass(classId);
    // On an error the previous index and highlight stay untouched, which is why the callback comes
    // before both.
    if (chosen.IsErr()) return;
    if (_selectedIndex >= 0 && static_cast<size_t>(_selectedIndex) < _elements.size())
        _elements[static_cast<size_t>(_selectedIndex)]->SetSelection(false);
    _selectedIndex = index;
    if (index >= 0 && static_cast<size_t>(index) < _elements.size())
        _elements[static_cast<size_t>(index)]->SetSelection(true);
}

std::shared_ptr<platform::Component> ContainerAvailable::Clone() const {
    auto copy = std::make_shared<ContainerAvailable>();
    copy->elementContent = elementContent;
    copy->elementTemplate = elementTemplate;
    copy->scrollRect = scrollRect;
    return copy;
}

void ContainerAvailable::RemapReferences(const platform::CloneMap& map) {
    if (elementContent) elementContent = platform::AsRect(map.Map(&elementContent->gameObject()));
    elementTemplate = map.MapComponent(elementTemplate);
    scrollRect = map.MapComponent(scrollRect);
}

}  // namespace Game::MetaUI::Home
