#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/types/meta_resource_kinds.h"
#include "core/data/i_data.h"
#include "core/time/date_time.h"
#include "meta/economy/enum_collection.h"

namespace Game::RetentionLayer::Economy::Inventories {

// The wallet record ("InventoryData"): every countable meta resource the player owns.
struct PlayerInventory : Quendar::Core::IData {
    template <class E>
    using Collection = GResources::Models::EnumCollection<E>;

    Collection<CurrencyType> currencies;
    Collection<StaminaType> stamina;
    Collection<ExperienceType> experiences;
    // [ProgressionType][EquipmentType]: enhancement materials per equipment slot.
    std::vector<std::vector<int32_t>> progressions;
    // [GachaType][EquipmentChestKeyType][chest type]: chest keys.
    std::vector<std::vector<std::vector<int32_t>>> gacha;
    Collection<CacheType> caches;
    // The regenerating energy's last-withdrawal times, by its own keys.
    std::map<std::string, Quendar::Core::DateTime> timeTrackers;
    // True: a cache of the type arrived and was not looked at yet.
    std::map<CacheType, bool> newAddedCaches;

    // Every collection sized by its enumeration; the inner arrays stay empty until the defaults.
    PlayerInventory();
    // Version 1, full stamina from the stamina table's capacities, the inner arrays, and one
    // cache mark per type. Without the stamina table loaded it raises.
    void SetDefaultValue() override;
};
RECORD_FIELDS_DERIVED(PlayerInventory, Quendar::Core::IData, FIELD(currencies), FIELD(stamina),
                      FIELD(experiences), FIELD(progressions), FIELD(gacha), FIELD(caches),
                      FIELD(timeTrackers), FIELD(newAddedCaches))

}  // namespace Game::RetentionLayer::Economy::Inventories
