/*
 * Declares the passives that equipment grants, each found by its KEY and driven in two steps:
 * IsValidContext picks the events that matter, TryInvoke applies the effect. The base class sets
 * how often a skill may act: OncePerAddition once for each gain of stacks, LimitedTo a fixed
 * number of times, and IPassiveLogic used directly names no limit here. PredictiveSkill carries
 * the plain stat bonuses as data and can also fill a stat table outside a run. SynergySkill shares
 * the event test of skills that derive one stat from another, while its subclasses do the
 * calculation.
 */
#pragma once

#include <cstdint>
#include <span>

#include "config/types/currency_type.h"
#include "content/passives/once_per_addition.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/entity.h"
#include "run/entities/event_context.h"
#include "run/entities/passive.h"
#include "run/entities/stat_manager.h"
#include "run/services/ports/predictive_stat_logic.h"

// The passives the hero's equipment brings into a run. Stateless shared instances: what they
// change lives in the run model.
namespace Game::Passives::EquipmentSkills {

// One stat a stat-bonus skill raises, by its per-copy percentage.
struct SkillStat {
    // The unit depends on the stat: for attack 0.1 means 10 % more, while for critical chance 0.03
    // means 3 points.
    StatType type;
    float percentage;
};

// A plain stat bonus, once per addition, that can also be shown before a run: in battle each
// trigger adds its bonus on top of what its key already holds; before a run each equipped copy
// adds its percentage to the stand-alone table.
class PredictiveSkill : public OncePerAddition, public IPredictiveStatLogic {
public:
    // Shared by the subclasses, which override neither this nor TryInvoke: a new plain bonus needs
    // only its constants and a constructor.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    // Adds onto the value already under the key, so a second addition of stacks builds on the
    // first. That is why the once-per-addition limit matters: a repeated trigger for the same
    // addition would count the bonus twice.
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
    // Receives a stat table and nothing else, with no owner, stack or strength, so the percentages
    // are all it can work from. It is called per equipped copy: two copies of a 10 % skill give
    // 0.1 + 0.1 = 0.2.
    void PredictStatUpdate(StatManager& statManager) override;

protected:
    // Whether the percentage is multiplied by stack and strength or used as it stands. At stack 2
    // and strength 1, a 0.1 bonus becomes 0.2 in the first case and stays 0.1 in the second.
    enum class Scaling { ByStackAndStrength, Fixed };
    // A skill may write several stats but TryInvoke returns a single bool, so each skill fixes at
    // construction whether that bool follows the last write or is always true.
    enum class Result { LastWrite, Always };
    // Protected, because the base has no key or stats of its own; only a concrete skill can supply
    // them.
    PredictiveSkill(const char* key, std::span<const SkillStat> stats, Scaling scaling, Result result)
        : key_(key), stats_(stats), scaling_(scaling), result_(result) {}

private:
    // Not owned and not copied. It must point to text that outlives the instance, as the KEY
    // literals do.
    const char* key_;
    // A view, not a copy: the array behind it needs static storage, since one local to a
    // constructor would be gone by the first trigger.
    std::span<const SkillStat> stats_;
    Scaling scaling_;
    Result result_;
};
// +10 % attack.
class EquipmentSkill_3001 final : public PredictiveSkill {
public:
    // Must be unique among the skills. It serves for the binding and for the stored modifier, so
    // two skills with one key would add onto each other's value.
    static constexpr const char* KEY = "equipment_skill_3001";
    static constexpr float MODIFIER_PERCENTAGE = 0.1f;
    static constexpr StatType STAT_TYPE = StatType::Attack;
    EquipmentSkill_3001();
};

// +10 % maximum health.
class EquipmentSkill_3002 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3002";
    // Shares its stat with 3036 at 5 % and 3055 at 40 %. The three have separate keys, so changing
    // one leaves the others' modifiers alone.
    static constexpr float MODIFIER_PERCENTAGE = 0.1f;
    static constexpr StatType STAT_TYPE = StatType::MaxHealth;
    EquipmentSkill_3002();
};

// +10 % defense.
class EquipmentSkill_3003 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3003";
    static constexpr float MODIFIER_PERCENTAGE = 0.1f;
    static constexpr StatType STAT_TYPE = StatType::Defense;
    EquipmentSkill_3003();
};

// +10 % heal amplify.
class EquipmentSkill_3004 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3004";
    static constexpr float MODIFIER_PERCENTAGE = 0.1f;
    // Heal amplify is also the source stat of 3027, so this bonus makes that synergy recalculate.
    static constexpr StatType STAT_TYPE = StatType::HealAmplify;
    EquipmentSkill_3004();
};

// +10 % attack and heal amplify, whatever the stack and strength.
class EquipmentSkill_3005 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3005";
    // The two percentages are separate constants although equal, so either stat can be tuned
    // alone. The suffix ties each percentage to the stat type with the same number.
    static constexpr float STAT_PERCENTAGE_1 = 0.1f;
    static constexpr StatType STAT_TYPE_1 = StatType::Attack;
    static constexpr float STAT_PERCENTAGE_2 = 0.1f;
    static constexpr StatType STAT_TYPE_2 = StatType::HealAmplify;
    EquipmentSkill_3005();
};

// +10 % maximum health and defense.
class EquipmentSkill_3006 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3006";
    // Joins the bonuses of 3002 and 3003 under one key of its own, so it can be held next to both
    // without overwriting them.
    static constexpr float STAT_PERCENTAGE_1 = 0.1f;
    static constexpr StatType STAT_TYPE_1 = StatType::MaxHealth;
    static constexpr float STAT_PERCENTAGE_2 = 0.1f;
    static constexpr StatType STAT_TYPE_2 = StatType::Defense;
    EquipmentSkill_3006();
};

// Critical chance and critical damage.
class EquipmentSkill_3007 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3007";
    // A fraction, as in 3039 where 0.03 stands for 3 points: 0.05 is 5 points of critical chance.
    static constexpr float STAT_PERCENTAGE_1 = 0.05f;
    static constexpr StatType STAT_TYPE_1 = StatType::CriticalChance;
    static constexpr float STAT_PERCENTAGE_2 = 0.2f;
    static constexpr StatType STAT_TYPE_2 = StatType::CriticalDamage;
    EquipmentSkill_3007();
};

// Critical damage and critical chance.
class EquipmentSkill_3013 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3013";
    // The order is swapped against 3007: number 1 is critical damage here and number 2 critical
    // chance. Equal values hide a mix-up now, but it would show as soon as one of them changes.
    static constexpr float STAT_PERCENTAGE_1 = 0.1f;
    static constexpr StatType STAT_TYPE_1 = StatType::CriticalDamage;
    static constexpr float STAT_PERCENTAGE_2 = 0.1f;
    static constexpr StatType STAT_TYPE_2 = StatType::CriticalChance;
    EquipmentSkill_3013();
};

// +5 % attack.
class EquipmentSkill_3035 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3035";
    // Half the rate of 3001 on the same stat, under its own key.
    static constexpr float STAT_PERCENTAGE = 0.05f;
    static constexpr StatType STAT_TYPE = StatType::Attack;
    EquipmentSkill_3035();
};

// +5 % maximum health.
class EquipmentSkill_3036 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3036";
    // Half the rate of 3002 on the same stat. As a prediction, both together add 0.1 + 0.05 =
    // 0.15.
    static constexpr float STAT_PERCENTAGE = 0.05f;
    static constexpr StatType STAT_TYPE = StatType::MaxHealth;
    EquipmentSkill_3036();
};

// +5 % defense.
class EquipmentSkill_3037 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3037";
    // Half the rate of 3003. Defense feeds 3026, so a change here also moves the attack that
    // synergy derives.
    static constexpr float STAT_PERCENTAGE = 0.05f;
    static constexpr StatType STAT_TYPE = StatType::Defense;
    EquipmentSkill_3037();
};

// +5 % heal amplify.
class EquipmentSkill_3038 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3038";
    // Half the rate of 3004, again on the stat that 3027 reads.
    static constexpr float STAT_PERCENTAGE = 0.05f;
    static constexpr StatType STAT_TYPE = StatType::HealAmplify;
    EquipmentSkill_3038();
};

// +3 points of critical chance.
class EquipmentSkill_3039 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3039";
    static constexpr float STAT_PERCENTAGE = 0.03f;
    static constexpr StatType STAT_TYPE = StatType::CriticalChance;
    EquipmentSkill_3039();
};

// +40 % attack.
class EquipmentSkill_3054 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3054";
    // Four times the rate of 3001. Attack is the source stat of 3029, so this bonus also raises
    // the heal amplify derived there.
    static constexpr float STAT_PERCENTAGE = 0.4f;
    static constexpr StatType STAT_TYPE = StatType::Attack;
    EquipmentSkill_3054();
};

// +40 % maximum health.
class EquipmentSkill_3055 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3055";
    // Four times the rate of 3002. Three synergies read maximum health, 3028, 3034 and 3063, so
    // this value reaches further than its own stat.
    static constexpr float STAT_PERCENTAGE = 0.4f;
    static constexpr StatType STAT_TYPE = StatType::MaxHealth;
    EquipmentSkill_3055();
};

// +20 points of critical chance.
class EquipmentSkill_3056 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3056";
    // The largest critical chance bonus among the plain skills, against 0.1 in 3013, 0.05 in 3007
    // and 0.03 in 3039. It also feeds 3060.
    static constexpr float STAT_PERCENTAGE = 0.2f;
    static constexpr StatType STAT_TYPE = StatType::CriticalChance;
    EquipmentSkill_3056();
};

// Keeps a stat derived from a source stat current: acts at the start of the run and whenever a
// modifier of the source stat that is neither its own nor a synergy changes.
class SynergySkill : public IPassiveLogic {
public:
    // Leaving out other synergies keeps them from feeding one another. Attack feeds heal amplify
    // (3029), which feeds maximum health (3027), which feeds defense (3028), which feeds attack
    // again (3026). A hero with all four would otherwise set off an endless round of updates.
    // Leaving out its own key stops a skill from answering its own write.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;

protected:
    // Takes the source stat only. The derived stat is the business of the subclass's TryInvoke,
    // which is why one base serves skills that write one stat or three.
    SynergySkill(const char* key, StatType source) : key_(key), source_(source) {}

private:
    // Lets the event test tell this skill's own modifier from a foreign one; not owned, so it has
    // to outlive the instance.
    const char* key_;
    // Has to be the stat that TryInvoke reads. The subclasses pass their SYNERGY_STAT_TYPE, which
    // keeps the two in one place.
    StatType source_;
};

// A larger normal claw.
class EquipmentSkill_3008 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3008";
    static constexpr float ADDITIONAL_SIZE = 0.2f;
    static constexpr StatType STAT_TYPE = StatType::NormalClawSize;
    // The size is raised once for the stack gained, so the claw does not grow again with later
    // events.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// More interest on the coins held when a battle is won.
class EquipmentSkill_3009 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3009";
    // Acts once although battles are won many times: the raised interest is left in the run model,
    // and each payout then finds it there.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Item upgrades succeed more often.
class EquipmentSkill_3011 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3011";
    // Leaves a lasting change for later upgrades to use; a trigger at each upgrade would run into
    // the once-per-addition limit.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// More coins dropped by enemies that are not bosses.
class EquipmentSkill_3015 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3015";
    // The limit counts triggers of this skill, not coins dropped, so the raised drop has to be
    // stored for the enemies still to come.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// +1 % attack per 20 coins held.
class EquipmentSkill_3016 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3016";
    // Not tied to OncePerAddition, because the coins held keep changing and the bonus has to be
    // worked out again: 100 coins give 5 %, and spending 40 of them brings it down to 3 %.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Coins for skipping an item reward.
class EquipmentSkill_3020 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3020";
    // Acts once to put the reward for skipping in place; the skips themselves come later and are
    // not triggers of their own.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// A failed upgrade refunds part of its price.
class EquipmentSkill_3021 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3021";
    // Like 3020, prepares a rule once. The refund depends on a price that is known only when an
    // upgrade fails.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Coins for every successful upgrade.
class EquipmentSkill_3023 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3023";
    // The limit of one trigger means the coins cannot be paid by this call at each success; the
    // call sets up the amount that successes then pay.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// More room for items in the pool.
class EquipmentSkill_3024 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3024";
    // A count of items, not a share, hence the integer type.
    static constexpr int32_t ADDITIONAL_ITEMS_IN_POOL_CAPACITY = 10;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// More item rerolls.
class EquipmentSkill_3025 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3025";
    // A whole reroll added to the ItemReroll stat once per addition. The merchant's rerolls are a
    // different matter, handled by 3051.
    static constexpr int32_t ADDITIONAL_REROLL = 1;
    static constexpr StatType STAT_TYPE = StatType::ItemReroll;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Attack from defense.
class EquipmentSkill_3026 final : public SynergySkill {
public:
    static constexpr const char* KEY = "equipment_skill_3026";
    // The rate from source to derived stat: 0.1 of a defense of 50 is 5.
    static constexpr float MODIFIER_PERCENTAGE = 0.1f;
    static constexpr StatType STAT_TYPE = StatType::Attack;
    static constexpr StatType SYNERGY_STAT_TYPE = StatType::Defense;
    EquipmentSkill_3026() : SynergySkill(KEY, SYNERGY_STAT_TYPE) {}
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Maximum health from heal amplify.
class EquipmentSkill_3027 final : public SynergySkill {
public:
    static constexpr const char* KEY = "equipment_skill_3027";
    // No STAT_TYPE stands beside this rate, unlike in the other synergies with a single derived
    // stat, so searching for that constant does not find the skill that writes maximum health.
    static constexpr float MODIFIER_PERCENTAGE = 0.5f;
    static constexpr StatType SYNERGY_STAT_TYPE = StatType::HealAmplify;
    EquipmentSkill_3027() : SynergySkill(KEY, SYNERGY_STAT_TYPE) {}
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Defense from maximum health.
class EquipmentSkill_3028 final : public SynergySkill {
public:
    static constexpr const char* KEY = "equipment_skill_3028";
    // Much smaller than the 0.1 of 3026 and 3029, as the source here is a health value: 0.02 of
    // 500 is 10.
    static constexpr float MODIFIER_PERCENTAGE = 0.02f;
    static constexpr StatType STAT_TYPE = StatType::Defense;
    static constexpr StatType SYNERGY_STAT_TYPE = StatType::MaxHealth;
    EquipmentSkill_3028() : SynergySkill(KEY, SYNERGY_STAT_TYPE) {}
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Heal amplify from attack.
class EquipmentSkill_3029 final : public SynergySkill {
public:
    static constexpr const char* KEY = "equipment_skill_3029";
    // The mirror of 3026 in rate, but reading attack instead of writing it. Since synergy
    // modifiers do not trigger a recalculation, attack gained from 3026 does not by itself wake
    // this skill.
    static constexpr float MODIFIER_PERCENTAGE = 0.1f;
    static constexpr StatType STAT_TYPE = StatType::HealAmplify;
    static constexpr StatType SYNERGY_STAT_TYPE = StatType::Attack;
    EquipmentSkill_3029() : SynergySkill(KEY, SYNERGY_STAT_TYPE) {}
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Attack, defense and heal amplify from maximum health.
class EquipmentSkill_3034 final : public SynergySkill {
public:
    static constexpr const char* KEY = "equipment_skill_3034";
    static constexpr float MODIFIER_PERCENTAGE = 0.01f;
    // An array lets TryInvoke treat the three stats alike at one rate. 3063 names the same stats
    // one by one, so a change to this list does not carry over.
    static constexpr StatType STAT_TYPES[] = {StatType::Attack, StatType::Defense, StatType::HealAmplify};
    static constexpr StatType SYNERGY_STAT_TYPE = StatType::MaxHealth;
    EquipmentSkill_3034() : SynergySkill(KEY, SYNERGY_STAT_TYPE) {}
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Attack from the coins held.
class EquipmentSkill_3040 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3040";
    // Attack from coins like 3016, but with its rate as a constant and under a separate key, so a
    // hero with both keeps two independent modifiers.
    static constexpr float MODIFIER_PERCENTAGE = 0.1f;
    static constexpr StatType STAT_TYPE = StatType::Attack;
    static constexpr CurrencyType SYNERGY_CURRENCY_TYPE = CurrencyType::Coin;
    // Coins are a currency and not a stat, so the stat-modifier test of SynergySkill does not fit
    // and the skill brings its own.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Less damage taken from bosses.
class EquipmentSkill_3046 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3046";
    // A quarter off: a boss hit of 20 comes down to 15.
    static constexpr float PERCENTAGE = 0.25f;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Less damage taken from the other enemies.
class EquipmentSkill_3047 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3047";
    // Applies to the enemies 3046 leaves out, so a single hit falls under one of the two and the
    // reductions do not stack. A hit of 20 comes down to 17.
    static constexpr float PERCENTAGE = 0.15f;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// More damage dealt to bosses.
class EquipmentSkill_3048 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3048";
    // The dealing side of the boss skills: a hit of 100 rises to 115. It has its own key and does
    // not touch the reduction in 3046.
    static constexpr float PERCENTAGE = 0.15f;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// The hero may go into debt for coins.
class EquipmentSkill_3049 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3049";
    static constexpr CurrencyType CURRENCY_TYPE = CurrencyType::Coin;
    // A whole number of coins, in the currency named above.
    static constexpr int32_t AMOUNT = 50;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Attack for every item in the pool, at each grab.
class EquipmentSkill_3057 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3057";
    // Grows with the pool: 10 items give 0.02 x 10 = 0.2, and 25 items give 0.5.
    static constexpr float STAT_PERCENTAGE_PER_ITEM = 0.02f;
    static constexpr StatType STAT_TYPE = StatType::Attack;
    // Has to accept every grab, since items leave and enter the pool between grabs and the last
    // value would go stale.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Defense grows at every stage event.
class EquipmentSkill_3058 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3058";
    // A step per stage event, not a total: after ten events the growth is 10 x 0.01 = 0.1.
    static constexpr float MODIFIER_PERCENTAGE = 0.01f;
    static constexpr StatType STAT_TYPE = StatType::Defense;
    // Extends IPassiveLogic directly, because OncePerAddition would end the growth after the first
    // event.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Heal amplify grows at every stage event.
class EquipmentSkill_3059 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3059";
    // Same step as 3058 on another stat. The separate key lets both grow side by side.
    static constexpr float MODIFIER_PERCENTAGE = 0.01f;
    static constexpr StatType STAT_TYPE = StatType::HealAmplify;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Critical damage from critical chance.
class EquipmentSkill_3060 final : public SynergySkill {
public:
    static constexpr const char* KEY = "equipment_skill_3060";
    // A rate above 1: a critical chance of 0.3 stands for 0.3 x 2 = 0.6 of critical damage. The
    // plain skills that raise critical chance therefore count double here.
    static constexpr float MODIFIER_PERCENTAGE = 2.0f;
    static constexpr StatType STAT_TYPE = StatType::CriticalDamage;
    static constexpr StatType SYNERGY_STAT_TYPE = StatType::CriticalChance;
    EquipmentSkill_3060() : SynergySkill(KEY, SYNERGY_STAT_TYPE) {}
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Attack, defense and heal amplify from maximum health.
class EquipmentSkill_3063 final : public SynergySkill {
public:
    static constexpr const char* KEY = "equipment_skill_3063";
    // Twice the rate of 3034 from the same source to the same stats. The keys differ, so both can
    // be held, and neither reacts to the other's modifiers as both are synergies.
    static constexpr float MODIFIER_PERCENTAGE = 0.02f;
    static constexpr StatType STAT_TYPE_1 = StatType::Attack;
    static constexpr StatType STAT_TYPE_2 = StatType::Defense;
    static constexpr StatType STAT_TYPE_3 = StatType::HealAmplify;
    static constexpr StatType SYNERGY_STAT_TYPE = StatType::MaxHealth;
    EquipmentSkill_3063() : SynergySkill(KEY, SYNERGY_STAT_TYPE) {}
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// More coins for skipping an item reward.
class EquipmentSkill_3064 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3064";
    // A second skill for the same occasion as 3020, with its own key and its own single trigger.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Acts at most `N` times per addition of stacks; equipment skills gain their stack once, so for
// the whole run.
template <int32_t N>
class LimitedTo : public IPassiveLogic {
public:
    // The count holds the triggers already made. For N = 3 the counts 0, 1 and 2 pass and 3 is
    // refused, which allows exactly three. The entity plays no part, so the limit is the same for
    // any holder.
    bool IsReachedMaxTimeTrigger(const Entity&, int32_t triggeredTimes) override {
        return triggeredTimes > N - 1;
    }
};

// The hero survives the first lost battle against normal or elite enemies with a fifth of its
// health.
class EquipmentSkill_3010 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3010";
    // A loss to a boss has to be refused here, before TryInvoke, or it would use up the only
    // rescue.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Heals at the start of every stage.
class EquipmentSkill_3012 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3012";
    static constexpr float MODIFIER_PERCENTAGE = 0.4f;
    // Names the stat that goes with the 0.4 rate. It is not a stat the skill raises, as STAT_TYPE
    // is in other classes, because the effect here is a heal.
    static constexpr StatType STAT_MODIFIER = StatType::HealAmplify;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Perk gems at the start of the run.
class EquipmentSkill_3014 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3014";
    // The single trigger keeps the gift from being handed out again should a fitting event return
    // later in the run.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Craft gems at the start of the run.
class EquipmentSkill_3017 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3017";
    // Same shape as 3014 with another kind of gem. Both act at the start of the run and use up
    // their one trigger there.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Coins at the start of the run.
class EquipmentSkill_3018 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3018";
    // A one-time payment, unlike 3031 and 3032, which pay whenever a fitting event is entered.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// An extra claw after a grab that used at most one usable item.
class EquipmentSkill_3019 final : public LimitedTo<3> {
public:
    static constexpr const char* KEY = "equipment_skill_3019";
    // The test has to be narrow, because each accepted grab uses one of three triggers, and those
    // are not renewed from turn to turn.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// The merchant's gold membership can be unlocked.
class EquipmentSkill_3022 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3022";
    // Opens a possibility rather than granting the membership, so one trigger is enough for the
    // whole run.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Every fourth paid upgrade attempt at the blacksmith succeeds.
class EquipmentSkill_3030 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3030";
    // The attempts that succeed are the 4th, 8th, 12th and so on. Only paid attempts count towards
    // the four.
    static constexpr int32_t UPGRADE_COUNT = 4;
    // Without the once-per-addition limit, since the guarantee returns with each fourth attempt.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Coins on entering a bad or lucky fortune event.
class EquipmentSkill_3031 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3031";
    static constexpr CurrencyType CURRENCY_TYPE = CurrencyType::Coin;
    // Paid for bad and lucky fortune alike. A bad event also suits 3032, so a hero with both
    // skills gets 15 + 30 = 45 coins there and 15 at a lucky one.
    static constexpr int32_t COIN_AMOUNT = 15;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Coins on entering a bad fortune event.
class EquipmentSkill_3032 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3032";
    static constexpr CurrencyType CURRENCY_TYPE = CurrencyType::Coin;
    // Twice the amount of 3031 for the narrower condition.
    static constexpr int32_t COIN_AMOUNT = 30;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// The alchemist may substitute gold material.
class EquipmentSkill_3033 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3033";
    // A permission that stays on once given, so it needs no further trigger.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// The fifth different item used in a turn runs more times.
class EquipmentSkill_3041 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3041";
    // Counts different items, not uses: in the order A, B, A, C, D, E the fifth different item is
    // E, the sixth use.
    static constexpr int32_t ITEM_TRIGGERED_AT = 5;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Campfire effects are doubled.
class EquipmentSkill_3042 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3042";
    // A complete factor and not an addition, unlike the fractions of the same name elsewhere: 10
    // becomes 20, not 30.
    static constexpr float MODIFIER_PERCENTAGE = 2.0f;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Campfire effects are tripled.
class EquipmentSkill_3043 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3043";
    // Also a complete factor: 10 becomes 30. Reading it as an addition would give 40.
    static constexpr float MODIFIER_PERCENTAGE = 3.0f;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Chance-based stage events succeed more often.
class EquipmentSkill_3044 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3044";
    // A share and not a factor like the two campfire skills above; read as a factor it would cut
    // the chance to a fifth.
    static constexpr float MODIFIER_PERCENTAGE = 0.2f;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Coins on entering the stage event of the fifteenth stage.
class EquipmentSkill_3045 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3045";
    // The stage whose event pays. The skill gets one trigger, so earlier stages have to be refused
    // by IsValidContext, or the 90 coins would be claimed too soon.
    static constexpr int32_t TRIGGER_AT_STAGE = 15;
    static constexpr CurrencyType CURRENCY_TYPE = CurrencyType::Coin;
    static constexpr int32_t CURRENCY_AMOUNT = 90;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// An extra claw after a grab of more than two materials.
class EquipmentSkill_3050 final : public LimitedTo<2> {
public:
    static constexpr const char* KEY = "equipment_skill_3050";
    // The smallest grab that counts: three materials are the first number above two.
    static constexpr int32_t ITEM_AMOUNT = 3;
    // The id of the claw gained, the same id the lost-claw test queues.
    static constexpr int32_t GRABBER_GAINED_ID = 1;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// An extra merchant reroll for the run.
class EquipmentSkill_3051 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "equipment_skill_3051";
    // Whole rerolls, granted once for the run and not once per merchant.
    static constexpr int32_t EXTRA_REROLL = 1;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Coins for grabbing items that enemies dropped or marked.
class EquipmentSkill_3052 final : public LimitedTo<3> {
public:
    static constexpr const char* KEY = "equipment_skill_3052";
    static constexpr CurrencyType CURRENCY_TYPE = CurrencyType::Coin;
    static constexpr int32_t CURRENCY_AMOUNT = 10;
    // Equals 10 coins times the three triggers of LimitedTo<3>. Changing the amount, the limit or
    // this maximum alone breaks that match.
    static constexpr int32_t MAX_CURRENCY_AMOUNT = 30;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// At every turn, item 1010 in the pool becomes item 1009.
class EquipmentSkill_3053 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3053";
    // Repeats each turn because new copies of item 1010 can enter the pool after an earlier
    // exchange.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// The item used by the third claw of a turn runs more times.
class EquipmentSkill_3061 final : public LimitedTo<3> {
public:
    static constexpr const char* KEY = "equipment_skill_3061";
    // Counts claws from one, so the first two of a turn are passed over. A third claw can come
    // every turn, but LimitedTo<3> ends the effect after three of them.
    static constexpr int32_t GRAB_INDEX = 3;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Coins for leaving a merchant, blacksmith or collector without doing anything.
class EquipmentSkill_3062 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "equipment_skill_3062";
    // Without a trigger limit: each visit left unused can pay again, so the test has to tell a
    // visit without any action from one where something was done.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Binds every skill by its key, and the stat bonuses also as predictions.
void RegisterEquipmentSkillBindings();

}  // namespace Game::Passives::EquipmentSkills
