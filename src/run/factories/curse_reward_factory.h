#pragma once

#include <cstdint>
#include <vector>

#include "config/records/i_reward_factory.h"

namespace Game {
struct BaseGameplayModeData;
}

namespace Game::Factories {

// Curse offers, drawn from the run's CurseKey stream. The reward level plays no part.
class CurseRewardFactory final : public Config::IRewardFactory<int32_t> {
public:
    static constexpr int32_t kFillerCurseId = 2000;
    using IRewardFactory<int32_t>::GetRewardsByLevel;

    explicit CurseRewardFactory(BaseGameplayModeData& gameplayModeData);

    // Up to `quantity` distinct curses, filled up with the filler curse.
    std::vector<int32_t> GetRewardsByLevel(int32_t rewardLevel, int32_t quantity,
                                           const std::vector<int32_t>& excepts) override;

private:
    BaseGameplayModeData& _gameplayModeData;
};

}  // namespace Game::Factories
