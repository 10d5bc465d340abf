/*
 * Keeps the player's equipment record: the items owned, six slots that refer to items by guid and
 * carry their own level, and the set of locked guids. Methods work on the record through Live(),
 * store changes with Slot::Save() and, where it matters, refresh two reactive values: combat power
 * and whether an empty slot could be filled. Facts about an item come from config tables, looked
 * up by config id, rarity or slot level. An item's type, cast to an integer, is also its slot
 * index, and a slot guid of -1 means empty. Initialize must run first, because adding and
 * equipping publish to the values it creates. Ascending consumes items to raise rarity, for one
 * chosen item or in bulk.
 */
#include "meta/equipment/equipments_api.h"

#include <algorithm>
#include <string>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_ascend_condition_config.h"
#include "config/tables/meta/equipment_config.h"
#include "config/tables/meta/equipment_enhancement_config.h"
#include "config/tables/meta/equipment_multiply_config.h"
#include "meta/economy/inventories_api.h"
#include "meta/equipment/equipment_operations.h"
#include "meta/links/inventories_links.h"
#include "meta/links/quest_systems.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "run/services/stat_operations.h"

namespace Game::RetentionLayer::Progressions::Equipments {
namespace {

// The level of the enhancement table's last row (in table order).
int32_t LastLevel(const Config::EquipmentEnhancementConfig& table) {
    int32_t last = 0;
    // This takes the final row, not the highest level, so callers rely on the table being in
    // ascending level order. An empty table gives 0.
    for (const auto& row : table.Records().Values()) last = row.level;
    return last;
}

using Inventories = Economy::Inventories::API;
using StatOperations = GameSystem::Operations::StatOperations;

constexpr const char* kKeyNotFound = "Key not found";

std::shared_ptr<const Config::EquipmentConfig> EquipmentTable() {
    return Config::Loader::Equipments::EquipmentConfig();
}

// Returns null both when the table is not loaded and when the id has no row, so callers need one
// check. The pointer refers to a record instead of copying it, and the local table handle ends
// here, so use it at once and do not store it.
const Config::EquipmentRecord* Row(int32_t configId) {
    const auto table = EquipmentTable();
    if (!table) return nullptr;
    const auto row = table->Get(configId);
    return row ? row.Value : nullptr;
}

// A null result also means that this rarity cannot be ascended; the ascension methods use it as
// that test.
const Config::EquipmentAscendConditionRecord* ConditionRow(EquipmentRarity rarity) {
    const auto table = Config::Loader::Equipments::EquipmentAscendConditionConfig();
    if (!table) return nullptr;
    const auto row = table->Get(rarity);
    return row ? row.Value : nullptr;
}

// Tags are bit sets, so one material can carry several. With a bit of 2, a tag of 6 (4 + 2) leaves
// 2 after the mask and matches, while a tag of 4 leaves 0.
bool HasTag(EquipmentMaterialTag tag, EquipmentMaterialTag bit) {
    return (static_cast<int32_t>(tag) & static_cast<int32_t>(bit)) != 0;
}

// Equip and Unequip throw on a bad index, whereas a bad guid comes back to their callers as an
// Err. The range in the message is written out and has to change along with kSlotCount.
void CheckSlotIndex(int32_t slotIndex) {
    if (slotIndex < 0 || slotIndex >= kSlotCount)
        platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                        "slotIndex " + std::to_string(slotIndex) + " is outside 0-5");
}

// The stored slot list always has six entries, whatever a stored text held.
void NormalizeSlots(Data& data) {
    // Other methods index the list by type or slot number without a size check, so this must run
    // whenever a record comes in. Four stored slots gain two default ones; of eight, the last two
    // are dropped.
    if (static_cast<int32_t>(data.slots.size()) != kSlotCount) data.slots.resize(kSlotCount);
}

const std::vector<StatModel>& StatsOf(const Config::EquipmentEnhancementRecord& row, EquipmentType type) {
    // The function returns a reference, so the empty list for other types has to be static to
    // outlive the call.
    static const std::vector<StatModel> none;
    switch (type) {
        case EquipmentType::Weapon:
            return row.weapon;
        case EquipmentType::Helmet:
            return row.helmet;
        case EquipmentType::Ring:
            return row.ring;
        case EquipmentType::Armor:
            return row.armor;
        case EquipmentType::Boots:
            return row.boots;
        case EquipmentType::Amulet:
            return row.amulet;
        default:
            return none;
    }
}

// Items without a table row go last, in their stored order; the rest by the keys given.
template <class Less>
std::vector<EquipmentModel> SortBy(const std::vector<EquipmentModel>& list, Less less) {
    std::vector<EquipmentModel> known, unknown;
    // Items without a row must never reach the comparator, because AscendLess uses the row
    // pointers without a null check.
    for (const auto& item : list) (Row(item.configId) ? known : unknown).push_back(item);
    // The stable sort keeps copies that tie on every key, such as two items of the same config and
    // rarity, in their incoming order.
    std::stable_sort(known.begin(), known.end(), less);
    known.insert(known.end(), unknown.begin(), unknown.end());
    return known;
}

// Orders by rarity from high to low, then by type in enum order, then tier S before the rest, then
// by lower id. Both items need a table row, which SortBy ensures.
bool AscendLess(const EquipmentModel& a, const EquipmentModel& b) {
    if (a.rarity != b.rarity) return a.rarity > b.rarity;
    const int32_t la = EquipmentRarityExtensions::GetLevel(a.rarity);
    const int32_t lb = EquipmentRarityExtensions::GetLevel(b.rarity);
    if (la != lb) return la > lb;
    const auto* ra = Row(a.configId);
    const auto* rb = Row(b.configId);
    if (ra->type != rb->type) return ra->type < rb->type;
    if (ra->isTierS != rb->isTierS) return ra->isTierS;
    return ra->id < rb->id;
}

}  // namespace

// ---- EquipmentModel and SlotModel ----

EquipmentType EquipmentModel::GetEquipmentType() const {
    // None covers both an empty model and an item whose row is missing. Callers must test for it
    // before using the type as a slot index.
    if (IsEmpty()) return EquipmentType::None;
    const auto* row = Row(configId);
    return row ? row->type : EquipmentType::None;
}

// An item has no level of its own; it takes that of the slot for its type. Without a type the
// answer is 1 and no slot is read.
int32_t EquipmentModel::GetLevelOnSlotSameType() const {
    const auto type = GetEquipmentType();
    return type == EquipmentType::None ? 1 : API::GetSlotLevel(type);
}

bool EquipmentModel::IsMaxLevelOnSlotSameType() const {
    return API::IsMaxSlotLevel(GetSlotEquipment());
}

bool EquipmentModel::IsTierS() const {
    if (configId == -1 || rarity == EquipmentRarity::None) return false;
    const auto* row = Row(configId);
    return row && row->isTierS;
}

std::vector<StatModel> EquipmentModel::GetEquipmentStats() const {
    if (IsEmpty()) return {};
    // Any failed look-up turns into an empty list here. Call API::GetStatEquipment directly when
    // the reason is needed.
    auto stats = API::GetStatEquipment(*this);
    return stats ? std::move(stats.Value) : std::vector<StatModel>{};
}

std::vector<int32_t> EquipmentModel::GetEquipmentSkills() const {
    std::vector<int32_t> skills;
    if (IsEmpty()) return skills;
    const auto* row = Row(configId);
    if (!row) return skills;
    // Passives add up: an item gets the list of its own rarity and those of all lower ones, so a
    // Rare item has the common, uncommon and rare lists in that order. This depends on the rarity
    // enum rising from Common to Legendary.
    const auto append = [&](EquipmentRarity atLeast, const std::vector<int32_t>& list) {
        if (rarity >= atLeast) skills.insert(skills.end(), list.begin(), list.end());
    };
    append(EquipmentRarity::Common, row->commonPassives);
    append(EquipmentRarity::Uncommon, row->uncommonPassives);
    append(EquipmentRarity::Rare, row->rarePassives);
    append(EquipmentRarity::Epic, row->epicPassives);
    append(EquipmentRarity::Legendary, row->legendaryPassives);
    return skills;
}

bool SlotModel::IsMaxLevel() const {
    if (IsEmpty()) return false;
    // The level tested is the one in the live record, found through the equipped item, not the
    // level held in this copy of the slot.
    return API::IsMaxSlotLevel(API::GetEquipment(guid).GetSlotEquipment());
}

// ---- Record and start-up ----

void API::Initialize() {
    // Both values must exist before UpdateHasAvailableSlots is called below, since its accessor
    // throws while the pointer is null.
    power_ = std::make_shared<platform::ReactiveProperty<float>>(0.0f);
    hasAvailableSlots_ = std::make_shared<platform::ReactiveProperty<bool>>(false);
    if (!Slot::IsContains()) {
        Slot::CreateNew();
        Slot::Save();
    } else if (Slot::Get()->Version != VERSION) {
        // A stored copy is kept aside and replaced; an unstored one is replaced all the same.
        Slot::Reset();
        if (Slot::Get()->Version != VERSION) {
            Slot::CreateNew();
            Slot::Save();
        }
    }
    // The slot count has to be settled before UpdateHasAvailableSlots, which reads indexes 0 to
    // kSlotCount - 1.
    NormalizeSlots(Live());
    std::string orphans;
    // Items whose config id has no row are only reported. They stay in the record, have type None
    // and sort last.
    for (const auto& item : Live().resources)
        if (!Row(item.configId))
            orphans += (orphans.empty() ? "" : ", ") + std::to_string(item.guid) + " (config " +
                       std::to_string(item.configId) + ")";
    if (!orphans.empty())
        platform::Console::Warning("EquipmentData holds items without an equipment row: " + orphans);
    UpdateHasAvailableSlots();
    // The hook is set once the record and the reactive values are ready, because a grant ends in
    // Add, which uses both.
    Economy::Inventories::Links::grantEquipment = &GrantEquipment;
    Operations::InstallLinks();
}

void API::OverwriteData(std::shared_ptr<Data> data) {
    OverwriteRecord(std::move(data));
    // Incoming data can hold any number of slots, so the six-slot rule is restored here as it is
    // at start-up.
    NormalizeSlots(Live());
}

void API::Dispose() {
    // The pointers stay set after disposal, so the accessors still return the disposed values and
    // do not throw.
    if (power_) power_->Dispose();
    if (hasAvailableSlots_) hasAvailableSlots_->Dispose();
}

#ifndef CLAWRUN_RELEASE
void API::ResetForTesting() {
    power_.reset();
    hasAvailableSlots_.reset();
    guidSufficientAscend_.clear();
    Slot::ResetForTesting();
}
#endif

platform::ReactiveProperty<float>& API::PowerProperty() {
    if (!power_)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "Equipments.API.PowerProperty is not made");
    return *power_;
}

platform::ReactiveProperty<bool>& API::HasAvailableSlotsProperty() {
    if (!hasAvailableSlots_)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "Equipments.API.HasAvailableSlotsProperty is not made");
    return *hasAvailableSlots_;
}

// ---- Items ----

EquipmentModel API::Create(int32_t configId, EquipmentRarity rarity) {
    auto& data = Live();
    // The counter moves before the guid is handed out: from 41, the new item gets 42. It is saved
    // at once, so a guid is not given out again after a restart even if the item is never added.
    // The item is only returned here; Add puts it into the inventory.
    data.currentGuid += 1;
    Slot::Save();
    return {data.currentGuid, configId, rarity};
}

void API::Add(const EquipmentModel& item) {
    // The item is expected to carry a guid from Create. Look-ups stop at the first match, so a
    // second item with the same guid could not be reached.
    Live().resources.push_back(item);
    Slot::Save();
    UpdateHasAvailableSlots();
}

void GrantEquipment(int32_t configId, EquipmentRarity rarity) {
    // This is the function Initialize hands to the inventories link, so a grant from there becomes
    // a stored item with a fresh guid.
    API::Add(API::Create(configId, rarity));
}

// Returns a copy, so changing the result does not change the record. An unknown guid gives the
// empty model, not an error.
EquipmentModel API::GetEquipment(int32_t guid) {
    for (const auto& item : Live().resources)
        if (item.guid == guid) return item;
    return EquipmentModel::Empty();
}

// The index holds only until the item list changes; ascending rebuilds that list. -1 means not
// owned.
int32_t API::IndexInInventory(int32_t guid) {
    const auto& items = Live().resources;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].guid == guid) return static_cast<int32_t>(i);
    return -1;
}

std::map<EquipmentType, int32_t> API::GetEquipmentTypeCounts() {
    std::map<EquipmentType, int32_t> counts;
    for (const auto& item : Live().resources) {
        const auto type = item.GetEquipmentType();
        // Types with no items get no entry at all. UpdateHasAvailableSlots relies on this when it
        // tests for a key instead of a number above zero.
        if (type != EquipmentType::None) ++counts[type];
    }
    return counts;
}

std::vector<EquipmentModel> API::SortResources(const std::vector<EquipmentModel>& list) {
    // The slot look-up once per item, not once per comparison.
    std::set<int32_t> equipped;
    for (const auto& slot : Live().slots)
        if (!slot.IsEmpty()) equipped.insert(slot.guid);
    return SortBy(list, [&](const EquipmentModel& a, const EquipmentModel& b) {
        const bool ea = equipped.count(a.guid) > 0, eb = equipped.count(b.guid) > 0;
        // Equipped items come first whatever their rarity; AscendLess decides only within the
        // equipped and the unequipped items.
        if (ea != eb) return ea;
        return AscendLess(a, b);
    });
}

std::vector<EquipmentModel> API::SortResourcesWithAscend(const std::vector<EquipmentModel>& list) {
    return SortBy(list, &AscendLess);
}

EquipmentFlag API::GetEquipmentFlag(const EquipmentModel& item) {
    const auto type = item.GetEquipmentType();
    if (type == EquipmentType::None) return EquipmentFlag::None;
    // Without the None check above, the cast would not give a valid slot index.
    const int32_t g = Live().slots[static_cast<size_t>(type)].guid;
    auto flag = EquipmentFlag::None;
    if (g != -1 && g == item.guid) flag = flag | EquipmentFlag::Selected;
    // HighPower means the slot is empty or holds an item of strictly lower rarity. The equipped
    // item is compared with itself here, so it gets Selected alone, and an item of equal rarity
    // gets no flag.
    if (g == -1 || GetEquipment(g).rarity < item.rarity) flag = flag | EquipmentFlag::HighPower;
    return flag;
}

// ---- Slots ----

Result<> API::Equip(int32_t slotIndex, int32_t guid) {
    CheckSlotIndex(slotIndex);
    const int32_t index = IndexInInventory(guid);
    // Both checks come before the first write, so an Err leaves the slots as they were.
    if (index == -1) return Result<>::Err("Invalid equipment guid: " + std::to_string(guid));
    auto& data = Live();
    const int32_t configId = data.resources[static_cast<size_t>(index)].configId;
    if (!Row(configId)) return Result<>::Err("Record not found: " + std::to_string(configId));
    data.slots[static_cast<size_t>(slotIndex)].guid = guid;
    Slot::Save();
    UpdateHasAvailableSlots();
    // Power is computed after the slot has changed, and that one figure goes to the highest-power
    // record, the quest trigger and the reactive value, so all three agree.
    const float power = StatOperations::GetPower();
    StatOperations::UpdateHighestPower(power);
    QuestSystems::Links::Trigger({QuestSystems::QuestType::ReachCombatPower, power, {}});
    PowerProperty().SetValue(power);
    return Result<>::Ok();
}

Result<> API::Unequip(int32_t slotIndex, int32_t guid) {
    CheckSlotIndex(slotIndex);
    // The guid serves only for this table check; slotIndex alone decides which slot is cleared.
    if (!Row(GetEquipment(guid).configId)) return Result<>::Err(kKeyNotFound);
    Live().slots[static_cast<size_t>(slotIndex)].guid = -1;
    Slot::Save();
    UpdateHasAvailableSlots();
    UpdatePowerProperty();
    return Result<>::Ok();
}

// Passing -1 finds the first empty slot, because cleared slots store that value.
int32_t API::IndexInSlots(int32_t guid) {
    const auto& slots = Live().slots;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].guid == guid) return static_cast<int32_t>(i);
    return -1;
}

std::vector<std::pair<SlotModel, EquipmentModel>> API::GetEquipmentInSlots() {
    std::vector<std::pair<SlotModel, EquipmentModel>> list;
    for (const auto& slot : Live().slots)
        if (!slot.IsEmpty()) list.emplace_back(slot, GetEquipment(slot.guid));
    return list;
}

// Unlike GetEquipmentInSlots, this keeps empty slots, so the position in the result equals the
// slot index.
std::vector<std::pair<SlotModel, EquipmentModel>> API::GetAllEquipmentInSlots() {
    std::vector<std::pair<SlotModel, EquipmentModel>> list;
    for (const auto& slot : Live().slots) list.emplace_back(slot, GetEquipment(slot.guid));
    return list;
}

int32_t API::GetSlotLevel(EquipmentType type) {
    if (static_cast<int32_t>(type) < 0) return 1;
    const int32_t level = Live().slots[static_cast<size_t>(type)].level;
    const auto table = Config::Loader::Equipments::EquipmentEnhancementConfig();
    // An empty table must be caught here: LastLevel would give 0, and the minimum would pull every
    // slot down to level 0.
    if (!table || table->Records().Count() == 0) return level;
    // The stored level can pass the end of the table. With a last row of 50, a stored 51 reads as
    // 50, so stat look-ups by level still find a row.
    return std::min(level, LastLevel(*table));
}

// An index that is no slot counts as maxed, which makes CanUpgradeSlot refuse it.
bool API::IsMaxSlotLevel(int32_t slotIndex) {
    if (slotIndex < 0 || slotIndex >= kSlotCount) return true;
    const int32_t level = Live().slots[static_cast<size_t>(slotIndex)].level;
    const auto table = Config::Loader::Equipments::EquipmentEnhancementConfig();
    if (!table || table->Records().Count() < level) return true;
    // The slot is maxed only once its level is past the last row. With rows 1 to 50, level 50
    // gives 50 < 50 and is not maxed, while level 51 is.
    return LastLevel(*table) < level;
}

Result<std::pair<Resource, Resource>> API::GetUpgradeCost(int32_t slotIndex) {
    using R = Result<std::pair<Resource, Resource>>;
    if (slotIndex < 0 || slotIndex >= kSlotCount) return R::Err("Slot index out of range");
    const auto table = Config::Loader::Equipments::EquipmentEnhancementConfig();
    if (!table) return R::Err(kKeyNotFound);
    // The row of the current level holds the price of leaving it, so a slot at level 3 pays what
    // row 3 lists.
    const auto row = table->Get(Live().slots[static_cast<size_t>(slotIndex)].level);
    if (!row) return R::Err(kKeyNotFound);
    // The first part is gold and the second is the material of this slot, whose id is built from
    // the slot index.
    return R::Ok(
        {Resource(ResourceType::Currency, Id(static_cast<int32_t>(CurrencyType::Gold)), row.Value->goldCost),
         Resource(ResourceType::Progression, Id(0, slotIndex), row.Value->materialCost)});
}

Result<bool> API::CanUpgradeSlot(int32_t slotIndex) {
    if (slotIndex == -1) return Result<bool>::Err("Cannot upgrade");
    if (IsMaxSlotLevel(slotIndex)) return Result<bool>::Err("Slot level cannot be upgraded");
    const auto cost = GetUpgradeCost(slotIndex);
    if (!cost) return Result<bool>::Err("Cannot upgrade");
    // Both parts must be affordable before anything is spent. Upgrade relies on this check
    // covering the pair, so that it does not pay gold and then lack material.
    if (Inventories::CanAfford(cost.Value.first) && Inventories::CanAfford(cost.Value.second))
        return Result<bool>::Ok(true);
    return Result<bool>::Err("Not enough materials!");
}

Result<> API::Upgrade(int32_t slotIndex, int32_t /*guid*/) {
    const auto can = CanUpgradeSlot(slotIndex);
    if (!can) return Result<>::Err(can.Message);
    // The cost has to be read before the level goes up, since it is looked up by the current
    // level. CanUpgradeSlot has already obtained the same cost, so Value is filled here.
    const auto cost = GetUpgradeCost(slotIndex).Value;
    Inventories::Spend(cost.first);
    Inventories::Spend(cost.second);
    Live().slots[static_cast<size_t>(slotIndex)].level += 1;
    Slot::Save();
    UpdatePowerProperty();
    return Result<>::Ok();
}

// ---- Locks ----

Result<LockState> API::SwapLockState(int32_t guid) {
    if (IndexInInventory(guid) == -1)
        return Result<LockState>::Err("Invalid equipment guid: " + std::to_string(guid));
    auto& locks = Live().lockResources;
    LockState state;
    // A lock is the presence of the guid in the map. Unlocking erases the entry instead of storing
    // Unlocked, because GetLockState tests only whether the key exists.
    if (locks.erase(guid) > 0) {
        state = LockState::Unlocked;
    } else {
        locks[guid] = LockState::Locked;
        state = LockState::Locked;
    }
    Slot::Save();
    return Result<LockState>::Ok(state);
}

LockState API::GetLockState(int32_t guid) {
    return Live().lockResources.count(guid) > 0 ? LockState::Locked : LockState::Unlocked;
}

// ---- Reactive values ----

void API::UpdatePowerProperty() {
    // Before the start-up made the value (a talent bought in a test of its own) there is nobody to tell.
    if (!power_) return;
    power_->SetValue(StatOperations::GetPower());
}

void API::UpdateHasAvailableSlots() {
    const auto counts = GetEquipmentTypeCounts();
    bool available = false;
    const auto& slots = Live().slots;
    // Here k is both the slot index and the numeric value of the type that fits it. One empty slot
    // with an owned item of its type is enough, so the loop stops there.
    for (int32_t k = 0; k < kSlotCount && !available; ++k)
        available =
            slots[static_cast<size_t>(k)].IsEmpty() && counts.count(static_cast<EquipmentType>(k)) > 0;
    HasAvailableSlotsProperty().SetValue(available);
}

// ---- Ascension ----

std::vector<EquipmentModel> API::GetEquipmentsCanAscend() {
    std::vector<EquipmentModel> list;
    for (const auto& item : Live().resources)
        if (ConditionRow(item.rarity)) list.push_back(item);
    return SortResourcesWithAscend(list);
}

bool API::IsAscend(const EquipmentModel& item) {
    const auto type = item.GetEquipmentType();
    const auto* row = ConditionRow(item.rarity);
    if (!row) return false;
    const auto& data = Live();
    const int32_t held = type == EquipmentType::None ? -1 : data.slots[static_cast<size_t>(type)].guid;
    // An item that is not the one its slot holds may not count the slot's item as material.
    const bool leaveHeldOut = held != item.guid;
    for (const auto& material : row->ascendMaterials) {
        int32_t count = 0;
        const bool sameType = HasTag(material.tag, EquipmentMaterialTag::SameType);
        const bool exact = !sameType && HasTag(material.tag, EquipmentMaterialTag::Exact);
        if (sameType || exact) {
            for (const auto& x : data.resources) {
                // When some other item sits in the slot, it is left out of the count. When the
                // item asked about is itself the equipped one, nothing is left out.
                if (leaveHeldOut && held != -1 && x.guid == held) continue;
                if (x.GetEquipmentType() != type || x.rarity != material.rarity) continue;
                if (exact && x.configId != item.configId) continue;
                ++count;
            }
        }
        // The extra one stands for the item itself, which is part of the inventory and is counted
        // when the material asks for its own rarity. An amount of 2 therefore needs a count of 3.
        // A tag with neither known bit counts nothing and fails for any amount from 0 up.
        if (count < material.amount + 1) return false;
    }
    return true;
}

void API::LoadGuidSufficientAscend() {
    // The set is a snapshot, rebuilt from scratch. Adding, equipping or ascending does not refresh
    // it, so call this again after such changes.
    guidSufficientAscend_.clear();
    for (const auto& item : Live().resources)
        if (IsAscend(item)) guidSufficientAscend_.insert(item.guid);
}

UpgradeMaterials API::GetEquipmentsForUpgradeMaterials(const std::vector<EquipmentModel>& resources,
                                                       const EquipmentModel& selection) {
    UpgradeMaterials result;
    if (selection.IsEmpty()) return result;
    const auto* row = ConditionRow(selection.rarity);
    if (!row) return result;
    const auto type = selection.GetEquipmentType();
    // One counter runs through both lists, so an index names one material place across them. A row
    // with two exact places and then one same-type place gives 0 and 1 in exact and 2 in sameType.
    int32_t counter = 0;
    for (const auto& m : row->ascendMaterials) {
        for (int32_t i = 0; i < m.amount; ++i) {
            if (HasTag(m.tag, EquipmentMaterialTag::Exact)) {
                // These entries describe what is required and are not owned items: the selection's
                // guid and config id are combined with the rarity the material asks for.
                result.exact.emplace_back(
                    counter++, EquipmentModel(selection.guid, selection.configId, m.rarity), m.tag, type);
            } else if (HasTag(m.tag, EquipmentMaterialTag::SameType)) {
                result.sameType.emplace_back(counter++, EquipmentModel(-1, -1, m.rarity), m.tag, type);
            }
        }
    }
    for (const auto& x : resources) {
        // The selected item and everything equipped are kept out of the candidates, so neither can
        // be offered as material.
        if (x.guid == selection.guid || IsEquipmentInSlot(x.guid)) continue;
        EquipmentMaterial found;
        if (IsMatchCondition(selection, x, row->ascendMaterials, found)) result.candidates.insert(x.guid);
    }
    return result;
}

bool API::IsMatchCondition(const EquipmentModel& currentSelection, const EquipmentModel& compareTo,
                           const std::vector<EquipmentMaterial>& materials, EquipmentMaterial& condition) {
    // The first matching material in table order wins and is written to condition. Without a
    // match, condition is set to the invalid material, so no old value is left in it.
    for (const auto& m : materials) {
        if (IsMatchCondition(currentSelection, compareTo, m)) {
            condition = m;
            return true;
        }
    }
    condition = InvalidMaterial();
    return false;
}

bool API::IsMatchCondition(const EquipmentModel& currentSelection, const EquipmentModel& compareTo,
                           const EquipmentMaterial& condition) {
    // The candidate's rarity is checked against the material, not against the selected item. If
    // the type test fails, a tag that also has Exact can still match by config id below.
    if (compareTo.rarity != condition.rarity) return false;
    if (HasTag(condition.tag, EquipmentMaterialTag::SameType)) {
        const auto* a = Row(currentSelection.configId);
        const auto* b = Row(compareTo.configId);
        if (a && b && a->type == b->type) return true;
    }
    if (HasTag(condition.tag, EquipmentMaterialTag::Exact) &&
        currentSelection.configId == compareTo.configId &&
        EquipmentRarityExtensions::GetLevel(compareTo.rarity) ==
            EquipmentRarityExtensions::GetLevel(condition.rarity))
        return true;
    return false;
}

bool API::IsMatchAscendCondition(const EquipmentModel& current, const EquipmentModel& selection,
                                 EquipmentMaterialTag tagCondition) {
    // This compares two items with each other, so no table condition is needed. A tag with both
    // bits is decided by SameType alone.
    if (HasTag(tagCondition, EquipmentMaterialTag::SameType))
        return current.rarity == selection.rarity &&
               current.GetEquipmentType() == selection.GetEquipmentType();
    if (HasTag(tagCondition, EquipmentMaterialTag::Exact))
        return current.configId == selection.configId &&
               EquipmentRarityExtensions::GetLevel(current.rarity) ==
                   EquipmentRarityExtensions::GetLevel(selection.rarity);
    return false;
}

Result<int32_t> API::IsMatchMaterialAscend(const EquipmentModel& current, const EquipmentModel& selection,
                                           const std::vector<Material>& validMaterials,
                                           EquipmentMaterial& condition) {
    constexpr const char* kNoMatch =
        "The selected equipment does not match the required materials for ascension.";
    // The lock is checked first, so a locked item reports that reason even if it would not have
    // matched. Each failing path also resets condition.
    if (GetLockState(selection.guid) == LockState::Locked) {
        condition = InvalidMaterial();
        return Result<int32_t>::Err("The selected equipment is locked.");
    }
    const auto* row = ConditionRow(current.rarity);
    EquipmentMaterial found;
    if (!row || !IsMatchCondition(current, selection, row->ascendMaterials, found)) {
        condition = InvalidMaterial();
        return Result<int32_t>::Err(kNoMatch);
    }
    for (const auto& slot : validMaterials) {
        // The first place that is empty or asks for an item like the selection is taken, and its
        // index is the result. The order of validMaterials therefore decides between several
        // suitable places.
        if (slot.equipmentModel.IsEmpty() ||
            IsMatchAscendCondition(slot.equipmentModel, selection, slot.tagCondition)) {
            condition = found;
            return Result<int32_t>::Ok(slot.index);
        }
    }
    condition = InvalidMaterial();
    return Result<int32_t>::Err(kNoMatch);
}

Result<EquipmentModel> API::Ascend(int32_t guid, const std::set<int32_t>& materials) {
    auto& data = Live();
    // The new inventory is built aside and moved in only on success, so an Err leaves the record
    // untouched.
    std::vector<EquipmentModel> next;
    EquipmentModel ascended;
    bool met = false;
    for (const auto& item : data.resources) {
        // Materials are dropped before the target is looked for. If guid is also in materials, the
        // target is never met and the call returns an Err.
        if (materials.count(item.guid) > 0) continue;
        if (item.guid == guid) {
            const auto* row = ConditionRow(item.rarity);
            if (!row) return Result<EquipmentModel>::Err("Cannot ascend");
            ascended = item.WithRarity(row->nextRarity);
            next.push_back(ascended);
            met = true;
            continue;
        }
        next.push_back(item);
    }
    if (!met) return Result<EquipmentModel>::Err("Cannot ascend");
    data.resources = std::move(next);
    Slot::Save();
    // Slots refer to items by guid and are not changed here, so power needs a refresh only if a
    // slot holds the ascended item.
    if (IsEquipmentInSlot(guid)) UpdatePowerProperty();
    return Result<EquipmentModel>::Ok(ascended);
}

Result<bool> API::TryQuickAscend(bool isPreview, std::vector<EquipmentModel>& newResources,
                                 std::vector<EquipmentModel>& rewards) {
    auto& data = Live();
    // Merging happens on this copy. The stored list is left as it was, and the caller receives the
    // outcome through newResources.
    std::vector<EquipmentModel> working = data.resources;
    std::vector<EquipmentModel> rewardList;
    bool changed = false;
    // Searches the stored inventory, so items created during this call are not found.
    const auto storedHas = [&](const EquipmentModel& model) -> const EquipmentModel* {
        for (const auto& item : data.resources)
            if (item.guid == model.guid) return &item;
        return nullptr;
    };
    // Passes run from low to high rarity. Items made in one pass join the working list and can be
    // merged again in the next, if their new rarity is the one it handles.
    for (const auto pass : {EquipmentRarity::Common, EquipmentRarity::Uncommon, EquipmentRarity::Rare}) {
        const auto* row = ConditionRow(pass);
        if (!row) continue;
        int32_t required = 0;
        // Bulk ascending merges copies of the same config only, so SameType materials do not count
        // towards the number needed.
        for (const auto& m : row->ascendMaterials)
            if (!HasTag(m.tag, EquipmentMaterialTag::SameType)) required += m.amount;
        if (required == 0) {
            platform::Console::Warning("Required not zero!");
            continue;
        }
        // Groups by config id in order of first appearance.
        std::vector<std::pair<int32_t, std::vector<EquipmentModel>>> groups;
        for (const auto& item : working) {
            if (item.rarity != pass) continue;
            auto it = std::find_if(groups.begin(), groups.end(),
                                   [&](const auto& g) { return g.first == item.configId; });
            if (it == groups.end()) {
                groups.emplace_back(item.configId, std::vector<EquipmentModel>{item});
            } else {
                it->second.push_back(item);
            }
        }
        for (const auto& [configId, group] : groups) {
            // Each merge uses one base item plus the required copies. With required = 2 and 7
            // copies, 7 / 3 gives 2 merges, which consume 6 items and leave 1.
            const int32_t n = static_cast<int32_t>(group.size()) / (required + 1);
            if (n == 0) continue;
            const auto type = group.front().GetEquipmentType();
            const size_t slotIndex = static_cast<size_t>(type);
            const bool hasSlot = type != EquipmentType::None;
            const int32_t g = hasSlot ? data.slots[slotIndex].guid : -1;
            const int32_t c = g == -1 ? -1 : GetEquipment(g).configId;
            bool equippedConsumed = false;
            EquipmentModel lastReferred;
            const size_t consumed = static_cast<size_t>(n) * static_cast<size_t>(required + 1);
            for (size_t i = 0; i < consumed; ++i) {
                // The group holds copies, so erasing from working does not disturb this loop. The
                // earliest items in working order are used first.
                const auto& item = group[i];
                if (g != -1 && item.guid == g) {
                    equippedConsumed = true;
                    lastReferred = item;
                    if (!isPreview) data.slots[slotIndex].guid = -1;
                }
                working.erase(std::find_if(working.begin(), working.end(),
                                           [&](const EquipmentModel& w) { return w.guid == item.guid; }));
            }
            for (int32_t k = 0; k < n; ++k) {
                const auto created = Create(configId, row->nextRarity);
                working.push_back(created);
                // Rewards keep one entry per config id, the one of highest rarity, so the list can
                // be shorter than the number of items created.
                auto entry = std::find_if(rewardList.begin(), rewardList.end(), [&](const EquipmentModel& r) {
                    return r.configId == created.configId;
                });
                if (entry == rewardList.end()) {
                    rewardList.push_back(created);
                } else if (entry->rarity < created.rarity) {
                    *entry = created;
                }
                if (!isPreview && equippedConsumed && created.configId == c) {
                    const auto* referred = storedHas(lastReferred);
                    if (!referred || referred->rarity < created.rarity) {
                        data.slots[slotIndex].guid = created.guid;
                        lastReferred = created;
                    }
                }
            }
            changed = true;
        }
    }
    if (changed) {
        newResources = SortResources(working);
        rewards = rewardList;
        if (!isPreview) Slot::Save();
        // Success is carried by the Ok state, which is what QuickAscend tests; the payload is
        // false here as well.
        return Result<bool>::Ok(false);
    }
    newResources.clear();
    rewards.clear();
    return Result<bool>::Err("Cannot ascend");
}

Result<std::vector<EquipmentModel>> API::QuickAscend() {
    std::vector<EquipmentModel> newResources, rewards;
    if (!TryQuickAscend(false, newResources, rewards))
        return Result<std::vector<EquipmentModel>>::Err("Cannot ascend");
    // TryQuickAscend may already have pointed slots at new guids, so the new list must replace the
    // stored one before power is computed. It is the whole inventory, not just the changes.
    Live().resources = std::move(newResources);
    Slot::Save();
    UpdatePowerProperty();
    return Result<std::vector<EquipmentModel>>::Ok(SortResources(rewards));
}

// ---- Stats ----

Result<std::vector<StatModel>> API::GetStatEquipment(const EquipmentModel& item) {
    using R = Result<std::vector<StatModel>>;
    const auto* row = Row(item.configId);
    if (!row) return R::Err(kKeyNotFound);
    const auto multiply = Config::Loader::Equipments::EquipmentMultiplyConfig();
    if (!multiply) return R::Err(kKeyNotFound);
    const auto multiplyRow = multiply->Get(item.rarity);
    if (!multiplyRow) return R::Err(kKeyNotFound);
    const auto enhancement = Config::Loader::Equipments::EquipmentEnhancementConfig();
    if (!enhancement) return R::Err(kKeyNotFound);
    // The level comes from the slot of the item's type even when the item is not equipped, so the
    // stats are those it would have in that slot.
    const auto level = enhancement->Get(GetSlotLevel(row->type));
    if (!level) return R::Err(kKeyNotFound);
    std::vector<StatModel> sums;
    for (const auto& stat : StatsOf(*level.Value, row->type)) {
        // Entries of the same stat type are added together, so the result has one entry per type
        // in order of first appearance.
        auto it =
            std::find_if(sums.begin(), sums.end(), [&](const StatModel& s) { return s.type == stat.type; });
        if (it == sums.end()) {
            sums.push_back(stat);
        } else {
            it->value += stat.value;
        }
    }
    const float m = row->isTierS ? multiplyRow.Value->multiplierTierS : multiplyRow.Value->multiplier;
    // The table value is a bonus on top of the base: a stat of 10 with a multiplier of 0.5 becomes
    // 10 * 1.5 = 15, and a multiplier of 0 leaves it at 10.
    for (auto& s : sums) s.value = s.value * (m + 1);
    return R::Ok(std::move(sums));
}

}  // namespace Game::RetentionLayer::Progressions::Equipments
