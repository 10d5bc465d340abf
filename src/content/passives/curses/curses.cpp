/*
 * Turns curses into lowered stats, stronger enemies and losses at the start of a turn. The stat
 * curses share one pattern: a step computes a modifier from stack and strength and writes it under
 * the curse's key, and the same step runs on addition and on removal. The other two wait for the
 * holder's own turn start and act on the claws or the item pool.
 */
#include "content/passives/curses/curses.h"

#include "content/passives/logic_helpers.h"
#include "platform/console.h"
#include "platform/random/shared_random.h"
#include "run/entities/player_entity.h"
#include "run/entities/stat_manager.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/stat_operations.h"

namespace Game::Passives::Curses {

namespace Ops = Gameplay::Operations;
using Detail::IsOwnAddition;
using Detail::IsOwnEvent;
using Detail::OwnerIn;
using Detail::Triggered;

namespace {

// The key is what lets a later write replace this modifier instead of piling up beside it. No
// lifetime is set, so the curse itself has to keep the value up to date.
StatModifier Keyed(float value, StatModifierType type, const char* key) {
    return StatModifier(value, type, LifeTimeType::None, key);
}

// Each stack takes 0.3 of the base maximum: two stacks at strength 1 write -0.6. Returns false if
// no owner can be found for the context.
bool LowerMaxHealth(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength, const char* key,
                    const EventContext& context) {
    const EventContext copy = Triggered(context, OwnerIn(context, owner));
    if (!copy.Target) return false;
    return Ops::StatOperations::IncreaseMaxHealth(
        data, Keyed(static_cast<float>(stack) * -0.3f * strength, StatModifierType::BaseMultiplicative, key),
        copy);
}

bool AddOwnModifier(BaseGameplayModeData& data, Entity& owner, StatType stat, StatModifier modifier,
                    const EventContext& context) {
    const EventContext copy = Triggered(context, OwnerIn(context, owner));
    if (!copy.Target) return false;
    return Ops::StatOperations::TryAddModifier(data, stat, modifier, copy, true, 0);
}

bool Recalculate2000(BaseGameplayModeData& d, Entity& o, int32_t s, float k, const EventContext& c) {
    return LowerMaxHealth(d, o, s, k, Curse_2000::KEY, c);
}
// Same ratio as the curse above but under its own class's key, so the two are written as separate
// modifiers.
bool Recalculate2001(BaseGameplayModeData& d, Entity& o, int32_t s, float k, const EventContext& c) {
    return LowerMaxHealth(d, o, s, k, Curse_2001::KEY, c);
}
// The run's enemies grow: written straight into the table the run hands on to them.
bool Recalculate2002(BaseGameplayModeData& d, Entity&, int32_t s, float k, const EventContext&) {
    // Created on first use and kept afterwards, so values already written by others survive.
    if (!d.enemyAdditionalStats) d.enemyAdditionalStats = std::make_shared<StatManager>();
    return d.enemyAdditionalStats->TryAddStatModifier(
        StatType::MaxHealth,
        Keyed(0.2f * static_cast<float>(s) * k, StatModifierType::BaseMultiplicative, Curse_2002::KEY));
}
bool Recalculate2003(BaseGameplayModeData& d, Entity& o, int32_t s, float k, const EventContext& c) {
    return AddOwnModifier(
        d, o, StatType::HealAmplify,
        Keyed(-0.5f * static_cast<float>(s) * k, StatModifierType::BaseMultiplicative, Curse_2003::KEY), c);
}
// Additive, unlike the ratios above: two stacks at strength 1 take 10 places from the pool.
bool Recalculate2005(BaseGameplayModeData& d, Entity& o, int32_t s, float k, const EventContext& c) {
    return AddOwnModifier(
        d, o, StatType::ItemInPoolCapacity,
        Keyed(-5.0f * static_cast<float>(s) * k, StatModifierType::BaseAdditive, Curse_2005::KEY), c);
}
bool Recalculate2006(BaseGameplayModeData& d, Entity& o, int32_t s, float k, const EventContext& c) {
    return AddOwnModifier(
        d, o, StatType::CriticalChance,
        Keyed(-0.25f * static_cast<float>(s) * k, StatModifierType::BaseAdditive, Curse_2006::KEY), c);
}

}  // namespace

// Only the curse's own addition is a valid context. The step rewrites the modifier from the stack
// it is handed, so in Remove that must be the count still left: 0 writes a modifier of 0.
#define GAME_STAT_CURSE_BODY(Name, step)                                                           \
    bool Name::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) { \
        return IsOwnAddition(owner, context);                                                      \
    }                                                                                              \
    bool Name::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength, \
                         EventContext& context) {                                                  \
        return step(data, owner, stack, strength, context);                                        \
    }                                                                                              \
    void Name::Remove(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,    \
                      EventContext& context) {                                                     \
        step(data, owner, stack, strength, context);                                               \
    }

GAME_STAT_CURSE_BODY(Curse_2000, Recalculate2000)
GAME_STAT_CURSE_BODY(Curse_2001, Recalculate2001)
GAME_STAT_CURSE_BODY(Curse_2002, Recalculate2002)
GAME_STAT_CURSE_BODY(Curse_2003, Recalculate2003)
GAME_STAT_CURSE_BODY(Curse_2005, Recalculate2005)
GAME_STAT_CURSE_BODY(Curse_2006, Recalculate2006)

#undef GAME_STAT_CURSE_BODY

bool Curse_2004::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingTurn);
}
bool Curse_2004::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext&) {
    // A one in four chance per turn; neither stack nor strength changes it. The method returns
    // true even when the roll spares the claw.
    if (platform::SharedRandom::Value() < 0.25f) {
        platform::Console::Log("Lost 1 Claw");
        data.triggerScope->current().AppendAnimationClip(
            data.animationClipFactory().CreateLostGrabberTokens());
        if (data.player) data.player->ClawManager().DismissNextClaw();
    }
    return true;
}

bool Curse_2008::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingTurn);
}
bool Curse_2008::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                           EventContext& context) {
    // Two items per stack, scaled by strength and rounded down: one stack at 0.4 gives 0.8, hence
    // 0, and the curse then reports that it did nothing.
    const int32_t count = Detail::Floored(2.0f * static_cast<float>(stack) * strength);
    // The pool belongs to a battle, so without combat data there is nowhere to drop.
    if (count < 1 || !data.combatData) return false;
    Ops::ClawMachineOperations::DropItemToPool(data, Id(1011), 0, count,
                                               Triggered(context, OwnerIn(context, owner)));
    return true;
}

}  // namespace Game::Passives::Curses
