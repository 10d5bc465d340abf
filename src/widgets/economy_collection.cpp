/*
 * Fills one row of a resource grid from a shared item list, starting at the row's own index.
 * SetupAsync stores the state and then either fills the elements already in the row or creates and
 * places the ones it lacks. Both paths hide elements that have no item and wait for the rest
 * together. Only the static path starts the staggered entry motion, which RefreshCellView can end
 * early by putting each element at rest.
 */
#include "widgets/economy_collection.h"

#include <algorithm>
#include <utility>

#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/base/ui_operations.h"

namespace Game::Widgets {

namespace {

// Puts an element at its final place, fully opaque. The tweens are killed first, or a running one
// would overwrite these values on its next update.
void Rest(platform::RectTransform* rect, platform::CanvasGroup* alpha) {
    if (rect) {
        platform::Tweens::Kill(rect);
        rect->SetAnchoredPosition({0, 0});
    }
    if (platform::IsAlive(alpha)) {
        platform::Tweens::Kill(alpha);
        alpha->SetAlpha(1);
    }
}

}  // namespace

// Settings for a row that uses its own elements. The spacing and scale are filled in for
// comparison, as the static path does not read them.
EconomyCollectionState EconomyCollectionState::Static(
    std::shared_ptr<const std::vector<EconomyElementStatePtr>> items, int32_t startIndex, bool isShowMotion,
    SetHighlight setHighlight) {
    EconomyCollectionState s;
    // A null list leaves the default empty one in place, since setup and equality dereference
    // items without a check.
    if (items) s.items = std::move(items);
    s.isSetupDynamicElement = false;
    s.startIndex = startIndex;
    s.cellPerRow = 4;
    s.isShowMotion = isShowMotion;
    s.elementScale = 1;
    s.elementSpacing = 24;
    s.setHighlight = std::move(setHighlight);
    return s;
}

EconomyCollectionState EconomyCollectionState::Dynamic(
    std::shared_ptr<const std::vector<EconomyElementStatePtr>> items, int32_t startIndex, int32_t cellPerRow,
    float cellScale, float elementSpacing, bool isShowMotion, SetHighlight setHighlight) {
    // The grid's row count divides by it.
    if (cellPerRow < 1)
        platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                        "cellPerRow must be at least 1, not " + std::to_string(cellPerRow));
    EconomyCollectionState s;
    if (items) s.items = std::move(items);
    s.isSetupDynamicElement = true;
    s.startIndex = startIndex;
    s.cellPerRow = cellPerRow;
    s.isShowMotion = isShowMotion;
    s.elementScale = cellScale;
    s.elementSpacing = elementSpacing;
    s.setHighlight = std::move(setHighlight);
    return s;
}

// Compares the contents of the lists, not the pointers to them, so a rebuilt list with equal
// entries still counts as the same state. Items must be non-null on both sides.
bool operator==(const EconomyCollectionState& a, const EconomyCollectionState& b) {
    return *a.items == *b.items && a.isSetupDynamicElement == b.isSetupDynamicElement &&
           a.startIndex == b.startIndex && a.cellPerRow == b.cellPerRow && a.isShowMotion == b.isShowMotion &&
           a.elementScale == b.elementScale && a.elementSpacing == b.elementSpacing &&
           a.setHighlight == b.setHighlight;
}

// Returns Ok without waiting for the elements. A failure in one is logged and does not change this
// result.
platform::Task<Quendar::Core::Result<>> EconomyCollection::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    for (EconomyElement* element : elements)
        if (platform::IsAlive(element))
            platform::LogFailures(
                ::Game::Widgets::UIOperations::DropResult(element->InitializeAsync(linked.Token())))
                .Forget();
    co_return Quendar::Core::Result<>::Ok();
}

// A row without motion counts as showing from the start, so RefreshCellView leaves it alone. The
// state is copied before being moved on, because CurrentState must keep it.
platform::Task<> EconomyCollection::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    _state = state;
    _isShowing = !state.isShowMotion;
    if (state.isSetupDynamicElement)
        co_await SetupDynamicAsync(std::move(state), cancellationToken);
    else
        co_await SetupStaticAsync(std::move(state), cancellationToken);
}

platform::Task<> EconomyCollection::SetupElement(EconomyElement& element, EconomyElementStatePtr elementState,
                                                 platform::CancellationToken cancellationToken) {
    // An earlier setup may have hidden this element for lack of an item, so it is switched on
    // again before it is filled.
    element.gameObject().SetActive(true);
    co_await element.SetupAsync(std::move(elementState), cancellationToken);
}

// Takes the state by value: the coroutine keeps its own copy, so the items reference stays valid
// while the tasks are awaited.
platform::Task<> EconomyCollection::SetupStaticAsync(State state, platform::CancellationToken token) {
    std::vector<platform::Task<>> tasks;
    const auto& items = *state.items;
    for (size_t i = 0; i < elements.size(); ++i) {
        EconomyElement* element = elements[i];
        if (!platform::IsAlive(element)) continue;
        // Position in the whole list. With startIndex 4 and 6 items, elements 0 and 1 show items 4
        // and 5, and element 2 maps to 6 and is hidden.
        const size_t j = static_cast<size_t>(state.startIndex) + i;
        if (j >= items.size()) {
            element->gameObject().SetActive(false);
            continue;
        }
        tasks.push_back(SetupElement(*element, items[j], token));
        // Later rows and later columns start later. With startIndex 4, element 1 shows item 5 and
        // waits 0.05 + 0.25 = 0.3 seconds.
        const float delay = kMotionStagger * static_cast<float>(i) + kMotionStagger * static_cast<float>(j);
        ShowMotion(state.isShowMotion, delay, element->settings.rectContent, element->settings.alphaContent);
    }
    co_await platform::WhenAll(std::move(tasks));
}

platform::Task<> EconomyCollection::SetupDynamicAsync(State state, platform::CancellationToken token) {
    const int32_t n = std::max(state.cellPerRow, 0);
    // Only the shortfall is made: a row of 5 with 2 elements adds 3. New ones join elements, so
    // later setups reuse them.
    const int32_t missing = n - static_cast<int32_t>(elements.size());
    if (missing > 0) {
        if (!platform::IsAlive(elementPrefab))
            platform::Throw(platform::ExceptionKind::NullReference, "elementPrefab is null.");
        platform::RectTransform* parent = container ? container : platform::AsRect(&gameObject());
        auto made = co_await UIOperations::InstantiateElementsAsync(platform::TextAnchor::MiddleCenter,
                                                                    *elementPrefab, *parent, missing, token);
        for (EconomyElement* element : made) elements.push_back(element);
    }
    // The prefab's width is preferred. Without a live prefab the first element gives it, and an
    // empty row uses 0.
    const float w = platform::IsAlive(elementPrefab)
                        ? platform::AsRect(&elementPrefab->gameObject())->rect().width
                        : (elements.empty() ? 0 : platform::AsRect(&elements[0]->gameObject())->rect().width);
    const float s = state.elementSpacing;
    // Centre of the first element, chosen so the row is centred on its parent. With n 4, width 100
    // and spacing 24: 12 + 50 - 496 / 2 = -186, and steps of 124 give -186, -62, 62 and 186.
    const float x0 = s / 2 + w / 2 - (w * static_cast<float>(n) + s * static_cast<float>(n)) / 2;
    std::vector<platform::Task<>> tasks;
    const auto& items = *state.items;
    for (size_t i = 0; i < elements.size(); ++i) {
        EconomyElement* element = elements[i];
        if (!platform::IsAlive(element)) continue;
        const size_t j = static_cast<size_t>(state.startIndex) + i;
        // Elements beyond n are left from an earlier, wider setup. They are hidden rather than
        // destroyed, so a wider row can use them again.
        if (j >= items.size() || static_cast<int32_t>(i) >= n) {
            element->gameObject().SetActive(false);
            continue;
        }
        tasks.push_back(SetupElement(*element, items[j], token));
        auto* rect = platform::AsRect(&element->gameObject());
        rect->SetAnchoredPosition({x0 + static_cast<float>(i) * (w + s), 0});
        // The scale applies to the element alone. The step between centres uses the unscaled
        // width, so a scale above 1 narrows the visible gaps.
        rect->SetLocalScale({state.elementScale, state.elementScale, state.elementScale});
    }
    co_await platform::WhenAll(std::move(tasks));
}

// Earlier tweens are killed first, because a reused row may still be moving from its last setup
// and two tweens would fight over one value.
void EconomyCollection::ShowMotion(bool isShow, float delay, platform::RectTransform* rect,
                                   platform::CanvasGroup* alpha) {
    if (rect) platform::Tweens::Kill(rect);
    if (platform::IsAlive(alpha)) platform::Tweens::Kill(alpha);
    if (!isShow) {
        _isShowing = true;
        Rest(rect, alpha);
        return;
    }
    if (rect) {
        // The start values are set at once and only the tweens are delayed, so an element waits
        // lowered and transparent instead of flashing at its final place.
        rect->SetAnchoredPosition({0, kMotionOffsetY});
        platform::Tweens::AnchorPosY(rect, 0, kMoveDuration)
            ->SetDelay(delay)
            .SetEase(platform::Ease::OutBack);
    }
    if (platform::IsAlive(alpha)) {
        alpha->SetAlpha(0);
        platform::Tweens::Fade(alpha, 1, kFadeDuration)->SetDelay(delay);
    }
}

// Acts once per setup. If the tweens have already ended, it only writes the resting values again.
void EconomyCollection::RefreshCellView() {
    if (_isShowing) return;
    _isShowing = true;
    for (EconomyElement* element : elements)
        if (platform::IsAlive(element)) Rest(element->settings.rectContent, element->settings.alphaContent);
}

// The state and the showing flag are not copied, so a copy has to be set up before it shows a row.
std::shared_ptr<platform::Component> EconomyCollection::Clone() const {
    auto copy = std::make_shared<EconomyCollection>();
    CopyCollectionTo(*copy);
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    copy->elements = elements;
    return copy;
}

void EconomyCollection::RemapReferences(const platform::CloneMap& map) {
    RemapCollection(map);
}

}  // namespace Game::Widgets
