/*
 * Offers curse ids by filtering the curse table down to what the hero can still take and drawing
 * from the rest. Ids the caller excludes, curses without a logic and curses already at their
 * maximum stack drop out before the draw. The filler id makes up any shortfall.
 */
#include "run/factories/curse_reward_factory.h"

#include <algorithm>

#include "config/tables/battle/passive_config.h"
#include "core/utilities/collection_utility.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/passive_manager.h"
#include "run/factories/reward_pools.h"

namespace Game::Factories {

CurseRewardFactory::CurseRewardFactory(BaseGameplayModeData& gameplayModeData)
    : _gameplayModeData(gameplayModeData) {}

std::vector<int32_t> CurseRewardFactory::GetRewardsByLevel(int32_t, int32_t quantity,
                                                           const std::vector<int32_t>& excepts) {
    if (!_gameplayModeData.player)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The run has no player");
    const auto curses = detail::Require(Config::Loader::Passive::CurseConfig(), "curse table");
    const auto& hero = *_gameplayModeData.player;
    std::vector<int32_t> candidates;
    for (const auto& [key, curse] : curses->Records()) {
        // The filler is kept out of the draw and appears only as padding, which `excepts` does not
        // prevent.
        if (curse.id == kFillerCurseId) continue;
        if (!detail::HasPassiveLogic(curse.logic)) continue;
        if (std::find(excepts.begin(), excepts.end(), curse.id) != excepts.end()) continue;
        // A maximum of 0 or less is no maximum.
        if (curse.maxStack > 0 && hero.PassiveManager().GetPassiveStack(curse.id) >= curse.maxStack) continue;
        candidates.push_back(curse.id);
    }
    // Returns before the draw, so the CurseKey stream does not move; the result is a single filler
    // id.
    if (candidates.empty()) return {kFillerCurseId};
    auto ids = Quendar::Core::CollectionUtility::TakeRandom(
        candidates, _gameplayModeData.randomState.Get(RandomType::CurseKey).value, quantity);
    // A negative quantity is clamped to 0, since the cast to size_t would otherwise wrap to a huge
    // size. If two ids come back for a quantity of 3, the loop below appends one 2000.
    if (static_cast<int32_t>(ids.size()) > quantity) ids.resize(static_cast<size_t>(std::max(quantity, 0)));
    while (static_cast<int32_t>(ids.size()) < quantity) ids.push_back(kFillerCurseId);
    return ids;
}

}  // namespace Game::Factories
