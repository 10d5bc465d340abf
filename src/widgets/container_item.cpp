/*
 * Turns items into icon states and hands them to the shared icon grid. SetupAsync goes through the
 * virtual LoadData to fill the stored list, then passes that list to ShowStates. The click
 * callback travels inside each icon state, not through the grid.
 */
#include "widgets/container_item.h"

#include <typeinfo>
#include <utility>

namespace Game::Widgets {

std::shared_ptr<platform::Component> ItemIconCollection::Clone() const {
    auto copy = std::make_shared<ItemIconCollection>();
    CopyCollectionTo(*copy);
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    // These are still the original's elements; RemapReferences swaps each one for its counterpart.
    copy->elements = elements;
    return copy;
}

void ItemIconCollection::RemapReferences(const platform::CloneMap& map) {
    if (container) container = platform::AsRect(map.Map(&container->gameObject()));
    elementPrefab = map.MapComponent(elementPrefab);
    // Bound by reference to the pointer, so the stored entry itself is replaced.
    for (auto*& element : elements) element = map.MapComponent(element);
}

ContainerItemState::ContainerItemState(std::vector<ItemIconElementState> items_, bool isShowMotion_,
                                       OnClickItem onClickItem_)
    : items(std::move(items_)), isShowMotion(isShowMotion_), onClickItem(std::move(onClickItem_)) {}

ContainerItemState::ContainerItemState(const ItemList& entities, bool isShowMotion_, OnClickItem onClickItem_)
    : isShowMotion(isShowMotion_), onClickItem(std::move(onClickItem_)) {
    items.reserve(entities.size());
    for (size_t i = 0; i < entities.size(); ++i) {
        const auto& entity = entities[i];
        // Empty slots give no icon but still use up an index: for {A, empty, B} the icons carry 0
        // and 2. The index is thus a position in the entity list, not in items.
        if (!entity) continue;
        items.emplace_back(static_cast<int32_t>(i), entity->configId, entity->rank, -1, true, onClickItem);
    }
}

bool operator==(const ContainerItemState& a, const ContainerItemState& b) {
    // The type is compared as well, so a derived state differs from a base one with equal fields.
    return typeid(a) == typeid(b) && a.items == b.items && a.isShowMotion == b.isShowMotion &&
           a.onClickItem == b.onClickItem;
}

platform::Task<Quendar::Core::Result<>> ContainerItem::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    return IconGrid::InitializeAsync(std::move(cancellationToken));
}

platform::Task<> ContainerItem::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    // Must come before ShowStates, which reads what this fills. The stored list is private, so an
    // override supplies its own selection by passing it to this class's LoadData.
    LoadData(state.items, state.onClickItem);
    ShowStates(loaded_, state.isShowMotion);
    co_return;
}

void ContainerItem::LoadData(const std::vector<ItemIconElementState>& items,
                             const State::OnClickItem& onClickItem) {
    (void)onClickItem;
    loaded_ = items;
}

std::shared_ptr<platform::Component> ContainerItem::Clone() const {
    auto copy = std::make_shared<ContainerItem>();
    // The loaded items are not handed over here; the copy receives its own with its next set-up.
    CopyGridTo(*copy);
    return copy;
}

void ContainerItem::RemapReferences(const platform::CloneMap& map) {
    RemapGrid(map);
}

}  // namespace Game::Widgets
