/*
 * Answers whether an item is at its top rank, what an upgrade costs and how likely it is to
 * succeed, and raises the rank. Price and chance take the same path: the item's record gives the
 * rarity, the rarity picks a value from the service record, and a miss at either step returns an
 * error. The calls do not check for one another: CanUpgrade looks at the price but not at the
 * rank, so a caller has to combine them.
 */
#include "run/operations/upgrade_item_operations.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "platform/enums/enum.h"
#include "run/entities/player_entity.h"

namespace Game::Gameplay::Operations {
namespace {

std::string OutOfBounds(Rarity rarity, const char* list) {
    return fmt::format("{0} index {1} is out of bounds for {2}.", "Rarity", platform::EnumName(rarity), list);
}

// The rarity of the item record of `configId`; none (the table logged the miss) without record.
std::optional<Rarity> RarityOf(const Id& configId) {
    auto record = FindItemRecord(configId);
    if (!record) return std::nullopt;
    return record->rarity;
}

std::string NoRecord(const Id& configId) {
    return "No item record for " + configId.ToString();
}

}  // namespace

bool UpgradeItemOperations::IsMaxLevel(const UpgradableItem& item) {
    // An offer without an entity gives false, so false alone does not mean that there is an item
    // to upgrade.
    return item.ItemEntity && IsMaxLevel(*item.ItemEntity);
}

bool UpgradeItemOperations::IsMaxLevel(const ItemEntity& item) {
    return IsMaxLevel(item.configId, item.rank);
}

bool UpgradeItemOperations::IsMaxLevel(const Id& configId, int32_t rank) {
    auto record = FindItemRecord(configId);
    // With a maxRank of 3, rank 2 gives false, and 3 or anything above gives true.
    return record && rank >= record->maxRank;
}

void UpgradeItemOperations::UpgradeItem(UpgradableItem& item) {
    // Raises the rank on the shared entity, so other holders of the pointer see it too. An offer
    // without an entity is left as it is.
    if (item.ItemEntity) ++item.ItemEntity->rank;
}

Quendar::Core::Result<Resource> UpgradeItemOperations::GetUpgradePrice(
    const ItemEntity& item, const Config::UpgradeItemServiceRecord& record) {
    using R = Quendar::Core::Result<Resource>;
    const auto rarity = RarityOf(item.configId);
    if (!rarity) return R::Err(NoRecord(item.configId));
    const auto price = record.BasePriceOf(*rarity);
    if (!price) return R::Err(OutOfBounds(*rarity, "basePriceByRarities"));
    return R::Ok(Resource::GameCurrency(CurrencyType::Coin, *price));
}

Quendar::Core::Result<float> UpgradeItemOperations::GetSuccessRate(
    const Id& configId, const Config::UpgradeItemServiceRecord& record) {
    using R = Quendar::Core::Result<float>;
    const auto rarity = RarityOf(configId);
    if (!rarity) return R::Err(NoRecord(configId));
    const auto rate = record.SuccessRateOf(*rarity);
    // Only a missing entry is an error; a listed rate of 0 is returned as a valid value.
    if (!rate) return R::Err(OutOfBounds(*rarity, "successRateByRarities"));
    return R::Ok(*rate);
}

bool UpgradeItemOperations::CanUpgrade(BaseGameplayModeData& data, const ItemEntity& item,
                                       const Config::UpgradeItemServiceRecord& record) {
    const auto price = GetUpgradePrice(item, record);
    // The error test comes first because the value is meaningful only when the price resolved.
    // Without a player the answer is false.
    return !price.IsErr() && data.player && data.player->CanAfford(price.Value);
}

}  // namespace Game::Gameplay::Operations
