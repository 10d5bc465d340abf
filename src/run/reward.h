#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/types/stat_type.h"
#include "config/values/resource.h"
#include "platform/enums/enum.h"
#include "platform/json/codec.h"
#include "platform/json/fields.h"
#include "run/entities/item_entity.h"
#include "run/entities/stat.h"

namespace Game {
struct BaseGameplayModeData;
}

namespace Game::Gameplay::Modes::Base::Rewards {

// What a stage event gives at the end of its day; the rewarding state also keeps the day's claimed
// total in one. The containers start empty and are filled by the events, never replaced.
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
        // Items with the hero's ItemReroll stat (floored) added to the rerolls.
        static SelectableReward RerollableItems(BaseGameplayModeData& runData, int32_t rewardLevel,
                                                int32_t amount, int32_t rerollTimes);
        // Perks with the hero's PerkReroll stat (floored) added to the rerolls.
        static SelectableReward RerollablePerks(BaseGameplayModeData& runData, int32_t rewardLevel,
                                                int32_t amount, int32_t rerollTimes);
        friend bool operator==(const SelectableReward&, const SelectableReward&) = default;
    };

    std::vector<SelectableReward> randomRewards;
    // The run's own items: in a saved run they are the inventory's entities.
    std::vector<std::shared_ptr<ItemEntity>> items;
    std::vector<int32_t> perks;
    std::vector<int32_t> curses;
    std::vector<int32_t> cursesToRemove;
    std::vector<Resource> currencies;
    // At most one per stat.
    std::map<StatType, Stat::Modifier> statModifiers;

    // A reward holding only random choices counts.
    bool HasReward() const {
        return !randomRewards.empty() || !items.empty() || !perks.empty() || !curses.empty() ||
               !cursesToRemove.empty() || !currencies.empty() || !statModifiers.empty();
    }
    // The same items (by entity) and the same everything else.
    friend bool operator==(const Reward&, const Reward&) = default;
};

ENUM_FLAGS(Reward::RewardType, None, Item, Perk, GainCurse, RemoveCurse)
RECORD_FIELDS(Reward::SelectableReward, FIELD(type), FIELD(rewardLevel), FIELD(amount), FIELD(skipRewardType),
              FIELD(rerollTimes))

}  // namespace Game::Gameplay::Modes::Base::Rewards

namespace platform::json {

// Every container in the order of the fields; the items in the run save's entity form, so they
// come back as the inventory's own entities. A missing container reads empty.
template <>
struct JsonTraits<Game::Gameplay::Modes::Base::Rewards::Reward> {
    static void Write(JsonWriter& w, const Game::Gameplay::Modes::Base::Rewards::Reward& r,
                      WriteContext& ctx);
    static void Read(const Json& j, Game::Gameplay::Modes::Base::Rewards::Reward& r, ReadContext& ctx);
};

}  // namespace platform::json
