#pragma once

#include <cstdint>
#include <vector>

namespace Game::Config {

// Rewards of a reward level drawn from the tables. An implementation that overrides the
// three-argument form brings the two-argument one back into scope with
// `using IRewardFactory<T>::GetRewardsByLevel;`.
template <class T>
class IRewardFactory {
public:
    virtual ~IRewardFactory() = default;

    // As the three-argument form with nothing excluded.
    virtual std::vector<T> GetRewardsByLevel(int32_t rewardLevel, int32_t quantity) {
        return GetRewardsByLevel(rewardLevel, quantity, std::vector<T>{});
    }
    // `quantity` rewards of the level, none of them in `excepts`.
    virtual std::vector<T> GetRewardsByLevel(int32_t rewardLevel, int32_t quantity,
                                             const std::vector<T>& excepts) = 0;
};

}  // namespace Game::Config
