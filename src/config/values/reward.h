#pragma once

#include <cstdint>
#include <vector>

#include "config/values/resource.h"
#include "platform/enums/enum.h"
#include "platform/json/fields.h"

namespace Game::Gameplay::Modes::Base::Rewards {

// What a stage event gives at the end of its day. The lists start empty and are filled by the
// events; the run's items and stat modifiers are added by the stage-event rules, which own
// those types.
class Reward {
public:
    enum class RewardType : int32_t { None = 0, Item = 1, Perk = 2, GainCurse = 4, RemoveCurse = 8 };

    // One choice popup still to be drawn.
    struct SelectableReward {
        RewardType type = RewardType::None;
        int32_t rewardLevel = 0;
        int32_t amount = 0;
        RewardType skipRewardType = RewardType::None;
        int32_t rerollTimes = 0;

        SelectableReward() = default;
        SelectableReward(RewardType t, int32_t level, int32_t count, RewardType skip, int32_t rerolls)
            : type(t), rewardLevel(level), amount(count), skipRewardType(skip), rerollTimes(rerolls) {}

        static SelectableReward NoReroll(RewardType t, int32_t level, int32_t count, RewardType skip) {
            return {t, level, count, skip, 0};
        }
        friend bool operator==(const SelectableReward&, const SelectableReward&) = default;
    };

    std::vector<SelectableReward> randomRewards;
    std::vector<int32_t> perks;
    std::vector<int32_t> curses;
    std::vector<int32_t> cursesToRemove;
    std::vector<Resource> currencies;

    bool HasReward() const {
        return !randomRewards.empty() || !perks.empty() || !curses.empty() || !cursesToRemove.empty() ||
               !currencies.empty();
    }
};

ENUM_FLAGS(Reward::RewardType, None, Item, Perk, GainCurse, RemoveCurse)
RECORD_FIELDS(Reward::SelectableReward, FIELD(type), FIELD(rewardLevel), FIELD(amount), FIELD(skipRewardType),
              FIELD(rerollTimes))
// The save form, in the order of the fields; the items and stat modifiers of the stage-event
// rules are theirs to add.
RECORD_FIELDS(Reward, FIELD(randomRewards), FIELD(perks), FIELD(curses), FIELD(cursesToRemove),
              FIELD(currencies))

}  // namespace Game::Gameplay::Modes::Base::Rewards
