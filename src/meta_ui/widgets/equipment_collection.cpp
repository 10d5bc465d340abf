/*
 * Lays out one row of equipment elements for a list cell and can let them rise and fade in,
 * staggered by cell and slot. SetupAsync creates missing elements, places the used ones around the
 * row's centre, hides the rest and starts each entrance through ShowElement. The _isShowing flag
 * links the methods: setup clears it, a finished or skipped entrance sets it, and RefreshCellView
 * uses it to decide whether entrances still have to be cut short.
 */
#include "meta_ui/widgets/equipment_collection.h"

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

namespace Game::MetaUI::Widgets {

namespace {

void StopTweens(platform::RectTransform* rect, platform::CanvasGroup* group) {
    if (rect) platform::Tweens::Kill(rect);
    if (platform::IsAlive(group)) platform::Tweens::Kill(group);
}

void Rest(platform::RectTransform* rect, platform::CanvasGroup* group) {
    // Tweens stop first, or one still running would overwrite the resting values on its next
    // update.
    StopTweens(rect, group);
    if (rect) rect->SetAnchoredPosition({0, 0});
    if (platform::IsAlive(group)) group->SetAlpha(1);
}

}  // namespace

EquipmentCollectionState::EquipmentCollectionState(
    int32_t cellIndex_, int32_t cellPerRow_, int32_t startIndex_, bool isShowMotion_,
    std::shared_ptr<const std::vector<EquipmentElementState>> items_)
    : cellIndex(cellIndex_), cellPerRow(cellPerRow_), startIndex(startIndex_), isShowMotion(isShowMotion_) {
    // A null list leaves the member's initial value in place. The comparison below dereferences
    // items on both sides, so it must never be null.
    if (items_) items = std::move(items_);
}

bool operator==(const EquipmentCollectionState& a, const EquipmentCollectionState& b) {
    // Lists are compared by content, so two states with separate but equal vectors count as equal.
    return a.cellIndex == b.cellIndex && a.cellPerRow == b.cellPerRow && a.startIndex == b.startIndex &&
           a.isShowMotion == b.isShowMotion && *a.items == *b.items;
}

platform::Task<Quendar::Core::Result<>> EquipmentCollection::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    for (EquipmentElement* element : elements) {
        if (!platform::IsAlive(element)) continue;
        // Elements initialize on their own: failures are logged instead of returned, so one bad
        // element does not stop the others, and Ok does not mean that they have finished.
        platform::LogFailures(
            ::Game::Widgets::UIOperations::DropResult(element->InitializeAsync(linked.Token())))
            .Forget();
        auto* rect = platform::AsRect(&element->gameObject());
        // Anchors and pivot go to the middle, because SetupAsync measures positions from the row's
        // centre.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
    }
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> EquipmentCollection::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    _isShowing = false;
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    // A negative count is treated as 0, which hides all the elements.
    const int32_t n = state.cellPerRow > 0 ? state.cellPerRow : 0;
    // The pool only grows: going from 5 per row to 3 gives -2, nothing is created, and the loop
    // hides the last two.
    const int32_t missing = n - static_cast<int32_t>(elements.size());
    if (missing > 0) {
        if (!platform::IsAlive(elementPrefab))
            platform::Throw(platform::ExceptionKind::NullReference, "elementPrefab is null.");
        platform::RectTransform* parent = container ? container : platform::AsRect(&gameObject());
        auto made = co_await Game::Widgets::UIOperations::InstantiateElementsAsync(
            platform::TextAnchor::MiddleCenter, *elementPrefab, *parent, missing, linked.Token());
        for (EquipmentElement* element : made) elements.push_back(element);
    }
    // With 4 per row the first centre is at -1.5 pitches and the next ones at -0.5, 0.5 and 1.5,
    // so a full row is centred.
    const float pitch = ELEMENT_SIZE + ELEMENT_SPACING;
    // The centre of a full row's first slot.
    float x = -(static_cast<float>(n) * ELEMENT_SIZE + static_cast<float>(n) * ELEMENT_SPACING) / 2 +
              ELEMENT_SIZE / 2 + ELEMENT_SPACING / 2;
    const auto& items = *state.items;
    std::vector<platform::Task<>> tasks;
    for (size_t i = 0; i < elements.size(); ++i) {
        EquipmentElement* element = elements[i];
        if (!platform::IsAlive(element)) continue;
        const size_t j = static_cast<size_t>(state.startIndex) + i;
        // With 10 items, 4 per row and a start index of 8, slots 0 and 1 show items 8 and 9, and
        // slots 2 and 3 are hidden. A short last row thus stays on the left.
        if (j >= items.size() || static_cast<int32_t>(i) >= n) {
            element->gameObject().SetActive(false);
            continue;
        }
        element->gameObject().SetActive(true);
        tasks.push_back(element->SetupAsync(items[j], linked.Token()));
        auto* rect = platform::AsRect(&element->gameObject());
        platform::Tweens::Kill(rect);
        // The slot position goes on the element's outer rect, while the entrance moves its inner
        // rectContent, so the two do not disturb each other.
        rect->SetAnchoredPosition({x, 0});
        rect->SetLocalScale({BASE_ELEMENT_SCALE, BASE_ELEMENT_SCALE, BASE_ELEMENT_SCALE});
        ShowElement(state.cellIndex, static_cast<int32_t>(i), state.isShowMotion,
                    element->settings.rectContent, element->settings.alphaContent);
        x += pitch;
    }
    co_await platform::WhenAll(std::move(tasks));
}

void EquipmentCollection::ShowElement(int32_t cellIdx, int32_t elementIndex, bool isMotion,
                                      platform::RectTransform* rect, platform::CanvasGroup* canvasGroup) {
    StopTweens(rect, canvasGroup);
    if (!isMotion) {
        Rest(rect, canvasGroup);
        _isShowing = true;
        return;
    }
    // Cell 2, element 3 waits five staggers, the same as cell 3, element 2, so the entrance runs
    // diagonally across the grid.
    const float delay = static_cast<float>(cellIdx) * kStagger + static_cast<float>(elementIndex) * kStagger;
    if (platform::IsAlive(canvasGroup)) {
        canvasGroup->SetAlpha(0);
        platform::Tweens::Fade(canvasGroup, 1, kRiseDuration)->SetDelay(delay);
    }
    if (rect) {
        rect->SetAnchoredPosition({0, kRiseFromY});
        // The tween may end after this component is gone, so the callback holds a weak pointer and
        // touches the member only once the lock succeeds.
        std::weak_ptr<platform::Component> alive = weak_from_this();
        platform::Tweens::AnchorPosY(rect, 0, kRiseDuration)
            ->SetDelay(delay)
            .SetEase(platform::Ease::OutBack)
            .OnComplete([this, alive] {
                if (auto self = alive.lock(); self && self->IsAlive()) _isShowing = true;
            });
    }
}

void EquipmentCollection::RefreshCellView() {
    // Once the flag is set nothing is touched, so repeated refreshes cost nothing; otherwise the
    // elements jump straight to their final place and full alpha.
    if (_isShowing) return;
    _isShowing = true;
    for (EquipmentElement* element : elements)
        if (platform::IsAlive(element)) Rest(element->settings.rectContent, element->settings.alphaContent);
}

EquipmentElement* EquipmentCollection::GetFirstElement() const {
    return elements.empty() ? nullptr : elements.front();
}

std::shared_ptr<platform::Component> EquipmentCollection::Clone() const {
    auto copy = std::make_shared<EquipmentCollection>();
    CopyCollectionTo(*copy);
    // These pointers still refer to the source's objects; RemapReferences receives the clone map
    // for turning them to the copies.
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    copy->elements = elements;
    return copy;
}

void EquipmentCollection::RemapReferences(const platform::CloneMap& map) {
    RemapCollection(map);
}

}  // namespace Game::MetaUI::Widgets
