/*
 * Fills the class view's item and perk lists and marks each icon as locked or open for the given
 * class level. A container's SetupAsync stores its state, LoadData turns that state into one row
 * per entry with the unlock level looked up from the entry's categories, and ShowStates hands the
 * rows on for display. Each icon element sets its lock marks first and then awaits the widgets'
 * own setup. Clone copies widget pointers as they stand, and RemapReferences swaps them for the
 * copy's own parts through the clone map.
 */
#include "meta_ui/home/class_view/class_icon_lists.h"

#include <algorithm>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/battle/passive_config.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/services/class_operations.h"
#include "widgets/ui_utils.h"

namespace Game::MetaUI::Home {
namespace {

using GameSystem::Operations::ClassOperations;

// Equal levels count as open: class level 5 with unlock level 5 gives locked = false, while class
// level 4 darkens the icon and puts 5 in the label.
template <class TIcon>
void LockMarks(TIcon& icon, platform::Text* textLevel, int32_t classLevel, int32_t unlockLevel) {
    const bool locked = classLevel < unlockLevel;
    icon.SetDarken(locked);
    // The darkening is already done here, so an icon without a live label still looks locked.
    if (!platform::IsAlive(textLevel)) return;
    // An open icon has its label switched off, so text left from an earlier setup does not show.
    textLevel->gameObject().SetActive(locked);
    if (locked)
        textLevel->SetText(
            ::Game::Widgets::UIUtils::FormattedLevelNumberWithPrefix(static_cast<float>(unlockLevel)));
}

// A row the table does not have: the icon's pictures emptied, the rest of the list unharmed.
template <class TIcon>
void EmptyPictures(TIcon& icon) {
    if (auto* image = icon.settings._imageIcon; platform::IsAlive(image)) image->SetSprite(nullptr);
    if (auto* image = icon.settings._imageRarity; platform::IsAlive(image)) image->SetSprite(nullptr);
}

// An item without a table row counts as Categories::None, and that value still goes through the
// unlock level lookup.
Categories ItemCategoriesOf(const Id& id) {
    const auto record = FindItemRecord(id);
    return record ? record->categories : Categories::None;
}

// A perk table that is not there and a perk id without a row both end in Categories::None.
Categories PerkCategoriesOf(int32_t id) {
    if (const auto table = Config::Loader::Passive::PerkConfig())
        if (auto row = table->Get(id); !row.IsErr()) return row.Unwrap()->categories;
    return Categories::None;
}

}  // namespace

namespace Items {

// The lock marks are set before any await, so they do not wait for the base setup to finish.
platform::Task<> ClassItemIconElement::SetupAsync(State state, platform::CancellationToken token) {
    // The argument is moved from here, so the lines below read the stored copy.
    _classState = std::move(state);
    SetupLockState(_classState.classLevel, _classState.unlockLevel);
    ::Game::Widgets::ItemIconElementState base = _classState;
    if (!FindItemRecord(base.ConfigId())) {
        // Kept for the tap; the widgets' icon would fail on the missing row.
        co_await BaseIcon::SetupAsync(std::move(base), token);
        // Runs after the base setup, so pictures set there are emptied again.
        EmptyPictures(*this);
        // This path leaves out ItemIconElement::SetupAsync, so the amount and the stars are
        // switched off by hand.
        if (platform::IsAlive(itemSettings.textAmount))
            itemSettings.textAmount->gameObject().SetActive(false);
        if (platform::IsAlive(itemSettings.starSlot)) itemSettings.starSlot->SetActive(false);
        co_return;
    }
    co_await ItemIconElement::SetupAsync(std::move(base), std::move(token));
}

void ClassItemIconElement::SetupLockState(int32_t classLevel, int32_t unlockLevel) {
    LockMarks(*this, textLevel, classLevel, unlockLevel);
}

// The stored class state is not copied; the copy holds a default one until its own SetupAsync
// runs.
std::shared_ptr<platform::Component> ClassItemIconElement::Clone() const {
    auto copy = std::make_shared<ClassItemIconElement>();
    CopyBaseIconTo(*copy);
    copy->itemSettings = itemSettings;
    copy->textLevel = textLevel;
    return copy;
}

// The level label belongs to this class, so the base call does not cover it. Left unmapped, the
// copy would keep writing to the original's label.
void ClassItemIconElement::RemapReferences(const platform::CloneMap& map) {
    ItemIconElement::RemapReferences(map);
    textLevel = map.MapComponent(textLevel);
}

// The copied elements still point at the original's icons until RemapReferences has run.
std::shared_ptr<platform::Component> ClassItemIconCollection::Clone() const {
    auto copy = std::make_shared<ClassItemIconCollection>();
    CopyCollectionTo(*copy);
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    copy->elements = elements;
    return copy;
}

void ClassItemIconCollection::RemapReferences(const platform::CloneMap& map) {
    RemapCollection(map);
}

platform::Task<Quendar::Core::Result<>> ContainerItem::InitializeAsync(platform::CancellationToken token) {
    return IconGrid::InitializeAsync(std::move(token));
}

// The state has to be stored before LoadData, which takes the class id and level from _state and
// not from its arguments. Nothing is awaited and the token is not used.
platform::Task<> ContainerItem::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    LoadData(_state.items, _state.onClickItem);
    ShowStates(_rows, _state.isShowMotion);
    co_return;
}

// Rebuilds the rows from nothing in the order given; an empty list leaves no rows.
void ContainerItem::LoadData(const std::vector<::Game::Widgets::ItemIconElementState>& items,
                             const State::OnClickItem& onClickItem) {
    _rows.clear();
    _rows.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        const int32_t unlock = ClassOperations::GetItemCategoriesUnlockedLevel(
            _state.classId, ItemCategoriesOf(item.ConfigId()));
        // The id and rank come from the incoming item, the index is the item's position in this
        // list, and the callback is the one passed in.
        _rows.emplace_back(::Game::Widgets::ItemIconElementState(static_cast<int32_t>(i), item.ConfigId(),
                                                                 item.Rank(), 0, true, onClickItem),
                           _state.classLevel, unlock);
    }
}

// Neither the state nor the rows are carried over; the copy builds its own in SetupAsync.
std::shared_ptr<platform::Component> ContainerItem::Clone() const {
    auto copy = std::make_shared<ContainerItem>();
    CopyGridTo(*copy);
    return copy;
}

void ContainerItem::RemapReferences(const platform::CloneMap& map) {
    RemapGrid(map);
}

}  // namespace Items

namespace Perk {

// Same order as for items: store, mark the lock, then give the widgets' part of the state to the
// base.
platform::Task<> ClassPerkIconElement::SetupAsync(State state, platform::CancellationToken token) {
    _classState = std::move(state);
    SetupLockState(_classState.classLevel, _classState.unlockLevel);
    ::Game::Widgets::PerkIconElementState base = _classState;
    co_await PerkIconElement::SetupAsync(std::move(base), std::move(token));
}

void ClassPerkIconElement::SetupLockState(int32_t classLevel, int32_t unlockLevel) {
    LockMarks(*this, textLevel, classLevel, unlockLevel);
}

std::shared_ptr<platform::Component> ClassPerkIconElement::Clone() const {
    auto copy = std::make_shared<ClassPerkIconElement>();
    CopyBaseIconTo(*copy);
    copy->textAmount = textAmount;
    copy->textLevel = textLevel;
    return copy;
}

void ClassPerkIconElement::RemapReferences(const platform::CloneMap& map) {
    PerkIconElement::RemapReferences(map);
    textLevel = map.MapComponent(textLevel);
}

std::shared_ptr<platform::Component> ClassPerkIconCollection::Clone() const {
    auto copy = std::make_shared<ClassPerkIconCollection>();
    CopyCollectionTo(*copy);
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    copy->elements = elements;
    return copy;
}

void ClassPerkIconCollection::RemapReferences(const platform::CloneMap& map) {
    RemapCollection(map);
}

platform::Task<Quendar::Core::Result<>> ContainerPerk::InitializeAsync(platform::CancellationToken token) {
    return IconGrid::InitializeAsync(std::move(token));
}

platform::Task<> ContainerPerk::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    // Motion is on for perks whatever the caller asked for.
    _state.isShowMotion = true;
    LoadData(_state.perks, _state.onClickItem);
    ShowStates(_perkIconElements, _state.isShowMotion);
    co_return;
}

// The index in each row is the position in perkList, set before the sort, so it need not match the
// place where the perk is shown. The second number of each pair is not read.
void ContainerPerk::LoadData(const std::vector<std::pair<Id, int32_t>>& perkList,
                             const ::Game::Widgets::IBaseIcon::ClickCallback& onClickItem) {
    _perkIconElements.clear();
    _perkIconElements.reserve(perkList.size());
    for (size_t i = 0; i < perkList.size(); ++i) {
        const int32_t id = perkList[i].first.MainId();
        const int32_t unlock =
            ClassOperations::GetPerkCategoriesUnlockedLevel(_state.classId, PerkCategoriesOf(id));
        _perkIconElements.emplace_back(
            ::Game::Widgets::PerkIconElementState(static_cast<int32_t>(i), id, 0, onClickItem),
            _state.classLevel, unlock);
    }
    // Lower levels first; among equal levels any order will do.
    std::sort(_perkIconElements.begin(), _perkIconElements.end(),
              [](const ClassPerkIconElementState& a, const ClassPerkIconElementState& b) {
                  return a.unlockLevel < b.unlockLevel;
              });
}

std::shared_ptr<platform::Component> ContainerPerk::Clone() const {
    auto copy = std::make_shared<ContainerPerk>();
    CopyGridTo(*copy);
    return copy;
}

void ContainerPerk::RemapReferences(const platform::CloneMap& map) {
    RemapGrid(map);
}

}  // namespace Perk

}  // namespace Game::MetaUI::Home
