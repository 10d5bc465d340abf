/*
 * Declares the player's equipment: owned items, six slots that refer to them by guid, locks keyed
 * by the same guid, and the calls that change them. One persisted record holds all of this. An
 * item carries only its guid, config id and rarity, so type, stats and skills are looked up when
 * asked for, the stats also depending on the level of the slot for that type. The reactive values
 * and the set of ascendable guids live outside the record and are not saved with it.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/types/equipment_types.h"
#include "config/types/stat_model.h"
#include "config/values/lock_state.h"
#include "config/values/resource.h"
#include "core/data/i_data.h"
#include "core/result.h"
#include "meta/feature_facade.h"
#include "platform/reactive_property.h"

namespace Game::RetentionLayer::Progressions::Equipments {

using Quendar::Core::Result;

// One owned item (or a preview of one). Equality is by guid and config id; the rarity may have
// moved past the table row's through ascension.
struct EquipmentModel {
    int32_t guid = -1;
    int32_t configId = -1;
    EquipmentRarity rarity = EquipmentRarity::None;

    EquipmentModel() = default;
    EquipmentModel(int32_t g, int32_t c, EquipmentRarity r) : guid(g), configId(c), rarity(r) {}
    static EquipmentModel Empty() { return {}; }

    // Rarity is left out, so an item and its WithRarity copy compare equal. Code that must notice
    // an ascension has to compare the rarity itself.
    friend bool operator==(const EquipmentModel& a, const EquipmentModel& b) {
        return a.guid == b.guid && a.configId == b.configId;
    }
    // Both ids have to be -1; an item with a guid but no config id does not count as empty.
    bool IsEmpty() const { return guid == -1 && configId == -1; }
    // Returns a changed copy. The item in the player's list keeps its rarity until the copy is
    // written back.
    EquipmentModel WithRarity(EquipmentRarity r) const { return {guid, configId, r}; }

    // The table row's type; None for an empty item or a config id without a row.
    EquipmentType GetEquipmentType() const;
    // The type's enum number doubles as the slot index: weapons go to slot 0, helmets to slot 1.
    // The cast checks no range, so a caller that indexes the slots has to rule out None first.
    int32_t GetSlotEquipment() const { return static_cast<int32_t>(GetEquipmentType()); }
    int32_t GetLevelOnSlotSameType() const;
    bool IsMaxLevelOnSlotSameType() const;
    bool IsTierS() const;
    // Empty on any failure (a missing row of any of the three tables).
    std::vector<StatModel> GetEquipmentStats() const;
    // Cumulative per main rarity; the Mythic grades get the Legendary lists.
    std::vector<int32_t> GetEquipmentSkills() const;
};
RECORD_FIELDS(EquipmentModel, FIELD(guid), FIELD(configId), FIELD(rarity))

// One of the six slots; its level stays when its item leaves.
struct SlotModel {
    static constexpr int32_t DEFAULT_LEVEL = 1;
    int32_t guid = -1;
    int32_t level = DEFAULT_LEVEL;

    // Level is ignored: two empty slots at levels 1 and 40 are equal.
    friend bool operator==(const SlotModel& a, const SlotModel& b) { return a.guid == b.guid; }
    bool IsEmpty() const { return guid == -1; }
    // Carries the level over, so swapping or removing an item does not lose the upgrades paid for
    // on the slot.
    SlotModel WithGuid(int32_t g) const { return {g, level}; }
    bool IsMaxLevel() const;
};
RECORD_FIELDS(SlotModel, FIELD(guid), FIELD(level))

inline constexpr int32_t kSlotCount = 6;

// The player's equipment ("EquipmentData").
struct Data : Quendar::Core::IData {
    // The last guid handed out. It starts at the lowest int32, -2147483648, and the first item
    // gets -2147483647, so valid guids are negative at first and a sign check cannot tell an owned
    // item from none.
    int32_t currentGuid = INT32_MIN;
    std::vector<SlotModel> slots = std::vector<SlotModel>(kSlotCount);
    std::vector<EquipmentModel> resources;
    // Keyed by item guid. Swapping an item back to unlocked removes its entry instead of storing
    // the unlocked state.
    std::map<int32_t, LockState> lockResources;
    // A record high, not the current power: it stays at 1100 when unequipping brings the power
    // down to 1000.
    float highestStatPower = 0;
    // Has to equal the version argument of the facade below. If the two differed, the start-up
    // would find a mismatch in its own freshly saved defaults and reset the record on each launch.
    Data() { Version = 2; }
};
// The member names become the keys of the stored text, so renaming one cuts it off from what
// players have already saved.
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(currentGuid), FIELD(slots), FIELD(resources),
                      FIELD(lockResources), FIELD(highestStatPower))

enum class EquipmentFlag : int32_t {
    // Each flag is a separate bit so that several can be joined with the operator below.
    None = 0,
    Selected = 1,
    Ascend = 2,
    HighPower = 4,
    Tick = 8,
    Lock = 16,
    IconTypeSymbol = 32,
    ActiveDarken = 64,
};
constexpr EquipmentFlag operator|(EquipmentFlag a, EquipmentFlag b) {
    return static_cast<EquipmentFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// Asks for all bits of `flag`. With value 5 (Selected and HighPower), flag 4 gives true, while
// flag 6 gives 5 & 6 = 4 and so false. None matches any value.
constexpr bool HasFlag(EquipmentFlag value, EquipmentFlag flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

// One material slot of the ascension screen.
struct Material {
    int32_t index = -1;
    EquipmentModel equipmentModel;
    EquipmentType equipmentType = EquipmentType::Weapon;
    EquipmentMaterialTag tagCondition = EquipmentMaterialTag::Any;

    Material() = default;
    Material(int32_t i, EquipmentModel model, EquipmentMaterialTag tag, EquipmentType type)
        : index(i), equipmentModel(model), equipmentType(type), tagCondition(tag) {}
    // Takes the type from the item's table row, so an item without a row gives a material of type
    // None.
    Material(int32_t i, EquipmentModel model, EquipmentMaterialTag tag)
        : Material(i, model, tag, model.GetEquipmentType()) {}
    Material(int32_t i, EquipmentModel model) : Material(i, model, EquipmentMaterialTag::Any) {}
    explicit Material(EquipmentModel model) : Material(0, model) {}
    // The default type is Weapon, so recognise an empty material by its index of -1 or its empty
    // item, not by its type.
    static Material Empty() { return {}; }
    // Compares the item through its own operator, so two materials that differ only in the item's
    // rarity are equal.
    friend bool operator==(const Material&, const Material&) = default;
};

// The invalid requirement: {-1, Any, None}.
inline EquipmentMaterial InvalidMaterial() {
    return EquipmentMaterial(-1, EquipmentMaterialTag::Any, EquipmentRarity::None);
}

// What GetEquipmentsForUpgradeMaterials answers.
struct UpgradeMaterials {
    // Guids of the owned items that may be spent; the selected item itself is not among them.
    std::set<int32_t> candidates;
    std::vector<Material> exact;
    std::vector<Material> sameType;
};

class API : public Game::Api::FeatureFacade<Data, 2> {
public:
    static constexpr const char* kName = "Equipments.API";

    // New reactive values; no record or another version: a fresh saved default (a stored text
    // kept aside first). The power stays 0 until something asks for it.
    static void Initialize();
    static std::shared_ptr<Data> GetCurrentData() { return GetData(); }
    static void OverwriteData(std::shared_ptr<Data> data);
    static void Dispose();

    // Items.
    static EquipmentModel Create(int32_t configId, EquipmentRarity rarity);
    // Create only takes a guid and builds the item; the player owns it once it is passed here.
    static void Add(const EquipmentModel& item);
    static EquipmentModel GetEquipment(int32_t guid);
    static int32_t IndexInInventory(int32_t guid);
    static std::map<EquipmentType, int32_t> GetEquipmentTypeCounts();
    static std::vector<EquipmentModel> SortResources(const std::vector<EquipmentModel>& list);
    static std::vector<EquipmentModel> SortResourcesWithAscend(const std::vector<EquipmentModel>& list);
    static EquipmentFlag GetEquipmentFlag(const EquipmentModel& item);

    // Slots. A slot index outside 0-5 raises the argument-out-of-range error.
    static Result<> Equip(int32_t slotIndex, int32_t guid);
    static Result<> Unequip(int32_t slotIndex, int32_t guid);
    static int32_t IndexInSlots(int32_t guid);
    static bool IsEquipmentInSlot(int32_t guid) { return IndexInSlots(guid) >= 0; }
    static std::vector<std::pair<SlotModel, EquipmentModel>> GetEquipmentInSlots();
    static std::vector<std::pair<SlotModel, EquipmentModel>> GetAllEquipmentInSlots();
    static int32_t GetSlotLevel(EquipmentType type);
    static bool IsMaxSlotLevel(int32_t slotIndex);
    static Result<std::pair<Resource, Resource>> GetUpgradeCost(int32_t slotIndex);
    static Result<bool> CanUpgradeSlot(int32_t slotIndex);
    // Both costs are checked before either is taken, so a failed upgrade leaves the wallet as it
    // was.
    static Result<> Upgrade(int32_t slotIndex, int32_t guid);

    // Locks.
    static Result<LockState> SwapLockState(int32_t guid);
    static LockState GetLockState(int32_t guid);

    // Reactive values.
    static platform::ReactiveProperty<float>& PowerProperty();
    static platform::ReactiveProperty<bool>& HasAvailableSlotsProperty();
    static void UpdatePowerProperty();
    static void UpdateHasAvailableSlots();

    // Ascension.
    static std::vector<EquipmentModel> GetEquipmentsCanAscend();
    static bool IsAscend(const EquipmentModel& item);
    static void LoadGuidSufficientAscend();
    // Answers the set as last loaded and computes nothing, so call LoadGuidSufficientAscend after
    // the items or slots change.
    static const std::set<int32_t>& GuidSufficientAscend() { return guidSufficientAscend_; }
    static UpgradeMaterials GetEquipmentsForUpgradeMaterials(const std::vector<EquipmentModel>& resources,
                                                             const EquipmentModel& selection);
    static bool IsMatchCondition(const EquipmentModel& currentSelection, const EquipmentModel& compareTo,
                                 const std::vector<EquipmentMaterial>& materials,
                                 EquipmentMaterial& condition);
    static bool IsMatchCondition(const EquipmentModel& currentSelection, const EquipmentModel& compareTo,
                                 const EquipmentMaterial& condition);
    static bool IsMatchAscendCondition(const EquipmentModel& current, const EquipmentModel& selection,
                                       EquipmentMaterialTag tagCondition);
    static Result<int32_t> IsMatchMaterialAscend(const EquipmentModel& current,
                                                 const EquipmentModel& selection,
                                                 const std::vector<Material>& validMaterials,
                                                 EquipmentMaterial& condition);
    static Result<EquipmentModel> Ascend(int32_t guid, const std::set<int32_t>& materials);
    static Result<std::vector<EquipmentModel>> QuickAscend();
    // A preview fills both output lists and uses up new guids, but leaves the slots and the owned
    // items alone.
    static Result<bool> TryQuickAscend(bool isPreview, std::vector<EquipmentModel>& newResources,
                                       std::vector<EquipmentModel>& rewards);

    // Stats.
    static Result<std::vector<StatModel>> GetStatEquipment(const EquipmentModel& item);

private:
    // A reference into the live record, so changes take effect at once. Before the start-up it
    // raises an error, where GetCurrentData answers null.
    static Data& Live() { return Record(kName); }
    inline static std::shared_ptr<platform::ReactiveProperty<float>> power_;
    inline static std::shared_ptr<platform::ReactiveProperty<bool>> hasAvailableSlots_;
    inline static std::set<int32_t> guidSufficientAscend_;

#ifndef CLAWRUN_RELEASE
public:
    static void ResetForTesting();
#endif
};

// The wallet's grant of one equipment unit: a new guid, then the item added.
void GrantEquipment(int32_t configId, EquipmentRarity rarity);

}  // namespace Game::RetentionLayer::Progressions::Equipments
