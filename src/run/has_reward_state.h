#pragma once

#include "run/reward.h"

namespace Game {

struct BaseGameplayModeData;

// An event that grants a reward; it fills its day's record from this itself.
class IHasRewardState {
public:
    virtual ~IHasRewardState() = default;
    virtual Gameplay::Modes::Base::Rewards::Reward GetReward(BaseGameplayModeData& runData) = 0;
};

}  // namespace Game
