/*
 * Shapes a wallet record in two steps: the constructor sizes the outer arrays by their
 * enumerations, and the defaults then fill the stamina and the inner arrays, relying on those
 * sizes for their indexing.
 */
#include "meta/economy/player_inventory.h"

#include "config/loader/loader.h"
#include "config/tables/meta/stamina_config.h"
#include "config/types/equipment_types.h"
#include "platform/exception.h"

namespace Game::RetentionLayer::Economy::Inventories {
namespace {

// Counts every entry of the enumeration, a None included, so a caller without a cell for None
// subtracts one.
template <class E>
size_t CountOf() {
    return platform::EnumEntries<E>().size();
}

}  // namespace

PlayerInventory::PlayerInventory() : progressions(CountOf<ProgressionType>()), gacha(CountOf<GachaType>()) {}

void PlayerInventory::SetDefaultValue() {
    Version = 1;
    auto table = Config::Loader::StaminaConfig();
    if (!table)
        platform::Throw(
            platform::ExceptionKind::InvalidOperation,
            "The wallet's defaults need the stamina table (Configuration/Stamina), which is not loaded");
    for (const auto& entry : platform::EnumEntries<StaminaType>()) {
        // A stamina kind with no row in the table is skipped without an error.
        if (const auto* row = (*table)[entry.value]) stamina.Set(entry.value, row->capacity);
    }
    // Every equipment slot but None.
    progressions[static_cast<size_t>(ProgressionType::EquipEnhanceMaterials)].assign(
        CountOf<EquipmentType>() - 1, 0);
    auto& keys = gacha[static_cast<size_t>(GachaType::EquipmentChestKey)];
    // The two assignments below index into this level, so it must be sized first.
    keys.assign(CountOf<EquipmentChestKeyType>(), {});
    keys[static_cast<size_t>(EquipmentChestKeyType::Standard)].assign(CountOf<StandardChestsType>(), 0);
    keys[static_cast<size_t>(EquipmentChestKeyType::Limited)].assign(CountOf<LimitedChestsType>(), 0);
    for (const auto& entry : platform::EnumEntries<CacheType>()) newAddedCaches[entry.value] = false;
}

}  // namespace Game::RetentionLayer::Economy::Inventories
