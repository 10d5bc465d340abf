#pragma once

#include <cstdint>
#include <vector>

#include "config/records/i_reward_factory.h"
#include "config/tables/battle/passive_config.h"

namespace Game {
struct BaseGameplayModeData;
}

namespace Game::Factories {

// Perk offers for the hero. The pool follows the hero: it is rebuilt at every request from the
// perks sharing a category with the hero, not yet at their maximum stack. Perks never repeat
// within a request; when the drawn rarity has none left the rarity is lowered, down to Common,
// and then the filler perk is offered.
class PerkRewardFactory final : public Config::IRewardFactory<int32_t> {
public:
    static constexpr int32_t kFillerPerkId = 1000;
    using IRewardFactory<int32_t>::GetRewardsByLevel;

    explicit PerkRewardFactory(BaseGameplayModeData& gameplayModeData);

    // [1000] alone when no perk is eligible. A missing reward level or filler perk logs the
    // indexer's line and is a key-not-found error before any draw.
    std::vector<int32_t> GetRewardsByLevel(int32_t rewardLevel, int32_t quantity,
                                           const std::vector<int32_t>& excepts) override;

    const std::vector<const Config::PassiveRecord*>& Pool() const noexcept { return _pools; }

private:
    void RebuildPool();

    BaseGameplayModeData& _gameplayModeData;
    std::vector<const Config::PassiveRecord*> _pools;
};

}  // namespace Game::Factories
