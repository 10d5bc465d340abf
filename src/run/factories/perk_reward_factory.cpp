/*
 * Offers perk ids for a reward, drawn by weighted rarity from the perks the current hero can take.
 * The constructor and each request rebuild the pool from the loaded perk table, so a change to the
 * hero's categories or stacks counts at the next request. Each slot then draws a rarity from the
 * PerkRarity stream and, if a perk is found, one perk from the PerkKey stream. The pool and the
 * picks hold pointers into the perk table, and the ids are read from them just before returning.
 */
#include "run/factories/perk_reward_factory.h"

#include <algorithm>

#include "config/tables/battle/rarity_weight_config.h"
#include "core/utilities/collection_utility.h"
#include "random/random_from_weight_extensions.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/passive_manager.h"
#include "run/factories/reward_pools.h"

namespace Game::Factories {
namespace {

using Quendar::Core::CollectionUtility;
using Quendar::RandomGenerators::RandomFromWeightExtensions;
using Quendar::RandomGenerators::WeightElement;
using Record = Config::PassiveRecord;

}  // namespace

PerkRewardFactory::PerkRewardFactory(BaseGameplayModeData& gameplayModeData)
    : _gameplayModeData(gameplayModeData) {
    RebuildPool();
}

void PerkRewardFactory::RebuildPool() {
    _pools.clear();
    const auto perks = detail::Require(Config::Loader::Passive::PerkConfig(), "perk table");
    if (!_gameplayModeData.player)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The run has no player");
    const auto& hero = *_gameplayModeData.player;
    const auto heroCategories = static_cast<int32_t>(hero.perkCategories);
    for (const auto& [key, perk] : perks->Records()) {
        if (perk.id == kFillerPerkId) continue;
        if (!detail::HasPassiveLogic(perk.logic)) continue;
        // Categories are bit flags, and one shared bit is enough: a perk for Strength and Archer
        // fits a hero with Strength alone. A perk with no category never passes.
        if ((static_cast<int32_t>(perk.categories) & heroCategories) == 0) continue;
        // A maximum of 0 or less is no maximum.
        if (perk.maxStack > 0 && hero.PassiveManager().GetPassiveStack(perk.id) >= perk.maxStack) continue;
        _pools.push_back(&perk);
    }
}

std::vector<int32_t> PerkRewardFactory::GetRewardsByLevel(int32_t rewardLevel, int32_t quantity,
                                                          const std::vector<int32_t>& excepts) {
    RebuildPool();
    if (_pools.empty()) return {kFillerPerkId};
    const auto weightTable =
        detail::Require(Config::Loader::PerkRarityWeightConfig(), "perk rarity weight table");
    const auto& weights = detail::Lookup(*weightTable, rewardLevel).weights;
    const auto perks = detail::Require(Config::Loader::Passive::PerkConfig(), "perk table");
    // Looked up even if no slot ends up needing it, so a missing filler fails while both streams
    // are still untouched.
    const Record& filler = detail::Lookup(*perks, kFillerPerkId);

    auto& rarityRandom = _gameplayModeData.randomState.Get(RandomType::PerkRarity).value;
    auto& keyRandom = _gameplayModeData.randomState.Get(RandomType::PerkKey).value;
    std::vector<const Record*> chosen;
    for (int32_t i = 0; i < quantity; ++i) {
        auto rarity = static_cast<int32_t>(RandomFromWeightExtensions<Rarity>::GetRandomIndexFromListRate(
            std::span<const WeightElement<Rarity>>(weights), rarityRandom));
        std::vector<const Record*> candidates;
        while (true) {
            for (const Record* perk : _pools) {
                if (static_cast<int32_t>(perk->rarity) != rarity) continue;
                // Comparing pointers is enough because both lists point into the same table.
                if (std::find(chosen.begin(), chosen.end(), perk) != chosen.end()) continue;
                if (std::find(excepts.begin(), excepts.end(), perk->id) != excepts.end()) continue;
                candidates.push_back(perk);
            }
            // Another pass runs only with no candidates, so the list never mixes rarities. With
            // Epic drawn and only a Common perk left, the rarity drops step by step to Common.
            if (!candidates.empty() || rarity <= static_cast<int32_t>(Rarity::Common)) break;
            --rarity;
        }
        if (candidates.empty()) {
            chosen.push_back(&filler);
            continue;
        }
        chosen.push_back(CollectionUtility::TakeRandom(candidates, keyRandom, quantity).at(0));
    }
    std::vector<int32_t> ids;
    ids.reserve(chosen.size());
    for (const Record* perk : chosen) ids.push_back(perk->id);
    return ids;
}

}  // namespace Game::Factories
