/*
 * Shared steps from which item logics build their effects: find living targets, work out a
 * strength, build one damage record and one context per target, and hand these to the attack,
 * passive or stat operations. Most steps copy the usage context before naming a target in it, so a
 * logic can run several of them in a row from the same starting point. The small readers return 0
 * for a missing entity, item or battle, which lets callers use them without checks of their own.
 */
#include "claw_machine/items/item_shapes.h"

#include "claw_machine/items/tuning_rank.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/item_entity.h"
#include "run/entities/passive_manager.h"
#include "run/operations/attack_operations.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/passive_operations.h"
#include "run/operations/stat_operations.h"

namespace Game::ClawMachine {

namespace Ops = Game::Gameplay::Operations;

Targets FindTargets(const BaseGameplayModeData& data, const EventContext& context, TargetType targetType) {
    // The next line reads type and slot through Source, so a context without one has to stop here.
    if (!context.Source) return {};
    return FindTarget::FindAliveTarget(data, context.Source->type, context.Source->index, targetType);
}

float StatOf(const std::shared_ptr<Entity>& entity, StatType stat) {
    return entity ? entity->StatManager().GetStatValue(stat) : 0.0f;
}

float StatOf(const std::shared_ptr<ItemEntity>& item, StatType stat) {
    return item ? item->StatManager().GetStatValue(stat) : 0.0f;
}

int32_t StacksOf(const std::shared_ptr<Entity>& entity, int32_t passiveId) {
    return entity ? entity->PassiveManager().GetPassiveStack(passiveId) : 0;
}

float HealthRatio(const std::shared_ptr<Entity>& entity) {
    const float max = StatOf(entity, StatType::MaxHealth);
    // A null entity also ends up here with a maximum of 0, so one check covers both the missing
    // entity and the division by zero. With 30 of 120 health the result is 0.25.
    return max > 0 ? StatOf(entity, StatType::CurrentHealth) / max : 0.0f;
}

AttackRecords BuildAttack(const EventContext& context, const Targets& targets, TargetType targetType,
                          DamageType damageType, const StrengthOf& strength, const OnRecord& onRecord) {
    AttackRecords records;
    // Reserving up front also keeps the references given to onRecord in place while later targets
    // are added.
    records.damages.reserve(targets.size());
    records.contexts.reserve(targets.size());
    for (const auto& target : targets) {
        // The strength is asked for before this target's onRecord but after those of earlier
        // targets, so effects laid on the first target can already change the strength for the
        // second.
        Damage damage{context.Source, context.Item,        target, strength(target), targetType,
                      damageType,     DamageSource::Attack};
        EventContext targetContext = context;
        targetContext.Target = target;
        // The context takes its copy first, because the record is moved away on the next line.
        targetContext.Damage = damage;
        records.damages.push_back(std::move(damage));
        records.contexts.push_back(std::move(targetContext));
        // Called with the stored context, so what the callback changes there is what Hit later
        // passes on. The record in damages is a separate copy and stays as it was.
        if (onRecord) onRecord(target, records.contexts.back());
    }
    return records;
}

void Hit(BaseGameplayModeData& data, AttackRecords& records, int32_t times) {
    if (records.empty()) return;
    // Zero or negative times does nothing. All passes use the same records and contexts, and
    // nothing here resets them in between.
    for (int32_t i = 0; i < times; ++i)
        Ops::AttackOperations::TryMultipleExecute(data, records.damages, records.contexts);
}

float StrengthFormula(const EventContext& context, float base) {
    const float conversion = StatOf(context.Item, StatType::AttackConversionRate);
    const float attack = StatOf(context.Source, StatType::Attack);
    // Example: base 1.5, conversion 0.3 and Attack 10 give (1.5 + 0.3) x 10 = 18. Without an item
    // only the base counts; without a source the result is 0.
    return (base + conversion) * attack;
}

Targets CommonAttack(BaseGameplayModeData& data, const EventContext& context, TargetType targetType,
                     DamageType damageType, float base, int32_t times) {
    Targets targets = FindTargets(data, context, targetType);
    if (targets.empty()) return targets;
    // Read once, before the first hit, and captured by value. With several times, a change of
    // Attack caused by an earlier hit does not alter the later ones.
    const float strength = StrengthFormula(context, base);
    AttackRecords records =
        BuildAttack(context, targets, targetType, damageType, [strength](const auto&) { return strength; });
    Hit(data, records, times);
    // These are the targets that were alive before the hit, so some of them may be dead by now.
    return targets;
}

void Grant(BaseGameplayModeData& data, const EventContext& context, const std::shared_ptr<Entity>& target,
           PassiveType type, int32_t passiveId, int32_t stacks, std::string_view key) {
    // Works on a copy, so the caller's context keeps its own Target.
    EventContext targetContext = context;
    targetContext.Target = target;
    GrantOn(data, targetContext, type, passiveId, stacks, key);
}

void GrantEach(BaseGameplayModeData& data, const EventContext& context, const Targets& targets,
               PassiveType type, int32_t passiveId, int32_t stacks, std::string_view key) {
    for (const auto& target : targets) Grant(data, context, target, type, passiveId, stacks, key);
}

void GrantOn(BaseGameplayModeData& data, EventContext& targetContext, PassiveType type, int32_t passiveId,
             int32_t stacks, std::string_view key) {
    // Takes the context by reference without copying it, unlike Grant, so the target it names must
    // be set beforehand.
    AddingPassiveRequest request(type, passiveId, stacks, std::string(key));
    Ops::PassiveOperations::Add(data, request, targetContext);
}

void SelfHarm(BaseGameplayModeData& data, const EventContext& context, DamageType damageType,
              bool itemIsAttacker,
              const std::function<float(const std::shared_ptr<Entity>& user)>& strength) {
    const Targets users = FindTargets(data, context, TargetType::Self);
    // Only a living user is found, so one who has died earlier in the same use takes no further
    // harm.
    if (users.empty()) return;
    AttackRecords records;
    for (const auto& user : users) {
        Damage damage{user,
                      itemIsAttacker ? std::static_pointer_cast<Entity>(context.Item) : nullptr,
                      user,
                      strength(user),
                      TargetType::Self,
                      damageType,
                      DamageSource::Attack};
        EventContext userContext = context;
        userContext.Target = user;
        userContext.Damage = damage;
        // Same order as in BuildAttack: the context has its copy before the record is moved.
        records.damages.push_back(std::move(damage));
        records.contexts.push_back(std::move(userContext));
    }
    Hit(data, records);
}

void UpdateStat(BaseGameplayModeData& data, const EventContext& context,
                const std::shared_ptr<Entity>& target, StatType stat, float amount, bool playAnimation) {
    EventContext targetContext = context;
    targetContext.Target = target;
    Ops::StatOperations::Update(data, stat, amount, targetContext, playAnimation);
}

bool IsOnlyOneItemUsedThisGrab(BaseGameplayModeData& data) {
    if (!data.combatData) return false;
    return Ops::ClawMachineOperations::IsOnlyOneItemUsedThisGrab(data);
}

int32_t GrabbedItemCount(const BaseGameplayModeData& data) {
    return data.combatData ? static_cast<int32_t>(data.combatData->grabbedItemsOfCurrentToken.size()) : 0;
}

int32_t SwordCountInHand(const BaseGameplayModeData& data) {
    if (!data.combatData) return 0;
    int32_t count = 0;
    for (const auto& item : data.combatData->hand) {
        // Empty hand entries and items without temporary data are passed over. An item that has
        // already left the hand is not counted, even if it belongs to the current grab.
        if (item && item->temporaryData &&
            platform::EnumHasFlag(item->temporaryData->tags, ItemEntityTag::Sword))
            ++count;
    }
    return count;
}

int32_t UsedRank(const EventContext& context) {
    return context.Item ? TuningRank(*context.Item) : 0;
}

}  // namespace Game::ClawMachine
