/*
 * Turns a chest's configuration record into a rollable banner and performs its rolls. Build maps
 * pity counts to preset positions and gives the banner a roller, a pity system and a price. On a
 * roll the pity system decides the path: a due trigger leads to one preset's results, otherwise
 * the pool is used and the amount varied. Counters advance before the chosen preset or pool is
 * checked, so a roll that fails on its configuration still counts.
 */
#include "meta/gacha/equipment_chest.h"

#include <exception>
#include <map>
#include <span>
#include <utility>

#include "config/loader/loader.h"
#include "core/utilities/index_error.h"
#include "platform/console.h"
#include "random/random_from_weight_extensions.h"
#include "run/random_state.h"

namespace Game::RetentionLayer {

namespace GachaSystems {
namespace {

using Picks = Quendar::RandomGenerators::RandomFromWeightExtensions<Resource>;
using Pool = std::vector<Quendar::RandomGenerators::WeightElement<Resource>>;

std::string ChestName(const Config::EquipmentChestGachaRecord& config) {
    return "chest record " + std::to_string(config.id);
}

}  // namespace

StandardEquipmentChestWeight::StandardEquipmentChestWeight(Config::EquipmentChestGachaRecord config,
                                                           uint32_t seed)
    : _config(std::move(config)), _random(platform::RandomStream::Step(seed)) {}

// Adds in 64 bits so that the sum cannot overflow before it is bounded: 1 with a delta of -2 gives
// -1 and becomes 1, while INT32_MAX with a delta of 5 stays INT32_MAX.
int32_t StandardEquipmentChestWeight::SpreadAmount(int32_t configured, int32_t delta) {
    const int64_t amount = static_cast<int64_t>(configured) + delta;
    if (amount < 1) return 1;
    return amount > INT32_MAX ? INT32_MAX : static_cast<int32_t>(amount);
}

Resource StandardEquipmentChestWeight::Gacha(PitySystem<int32_t>& pitySystem, std::span<const Id>) {
    int32_t index = 0;
    std::vector<int32_t> keys;
    if (pitySystem.IsPity(index, keys)) {
        try {
            Quendar::Core::CheckIndex(index, keys.size());
            const int32_t selected = keys[static_cast<size_t>(index)];
            // With triggers of 2 and 4 both at counter 4, both are due and 4 is selected; its
            // counter goes to 5 while the other stays at 4 and is due again.
            pitySystem.CountPity(selected, keys, 1);
            if (selected < 0 || static_cast<size_t>(selected) >= _config.pities.size())
                platform::Throw(platform::ExceptionKind::IndexOutOfRange,
                                ChestName(_config) + ": pity position " + std::to_string(selected) +
                                    " is outside its " + std::to_string(_config.pities.size()) +
                                    " pity presets");
            const auto& weights = _config.pities[static_cast<size_t>(selected)].weights;
            if (weights.empty())
                platform::Throw(platform::ExceptionKind::InvalidOperation,
                                ChestName(_config) + ": pity preset " + std::to_string(selected) +
                                    " has no results to pick from");
            // Used as configured: a pity result is never spread.
            return Picks::GetRandomIndexFromListRate(
                std::span<const Quendar::RandomGenerators::WeightElement<Resource>>(weights));
        } catch (const std::exception&) {
            // Failures on the pity path are reported here; the bare rethrow keeps the exception's
            // own type for the caller.
            platform::Console::Exception(std::current_exception());
            throw;
        }
    }
    pitySystem.Count(1);
    const int32_t r = _config.resourceErrorRange;
    // The upper bound is exclusive, so r = 20 gives -20 to 20. The draw comes before the pick and
    // happens even when r is 0; skipping or moving it would change the results a given seed
    // produces.
    const int32_t delta = _random.NextInt(-r, r + 1);
    if (_config.pools.empty())
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        ChestName(_config) + " has an empty pool: nothing to roll");
    Resource picked = Picks::GetRandomIndexFromListRate(
        std::span<const Quendar::RandomGenerators::WeightElement<Resource>>(_config.pools), _random);
    // Changes the rolled copy only; the configured row keeps its amount for later rolls.
    picked.amount = SpreadAmount(picked.amount, delta);
    return picked;
}

#ifndef CLAWRUN_RELEASE
void EquipmentChestBanners::ResetForTesting() {
    seedSource = nullptr;
}
#endif

// The name becomes part of the persisted counter keys, such as
// pity_trigger_equipment_chest_banner_12_10, so another format would leave existing counters
// behind under the old keys.
std::string EquipmentChestBanners::ShopBannerName(int32_t id) {
    return "equipment_chest_banner_" + std::to_string(id);
}

uint32_t EquipmentChestBanners::NextSeed() {
    if (seedSource) return seedSource();
    return static_cast<uint32_t>(RandomState::MillisecondsSinceStart());
}

std::shared_ptr<EquipmentChestBanner> EquipmentChestBanners::Build(
    const Config::EquipmentChestGachaRecord& record, const std::string& bannerName) {
    return Build(record, bannerName, NextSeed());
}

std::shared_ptr<EquipmentChestBanner> EquipmentChestBanners::Build(
    const Config::EquipmentChestGachaRecord& record, const std::string& bannerName, uint32_t seed) {
    std::map<int32_t, int32_t> triggers;
    // Pity counts of 10 and 30 give {10: 0, 30: 1}. When two presets share a count, the later
    // position replaces the earlier one.
    for (size_t i = 0; i < record.pities.size(); ++i)
        triggers[record.pities[i].pityTimes] = static_cast<int32_t>(i);
    auto pity = std::make_shared<PitySystem<int32_t>>(bannerName, std::move(triggers));
    auto banner = std::make_shared<EquipmentChestBanner>();
    banner->Init(std::make_shared<StandardEquipmentChestWeight>(record, seed), std::move(pity),
                 record.mainCost);
    return banner;
}

// Raises different errors for a table that is not loaded and an id it lacks. The result is a
// reference, not a copy; a roller built from it takes its own copy.
const Config::EquipmentChestGachaRecord& EquipmentChestBanners::Record(int32_t id) {
    const auto table = Config::Loader::Gachas::EquipmentChestGachaConfig();
    if (!table)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The chest table (Configuration/Gacha/EquipmentChestGachaConfig) is not loaded");
    const auto* record = (*table)[id];
    if (!record)
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "Key " + std::to_string(id) + " not found in " + table->TableName());
    return *record;
}

std::shared_ptr<EquipmentChestBanner> EquipmentChestBanners::BuildShopBanner(int32_t id) {
    return Build(Record(id), ShopBannerName(id));
}

}  // namespace GachaSystems

namespace StandardChestSystems {

int32_t API::GetEquipmentChestConfigId(Config::ChestType chestType) {
    switch (chestType) {
        case Config::ChestType::Legendary:
        case Config::ChestType::Gold:
        case Config::ChestType::Silver:
            // The enum runs against the record ids: Gold is 2, giving 14 - 2 = 12.
            return 14 - static_cast<int32_t>(chestType);
        default:
            platform::Throw(
                platform::ExceptionKind::ArgumentOutOfRange,
                "Specified argument was out of the range of valid values. (Parameter 'chestType')");
    }
}

}  // namespace StandardChestSystems

}  // namespace Game::RetentionLayer
