/*
 * Shows a stretch of a shared item list in icon elements that already exist, one slot per element.
 * SetupAsync switches the slots on or off, lays out the visible ones and starts one
 * SetupElementAsync for each, which fills the icon and then starts its pop-in. The item list sits
 * behind a shared pointer to const, so copies of the state handed to these coroutines all read the
 * same vector.
 */
#include "widgets/item_world_icon_collection.h"

#include <utility>

#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/ui_control_element.h"

namespace Game::Widgets {

ItemWorldIconCollectionState::ItemWorldIconCollectionState(int32_t startIndex, bool isShowMotion,
                                                           int32_t cellPerRow, int32_t spacing,
                                                           std::vector<ItemWorldIconElementState> items_,
                                                           float scale)
    : StartIndex(startIndex),
      IsShowMotion(isShowMotion),
      CellPerRow(cellPerRow),
      Spacing(spacing),
      items(std::make_shared<const std::vector<ItemWorldIconElementState>>(std::move(items_))),
      Scale(scale) {}

bool operator==(const ItemWorldIconCollectionState& a, const ItemWorldIconCollectionState& b) {
    // The lists are compared by content, not by pointer, so two states built separately from the
    // same items are equal. Items ignore their amounts, so a change of amount alone leaves the
    // states equal.
    return a.StartIndex == b.StartIndex && a.IsShowMotion == b.IsShowMotion && a.CellPerRow == b.CellPerRow &&
           a.Spacing == b.Spacing && a.Scale == b.Scale && *a.items == *b.items;
}

platform::Task<Quendar::Core::Result<>> ItemWorldIconCollection::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    for (ItemWorldIconElement* element : elements)
        if (platform::IsAlive(element)) (void)co_await element->InitializeAsync(cancellationToken);
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ItemWorldIconCollection::SetupAsync(State state,
                                                     platform::CancellationToken cancellationToken) {
    // Cancels the loading when the caller gives up or when this object is destroyed. The source is
    // a local of the coroutine, so it lasts until the final await is done.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    const auto& items = *state.items;
    std::vector<platform::Task<>> tasks;
    std::vector<platform::RectTransform*> active;
    for (size_t i = 0; i < elements.size(); ++i) {
        ItemWorldIconElement* element = elements[i];
        if (!platform::IsAlive(element)) continue;
        const size_t idx = static_cast<size_t>(state.StartIndex) + i;
        // A slot needs both an item and a place in the row. With StartIndex 2, five items and
        // CellPerRow 3, slots 0 to 2 show items 2 to 4 and slot 3 is hidden.
        if (idx < items.size() && static_cast<int32_t>(i) < state.CellPerRow) {
            element->gameObject().SetActive(true);
            auto* rect = platform::AsRect(&element->gameObject());
            rect->SetLocalScale({state.Scale, state.Scale, state.Scale});
            active.push_back(rect);
            tasks.push_back(SetupElementAsync(state, linked.Token(), i, idx));
        } else {
            element->gameObject().SetActive(false);
        }
    }
    // Slots of a full row, centred; the row is one cell high (none when nothing shows).
    platform::RectTransform* row = container ? container : platform::AsRect(&gameObject());
    UIControlElement::Arrange(platform::TextAnchor::MiddleCenter, row, &active, {CELL_SIZE, CELL_SIZE},
                              {static_cast<float>(state.Spacing), 0}, state.CellPerRow, state.CellPerRow);
    co_await platform::WhenAll(std::move(tasks));
}

platform::Task<> ItemWorldIconCollection::SetupElementAsync(State state,
                                                            platform::CancellationToken cancellationToken,
                                                            size_t i, size_t idx) {
    ItemWorldIconElement* element = elements[i];
    // The motion waits for the icon's content. Its delay counts from the item's index in the list,
    // not from the slot: item 4 waits 4 * 0.025 = 0.1 seconds even if it sits in slot 0.
    co_await element->SetupAsync((*state.items)[idx], cancellationToken);
    element->OnShowMotion(static_cast<float>(idx) * kPopStagger, state.IsShowMotion);
}

std::shared_ptr<platform::Component> ItemWorldIconCollection::Clone() const {
    auto copy = std::make_shared<ItemWorldIconCollection>();
    CopyCollectionTo(*copy);
    // Pointers are copied as they stand, so until RemapReferences runs the copy names the
    // original's container and elements.
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    copy->elements = elements;
    return copy;
}

void ItemWorldIconCollection::RemapReferences(const platform::CloneMap& map) {
    RemapCollection(map);
}

}  // namespace Game::Widgets
