/*
 * Builds the choices whose rerolls grow with the hero's stats, and writes and reads a reward as
 * JSON. Both builders add a floored player stat to the rerolls they are given, through one helper
 * that yields 0 when there is nothing to read. Write and Read handle the same seven members; items
 * go through the entity list functions instead of the plain value ones, because they refer to
 * entities of the run.
 */
#include "run/reward.h"

#include <cmath>

#include "run/base_gameplay_mode.h"
#include "run/entities/entity_json.h"
#include "run/entities/saturating_cast.h"

namespace Game::Gameplay::Modes::Base::Rewards {
namespace {

// Without a player, or without the stat, the bonus is 0 and the given rerolls stand alone. A stat
// of 1.9 gives 1, so 2 given rerolls become 3; a stat of -0.5 floors to -1 and takes one away.
int32_t FlooredStat(BaseGameplayModeData& runData, StatType stat) {
    if (!runData.player) return 0;
    float value = 0;
    if (!runData.player->StatManager().TryGetStatValue(stat, value)) return 0;
    return SaturatingToInt32(std::floor(value));
}

}  // namespace

Reward::SelectableReward Reward::SelectableReward::RerollableItems(BaseGameplayModeData& runData,
                                                                   int32_t rewardLevel, int32_t amount,
                                                                   int32_t rerollTimes) {
    // The skip type equals the offered type here; NoReroll lets its caller choose another.
    return {RewardType::Item, rewardLevel, amount, RewardType::Item,
            rerollTimes + FlooredStat(runData, StatType::ItemReroll)};
}

Reward::SelectableReward Reward::SelectableReward::RerollablePerks(BaseGameplayModeData& runData,
                                                                   int32_t rewardLevel, int32_t amount,
                                                                   int32_t rerollTimes) {
    return {RewardType::Perk, rewardLevel, amount, RewardType::Perk,
            rerollTimes + FlooredStat(runData, StatType::PerkReroll)};
}

}  // namespace Game::Gameplay::Modes::Base::Rewards

namespace platform::json {

using Game::Gameplay::Modes::Base::Rewards::Reward;
using namespace Game::EntityRecords;

void JsonTraits<Reward>::Write(JsonWriter& w, const Reward& r, WriteContext& ctx) {
    w.BeginObject();
    w.Key("randomRewards");
    WriteValue(w, r.randomRewards, ctx);
    w.Key("items");
    WriteEntityList(w, r.items, ctx);
    w.Key("perks");
    WriteValue(w, r.perks, ctx);
    w.Key("curses");
    WriteValue(w, r.curses, ctx);
    w.Key("cursesToRemove");
    WriteValue(w, r.cursesToRemove, ctx);
    w.Key("currencies");
    WriteValue(w, r.currencies, ctx);
    w.Key("statModifiers");
    WriteValue(w, r.statModifiers, ctx);
    w.EndObject();
}

void JsonTraits<Reward>::Read(const Json& j, Reward& r, ReadContext& ctx) {
    ExpectObject(j, "Reward", ctx);
    ReadPlain(j, "randomRewards", "Reward", ctx, r.randomRewards);
    ReadMember(j, "items", "Reward", ctx, [&](const Json& v) { ReadEntityList(v, r.items, ctx); });
    ReadPlain(j, "perks", "Reward", ctx, r.perks);
    ReadPlain(j, "curses", "Reward", ctx, r.curses);
    ReadPlain(j, "cursesToRemove", "Reward", ctx, r.cursesToRemove);
    ReadPlain(j, "currencies", "Reward", ctx, r.currencies);
    ReadPlain(j, "statModifiers", "Reward", ctx, r.statModifiers);
    // These names must match the keys that Write emits, so a new container has to be added in
    // Write, in the reads above and in this list.
    CheckMembers(
        j, "Reward",
        {"randomRewards", "items", "perks", "curses", "cursesToRemove", "currencies", "statModifiers"}, ctx);
}

}  // namespace platform::json
