/*
 * Changes an entity's stats and records each change twice: as a ChangingStat context queued on the
 * trigger scope and as a stat clip in the current scope. Methods that need a difference read the
 * stat before touching the StatManager, because the old value is gone afterwards. Reset ends in
 * Set, and IncreaseMaxHealth is built from TryAddModifier and Set, so the records of those two
 * come from the calls inside them.
 */
#include "run/operations/stat_operations.h"

#include "run/combat_model/animation_clip.h"
#include "run/operations/operation_helpers.h"

namespace Game::Gameplay::Operations {
namespace {

void QueueChangingStat(BaseGameplayModeData& data, const EventContext& context, StatType type,
                       const StatModifier& modifier) {
    // The event is a separate object, so the caller's context keeps its own type and can still be
    // tested or passed on after this call.
    EventContext changing = Detail::WithType(context, EventType::ChangingStat);
    changing.StatModifier = std::make_pair(type, modifier);
    data.triggerScope->scopeContexts.Enqueue(changing);
}

// The stat clips are not waited for: the sequence runs on while the number changes.
void JoinForgotten(BaseGameplayModeData& data, const AnimationClipPtr& clip) {
    data.triggerScope->current().JoinAnimationClip(AnimationClipExtension::Forget(clip));
}

}  // namespace

void StatOperations::Update(BaseGameplayModeData& data, StatType type, float amount,
                            const EventContext& context, bool playAnimation) {
    Entity& target = Detail::TargetOf(context);
    // Queued before the stat is touched and with the raw amount. With a request modifier that
    // halves, asking for 6 on a stat of 10 queues 6, while UpdateStat returns 3 and the clip goes
    // from 10 by 3.
    QueueChangingStat(data, context, type,
                      StatModifier(amount, StatModifierType::BaseAdditive, LifeTimeType::None, ""));
    StatManager& stats = target.StatManager();
    const float initial = stats.GetStatValue(type);
    const float applied = stats.UpdateStat({type, amount, context});
    // The sign test uses the applied amount, and 0 counts as adding.
    auto clip = data.animationClipFactory().CreateAddStatClip(target.guid, type, applied, initial,
                                                              applied >= 0, context, playAnimation);
    // Marks the clip itself, so both branches below place a forgotten clip.
    AnimationClipExtension::Forget(clip);
    // An enemy's intent shows each of its changes as a step of its own.
    if (context.EventType == EventType::EnemyIntentTriggering)
        data.triggerScope->current().AppendAnimationClip(clip);
    else
        data.triggerScope->current().JoinAnimationClip(clip);
}

bool StatOperations::TryAddModifier(BaseGameplayModeData& data, StatType type, const StatModifier& modifier,
                                    const EventContext& context, bool playAnimation, float delay) {
    Entity& target = Detail::TargetOf(context);
    StatManager& stats = target.StatManager();
    const float initial = stats.GetStatValue(type);
    // Here the stat changes before the event is queued, the reverse of Update: only the manager
    // knows whether the modifier is refused, and a refusal must leave no record.
    if (!stats.TryAddStatModifier(type, modifier)) return false;
    QueueChangingStat(data, context, type, modifier);
    // Measured rather than taken from the modifier, since the new one may replace another with the
    // same key. On a base of 10, replacing +5 with +2 gives 12 - 15 = -3 for the clip, while the
    // event carries the +2.
    const float change = stats.GetStatValue(type) - initial;
    auto clip = data.animationClipFactory().CreateAddStatClip(target.guid, type, change, initial, change >= 0,
                                                              context, playAnimation);
    clip->delay = delay;
    JoinForgotten(data, clip);
    return true;
}

void StatOperations::RemoveModifier(BaseGameplayModeData& data, StatType type, const std::string& key,
                                    const EventContext& context, bool playAnimation) {
    Entity& target = Detail::TargetOf(context);
    StatManager& stats = target.StatManager();
    const float initial = stats.GetStatValue(type);
    stats.RemoveStatModifier(type, key);
    // The key alone does not tell what the modifier was worth, so its effect is measured: dropping
    // a +2 from 12 gives -2, and an unknown key gives 0. The event then describes the removal as
    // an additive change of that size.
    const float change = stats.GetStatValue(type) - initial;
    QueueChangingStat(data, context, type,
                      StatModifier(change, StatModifierType::BaseAdditive, LifeTimeType::None, ""));
    JoinForgotten(data, data.animationClipFactory().CreateAddStatClip(target.guid, type, change, initial,
                                                                      change >= 0, context, playAnimation));
}

void StatOperations::Set(BaseGameplayModeData& data, StatType type, float newValue,
                         const EventContext& context) {
    Entity& target = Detail::TargetOf(context);
    QueueChangingStat(data, context, type,
                      StatModifier(newValue, StatModifierType::Set, LifeTimeType::None, ""));
    target.StatManager().SetStat({type, newValue, context});
    JoinForgotten(data, data.animationClipFactory().CreateSetStatClip(target.guid, type, newValue, context));
}

void StatOperations::Reset(BaseGameplayModeData& data, StatType type, float newValue,
                           const EventContext& context) {
    // The modifiers must go before Set runs, otherwise dropping them would change the value just
    // set. Dropping them queues no event here; the Set that follows records the whole reset.
    Detail::TargetOf(context).StatManager().RemoveAllStatModifiers(type);
    Set(data, type, newValue, context);
}

bool StatOperations::IncreaseMaxHealth(BaseGameplayModeData& data, const StatModifier& modifier,
                                       const EventContext& context) {
    StatManager& stats = Detail::TargetOf(context).StatManager();
    // Both values are read before the modifier goes in, because the ratio needs the old maximum.
    // From 50 of 100, a +20 gives 50 / 100 * 120 = 60.
    const float current = stats.GetStatValue(StatType::CurrentHealth);
    const float maximum = stats.GetStatValue(StatType::MaxHealth);
    const bool ok = TryAddModifier(data, StatType::MaxHealth, modifier, context, true, 0);
    if (ok) {
        const float newMaximum = stats.GetStatValue(StatType::MaxHealth);
        // Without a maximum there is no ratio to keep (and dividing would save NaN health).
        const float health = maximum > 0 ? current / maximum * newMaximum : newMaximum;
        // Success therefore leaves two events and two clips, first for MaxHealth and then for
        // CurrentHealth, whose event holds the new health itself and not a difference.
        Set(data, StatType::CurrentHealth, health, context);
    }
    return ok;
}

}  // namespace Game::Gameplay::Operations
