/*
 * Converts pairs of perk id and amount into tile states for the shared icon grid, and gives the
 * perk and curse rows their cloning. SetupAsync rebuilds the stored states through LoadData and
 * then shows them. A cloned row first holds the original's pointers, and RemapReferences moves
 * them to the copies.
 */
#include "widgets/container_perk.h"

#include <typeinfo>

namespace Game::Widgets {

namespace {
// A template because the two row types hold different element types; it relies only on both having
// these three members.
template <class TRow>
void CopyRow(const TRow& from, TRow& to) {
    to.container = from.container;
    to.elementPrefab = from.elementPrefab;
    to.elements = from.elements;
}
template <class TRow>
void RemapRow(TRow& row, const platform::CloneMap& map) {
    // Tested first, as gameObject() is called through the pointer; the other pointers go to the
    // map as they are.
    if (row.container) row.container = platform::AsRect(map.Map(&row.container->gameObject()));
    row.elementPrefab = map.MapComponent(row.elementPrefab);
    for (auto*& element : row.elements) element = map.MapComponent(element);
}
}  // namespace

std::shared_ptr<platform::Component> PerkIconCollection::Clone() const {
    auto copy = std::make_shared<PerkIconCollection>();
    // Covers the part kept by the base collection; CopyRow adds the three members beside it.
    CopyCollectionTo(*copy);
    CopyRow(*this, *copy);
    return copy;
}
void PerkIconCollection::RemapReferences(const platform::CloneMap& map) {
    RemapRow(*this, map);
}

std::shared_ptr<platform::Component> CurseIconCollection::Clone() const {
    auto copy = std::make_shared<CurseIconCollection>();
    CopyCollectionTo(*copy);
    CopyRow(*this, *copy);
    return copy;
}
void CurseIconCollection::RemapReferences(const platform::CloneMap& map) {
    RemapRow(*this, map);
}

bool operator==(const ContainerPerkState& a, const ContainerPerkState& b) {
    // Comparing the dynamic types keeps a derived state from equalling a base one with the same
    // fields.
    return typeid(a) == typeid(b) && a.perks == b.perks && a.isShowMotion == b.isShowMotion &&
           a.onClickItem == b.onClickItem;
}

platform::Task<Quendar::Core::Result<>> ContainerPerk::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    return IconGrid::InitializeAsync(std::move(cancellationToken));
}

platform::Task<> ContainerPerk::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    // Fills the stored states that the next call shows, so the order matters.
    LoadData(state.perks, state.onClickItem);
    ShowStates(loaded_, state.isShowMotion);
    co_return;
}

void ContainerPerk::LoadData(const std::vector<std::pair<Id, int32_t>>& perks,
                             const IBaseIcon::ClickCallback& onClickItem) {
    // The loop appends, so without this a second set-up would show the earlier perks ahead of the
    // new ones.
    loaded_.clear();
    // No pair is skipped, so a tile's index equals its position in the input: the third pair, with
    // amount 5, becomes index 2 with amount 5. Each state carries the callback itself.
    for (size_t k = 0; k < perks.size(); ++k)
        loaded_.emplace_back(static_cast<int32_t>(k), perks[k].first.MainId(), perks[k].second, onClickItem);
}

std::shared_ptr<platform::Component> ContainerPerk::Clone() const {
    auto copy = std::make_shared<ContainerPerk>();
    CopyGridTo(*copy);
    return copy;
}

void ContainerPerk::RemapReferences(const platform::CloneMap& map) {
    RemapGrid(map);
}

}  // namespace Game::Widgets
