/*
 * Every Execute here takes the same path: stop unless IsReady passes, settle who is affected,
 * compute an amount from live stats, and hand it to UpdateStat or an Operations call. Items with a
 * TARGET_TYPE loop over FindTargets, while the others act on data.player or context.Source.
 * Amounts are changes to add, except in item 1044, which sets a final value. The items keep
 * nothing between uses, so what matters is the order of reads and writes inside one Execute.
 */
#include "claw_machine/items/block_heal_items.h"

#include <algorithm>

#include "claw_machine/items/item_data.h"
#include "claw_machine/items/item_shapes.h"
#include "platform/console.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/item_entity.h"
#include "run/operations/heal_operations.h"
#include "run/operations/passive_operations.h"
#include "run/operations/stat_operations.h"

namespace Game::ClawMachine {

namespace Ops = Game::Gameplay::Operations;
namespace Data = GConst::ItemData;

namespace {

// The amount is added to the Block already there, so callers pass a difference and not the wanted
// total.
void AddBlock(BaseGameplayModeData& data, const EventContext& context, const std::shared_ptr<Entity>& target,
              float amount) {
    UpdateStat(data, context, target, StatType::Block, amount, true);
}

void Heal(BaseGameplayModeData& data, const EventContext& context, const std::shared_ptr<Entity>& target,
          float amount) {
    // Work on a copy, so the caller's context keeps its own Target while a loop moves from one
    // target to the next.
    EventContext targetContext = context;
    targetContext.Target = target;
    Ops::HealOperations::Execute(data, amount, targetContext);
}

// Reads both stats at the moment of the call, so the result changes once CurrentHealth has been
// updated.
float Missing(const std::shared_ptr<Entity>& entity) {
    return StatOf(entity, StatType::MaxHealth) - StatOf(entity, StatType::CurrentHealth);
}

float GrabCount(const BaseGameplayModeData& data) {
    return static_cast<float>(GrabbedItemCount(data));
}

}  // namespace

void Item_1109::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    // The base depends only on the rank, but Defense is read per target: with Defense 5, a base of
    // 1.6 gives 8 Block.
    const float base = Data::Item1109::GetBaseDEFAt(UsedRank(context));
    for (const auto& target : targets)
        AddBlock(data, context, target, base * StatOf(target, StatType::Defense));
}

void Item_1107::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    // With nothing grabbed the base is 0, and AddBlock still runs with an amount of 0.
    const float base = Data::Item1107::GetBaseDEFAt(UsedRank(context)) * GrabCount(data);
    for (const auto& target : targets)
        AddBlock(data, context, target, base * StatOf(target, StatType::Defense));
}

void Item_1019::Execute(BaseGameplayModeData& data, EventContext& context) {
    // There is no target search here to come back empty, so a missing player has to be caught
    // before Defense is read.
    if (!IsReady(context) || !data.player) return;
    const std::shared_ptr<Entity> player = data.player;
    AddBlock(data, context, player,
             Data::Item1019::GetBaseDEFAt(UsedRank(context)) * StatOf(player, StatType::Defense));
}

void Item_1033::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const std::shared_ptr<Entity> player = data.player;
    // Defense and stacks both come from the player, so one amount serves all targets. No stacks
    // means 0; a base of 0.3 with Defense 5 and 4 stacks gives 6.
    const float amount = Data::Item1033::GetBaseDEFAt(UsedRank(context)) * StatOf(player, StatType::Defense) *
                         static_cast<float>(StacksOf(player, Data::Item1033::PassiveId));
    for (const auto& target : targets) AddBlock(data, context, target, amount);
}

void Item_1106::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    // AddBlock adds to what is there, so one is taken off the multiplier: tripling 10 Block adds
    // 10 x 2 and ends at 30.
    const auto extra = static_cast<float>(Data::Item1106::GetStatMultiplyAt(UsedRank(context)) - 1);
    for (const auto& target : targets)
        AddBlock(data, context, target, StatOf(target, StatType::Block) * extra);
}

void Item_1120::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const auto multiply = static_cast<float>(Data::Item1120::GetPassiveMultiplyAt(UsedRank(context)));
    // At 60 of 100 health, a multiplier of 2 gives 40 x 2 = 80 Block. At full health the amount is
    // 0.
    for (const auto& target : targets) AddBlock(data, context, target, Missing(target) * multiply);
}

void Item_1062::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    // Two searches are needed: this one finds whose Block is counted, the later one finds who
    // receives it. Each reports its own error when empty.
    const Targets enemies = FindTargets(data, context, TargetType::AllEnemies);
    if (enemies.empty()) {
        platform::Console::Error("No target found");
        return;
    }
    float sum = 0;
    // Enemy Block is only read, so the enemies keep theirs.
    for (const auto& enemy : enemies) sum += StatOf(enemy, StatType::Block);
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) {
        platform::Console::Error("No buff target found");
        return;
    }
    // Only rank 1 doubles; any other rank gets the plain sum. Enemies with 5 and 7 Block give 12,
    // or 24 at rank 1.
    const float amount = UsedRank(context) == 1 ? 2 * sum : sum;
    for (const auto& target : targets) AddBlock(data, context, target, amount);
}

void Item_1115::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const int32_t rank = UsedRank(context);
    const float convert = Data::Item1115::GetHealthPercentConvertAt(rank);
    const float ratio = Data::Item1115::GetRatioAt(rank);
    for (const auto& target : targets) {
        // Read once before the loss, because both the health taken and the Block given are shares
        // of this starting value.
        const float health = StatOf(target, StatType::CurrentHealth);
        UpdateStat(data, context, target, StatType::CurrentHealth, -(convert * health), true);
        // Dividing by the ratio means a smaller ratio yields more Block: 10 health lost at a ratio
        // of 0.5 gives 20 Block.
        AddBlock(data, context, target, convert * health / ratio);
    }
}

void Item_1045::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const auto multiply = static_cast<float>(Data::Item1045::GetBlockMultiplyAt(UsedRank(context)));
    for (const auto& target : targets) {
        const float max = StatOf(target, StatType::MaxHealth);
        const float health = StatOf(target, StatType::CurrentHealth);
        // The max > 0 test keeps the division valid. The change is the missing health minus the
        // current health: at 30 of 100 it is 70 - 30 = 40, ending at 70. At 70 of 100 it is -40,
        // so the swap can also cost health.
        if (max > 0 && health / max < Data::Item1045::HealthRequire)
            UpdateStat(data, context, target, StatType::CurrentHealth, (max - health) - health, true);
        // CurrentHealth is read again on purpose, since the local health is stale after a swap.
        // From 30 of 100 the swap leaves 30 missing, so a multiplier of 2 gives 60 Block.
        AddBlock(data, context, target, (max - StatOf(target, StatType::CurrentHealth)) * multiply);
    }
}

void Item_1003::Execute(BaseGameplayModeData& data, EventContext& context) {
    // Without combatData the item does nothing, so it cannot heal outside a battle.
    if (!IsReady(context) || !data.combatData) return;
    // The heal goes to context.Source, but the HealAmplify comes from data.player.
    Heal(data, context, context.Source,
         Data::Item1003::GetBaseHAAt(UsedRank(context)) * GrabCount(data) *
             StatOf(data.player, StatType::HealAmplify));
}

void Item_1086::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const std::shared_ptr<Entity> player = data.player;
    // Grab count and stacks multiply each other, so either being 0 makes the heal 0. A base of 0.6
    // with 2 grabbed and 2 stacks heals 2.4.
    Heal(data, context, context.Source,
         Data::Item1086::GetBaseHAAt(UsedRank(context)) * GrabCount(data) *
             StatOf(player, StatType::HealAmplify) *
             static_cast<float>(StacksOf(player, Data::Item1086::PassiveId)));
}

void Item_1022::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    // Here HealAmplify is read from the one being healed, context.Source, and not from
    // data.player.
    Heal(data, context, context.Source,
         Data::Item1022::GetBaseHAAt(UsedRank(context)) * StatOf(context.Source, StatType::HealAmplify));
}

void Item_1040::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context) || !data.combatData) return;
    const std::shared_ptr<Entity> player = data.player;
    const float max = StatOf(player, StatType::MaxHealth);
    if (max <= 0) return;  // no health to miss a percent of
    // The missing share of health, counted in units of AdditionalPercent. It is not rounded, so a
    // partial unit heals in proportion.
    const float percents =
        (max - StatOf(player, StatType::CurrentHealth)) / max / Data::Item1040::AdditionalPercent;
    Heal(data, context, context.Source,
         percents * (Data::Item1040::GetBaseHAAt(UsedRank(context)) * StatOf(player, StatType::HealAmplify)));
}

void Item_1054::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const float base = Data::Item1054::GetBaseHAAt(UsedRank(context));
    for (const auto& target : targets) {
        const float amount = base * StatOf(target, StatType::HealAmplify) *
                             static_cast<float>(StacksOf(target, Data::Item1054::PassiveId));
        // This goes through UpdateStat and not Heal, so the cap is applied here: at 99 of 100
        // health, any larger amount becomes 1.
        UpdateStat(data, context, target, StatType::CurrentHealth, std::min(amount, Missing(target)), true);
    }
}

void Item_1095::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const float base = Data::Item1095::GetBaseHAAt(UsedRank(context));
    for (const auto& target : targets) {
        const int32_t poison = StacksOf(target, Data::Item1095::PassiveId);
        // Curing and healing exclude each other: a single stack is enough to skip the heal.
        if (poison < 1) {
            Heal(data, context, target, base * StatOf(target, StatType::HealAmplify));
            continue;
        }
        EventContext targetContext = context;
        targetContext.Target = target;
        // Passing the full stack count clears the passive in one call.
        Ops::PassiveOperations::Remove(data, PassiveType::Debuff, Data::Item1095::PassiveId, poison,
                                       targetContext);
    }
}

void Item_1044::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) {
        platform::Console::Error("No target found");
        return;
    }
    // Taken once from the user, before any target's health is changed.
    const float ratio = HealthRatio(context.Source);
    for (const auto& target : targets) {
        EventContext targetContext = context;
        targetContext.Target = target;
        // Set writes a final value, so the target's health can rise or fall: a ratio of 0.25 puts
        // a target with 1000 maximum health at 250, whatever it had before.
        Ops::StatOperations::Set(data, StatType::CurrentHealth, ratio * StatOf(target, StatType::MaxHealth),
                                 targetContext);
    }
}

}  // namespace Game::ClawMachine
