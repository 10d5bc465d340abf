/*
 * Runs a table of perk scenarios, each in a BattleSituation of its own. A case names a perk, a
 * stack count and the starting stats; PerkTable grants the perk, lets the case raise events, then
 * lets it check stats, buffs, block or damage modifiers. A case may leave its act null when the
 * grant alone is the trigger. Item runs are counted in the shared gRuns, which has to be zeroed
 * before a case starts. The helpers above the table build the event contexts and read back what a
 * perk left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/binding/bound_interfaces.h"
#include "content/passives/perks/perks.h"
#include "content/passives/perks/register_perk_bindings.h"
#include "content/register_bindings.h"
#include "core/json/json_convert_data.h"
#include "run/entities/entity_json.h"
#include "run/item_usage.h"
#include "run/operations/heal_operations.h"
#include "run/operations/passive_operations.h"
#include "run/testing/battle_situation.h"

namespace Game::Passives::Perks {
namespace {

using Testing::BattleSituation;
using Testing::SituationStats;
namespace Ops = Gameplay::Operations;

// Global because the binder is given only the type CountingUsage, so a test holds no instance it
// could read a count from.
int gRuns = 0;

// Counts the runs of a use, whatever item it is bound for.
class CountingUsage final : public IItemUsage {
public:
    // Counts and does nothing else, so a run of an item cannot disturb the stats a case checks.
    void Execute(BaseGameplayModeData&, EventContext&) override { ++gRuns; }
};

constexpr int32_t kSword = 1020;    // Attack and Sword
constexpr int32_t kSupport = 1001;  // neither
constexpr int32_t kHealing = 1003;

// Handed to every BattleSituation as its set-up step. An item's usage is bound under "item_" plus
// its id, so kSword, 1020, is counted through "item_1020". A case that counts runs of another item
// needs a binding for it here.
void Registration() {
    Content::RegisterBindings();
    using Quendar::Core::TypeBinder::Binder;
    Binder<IItemUsage>::Register<CountingUsage>("item_1020");
    Binder<IItemUsage>::Register<CountingUsage>("item_1021");
    Binder<IItemUsage>::Register<CountingUsage>("item_1001");
    Binder<IItemUsage>::Register<CountingUsage>("item_1003");
}

// With the default maximum of 100 the current health reads as a percentage: Health(40) is 40
// percent. Fields not set here, such as block, keep the defaults of SituationStats.
SituationStats Health(float current, float max = 100) {
    SituationStats stats;
    stats.currentHealth = current;
    stats.maxHealth = max;
    return stats;
}

// Returns copies in the order the manager lists them, and an empty vector when the key holds
// nothing. Callers use the size to tell a replaced modifier from a second one under the same key.
std::vector<StatModifier> ModifiersOf(const StatManager& stats, StatType type, const std::string& key) {
    std::vector<StatModifier> found;
    for (const auto& modifier : stats.GetStatModifiers(type))
        if (modifier.Key == key) found.push_back(modifier);
    return found;
}

// The single modifier of the key, checked for value and type.
void ExpectModifier(const Entity& entity, StatType type, const std::string& key, float value,
                    StatModifierType modifierType);
// Works on a bare StatManager so that the enemy table of the 1008 case, which belongs to no
// entity, can be checked as well.
void ExpectModifier(const StatManager& stats, StatType type, const std::string& key, float value,
                    StatModifierType modifierType) {
    const auto found = ModifiersOf(stats, type, key);
    // Must be an ASSERT: it leaves this helper before found[0] is read from an empty vector. It
    // ends the helper only, so the calling case carries on with its next check.
    ASSERT_EQ(found.size(), 1u) << key;
    EXPECT_FLOAT_EQ(found[0].Value, value) << key;
    EXPECT_EQ(found[0].Type, modifierType) << key;
    // A perk's modifier has to carry no lifetime, which is what Permanent in stat_perks.cpp gives
    // it.
    EXPECT_EQ(found[0].ModifierLifeTimeType, LifeTimeType::None) << key;
}

void ExpectModifier(const Entity& entity, StatType type, const std::string& key, float value,
                    StatModifierType modifierType) {
    ExpectModifier(entity.StatManager(), type, key, value, modifierType);
}

// The damage modifiers filed under the key, at any priority.
int32_t DamageModifiersUnder(const Entity& entity, const std::string& key) {
    // The manager groups modifiers by priority and then by key, so the inner loop has to run for
    // every priority. A result of 1 after a second stack shows that the rule was not filed twice.
    int32_t count = 0;
    for (const auto& [priority, byKey] : entity.OutputDamageManager().DamageModifiers())
        for (const auto& [filed, modifier] : byKey) count += filed == key ? 1 : 0;
    return count;
}

float Stat(const Entity& entity, StatType type) {
    return entity.StatManager().GetStatValue(type);
}

using Grants = std::vector<BattleSituation::GrantedStack>;

// Each grant pairs a stack count with the key it was given under, so {2, "perk_1016"} checks the
// amount and its origin together.
Grants BuffsOn(const Entity& entity, int32_t id) {
    return BattleSituation::GrantsOn(entity, PassiveType::Buff, id);
}

// For events of the battle's flow, such as StartingTurn or CombatEnded, which have the player as
// source and no receiver.
EventContext Own(EventType type, BattleSituation& s) {
    return EventContext(type, s.Player(), nullptr);
}

// A change the player's own operation made unless `source` is given.
EventContext HealthChange(BattleSituation& s, float value, std::shared_ptr<Entity> source = nullptr) {
    // The receiver is the player in either case; only the source can be replaced. The context
    // merely describes a change, and building it leaves the health stat as it was.
    EventContext context(EventType::ChangingStat, source ? std::move(source) : s.Player(), s.Player());
    // The sign carries the meaning: a negative value is a loss and a positive one a heal. The
    // perks that watch health are tested with both.
    context.StatModifier.emplace(StatType::CurrentHealth,
                                 StatModifier(value, StatModifierType::BaseAdditive, LifeTimeType::None, ""));
    return context;
}

// Each call adds an enemy of its own, so three calls describe three separate kills. Without an
// item the context has a null one, which the perks that ask for a sword must turn down.
EventContext Kill(BattleSituation& s, std::shared_ptr<ItemEntity> item = nullptr) {
    auto enemy = s.AddEnemy(0);
    EventContext context(EventType::Slaying, s.Player(), std::move(item), enemy);
    Damage damage;
    damage.Owner = s.Player();
    damage.Receiver = enemy;
    damage.Strength = 10;
    // The damage is copied into the context, so it has to be filled in before this line.
    context.Damage = damage;
    return context;
}

// Finds a passive by its logic string, for those filed with configId -1, which an id cannot tell
// apart. Returns the first match, or null when there is none.
std::shared_ptr<Passive> PassiveOfLogic(const Entity& entity, const std::string& logic) {
    for (const auto& passive : entity.Passives())
        if (passive->logic == logic) return passive;
    return nullptr;
}

// Filled by position in the table, so a new field belongs at the end with a default, as strength
// has. Otherwise the existing rows would shift.
struct PerkCase {
    const char* name;
    int32_t perk;
    int32_t stacks;
    SituationStats stats;
    std::function<void(BattleSituation&)> act;  // after the perk was granted
    // May be null, like act; a case can then make its checks in act, as the 1021 one does.
    std::function<void(BattleSituation&)> expect;
    float strength = 1;  // the perk's strength while it is granted
};

class PerkTable : public testing::TestWithParam<PerkCase> {};

// The order matters: the strength has to be in place before the grant, since many perks read it
// during the grant, and act follows so that its events meet a perk that is already active.
TEST_P(PerkTable, Acts) {
    const auto& c = GetParam();
    // The cases share one process, so runs counted by an earlier case would otherwise show up in
    // this one.
    gRuns = 0;
    BattleSituation s(Registration, c.stats);
    // The modifier holds the difference from 1: a strength of 1.05 is filed as 0.05. Cases at
    // strength 1 skip it and run without any strength modifier.
    if (c.strength != 1)
        s.Player()->PassiveManager().TryAddPassiveStrengthModifier(
            c.perk,
            StatModifier(c.strength - 1, StatModifierType::BaseMultiplicative, LifeTimeType::None, "test"));
    s.Grant(s.Player(), PassiveType::Perk, c.perk, c.stacks, "test");
    if (c.act) c.act(s);
    if (c.expect) c.expect(s);
}

// clang-format off
const PerkCase kPerks[] = {
    {"1000_max_health", 1000, 1, Health(50), nullptr, [](BattleSituation& s) {
        // One stack adds 0.1 of the base 100. Health was 50 of 100, so at a maximum of 110 it has
        // to move to 55.
        ExpectModifier(*s.Player(), StatType::MaxHealth, "perk_1000", 0.1f, StatModifierType::BaseMultiplicative);
        EXPECT_FLOAT_EQ(Stat(*s.Player(), StatType::MaxHealth), 110);
        EXPECT_FLOAT_EQ(Stat(*s.Player(), StatType::CurrentHealth), 55);  // the ratio is kept
    }},
    {"1002_single_usable_grab", 1002, 1, {}, [](BattleSituation& s) {
        auto item = s.AddItem(kSword);
        // The grab has to be set before the use, because the perk judges the grab while the item
        // is being used. The sword is the one usable item in it, so it runs once plus one extra
        // time.
        s.SetGrabbed({item});
        s.Use(item);
    }, [](BattleSituation&) { EXPECT_EQ(gRuns, 2); }},
    {"1002_two_usable_grabbed", 1002, 1, {}, [](BattleSituation& s) {
        auto item = s.AddItem(kSword);
        // The second usable item in the grab is enough to withhold the extra run, even though it
        // is never used itself.
        s.SetGrabbed({item, s.AddItem(kSupport)});
        s.Use(item);
    }, [](BattleSituation&) { EXPECT_EQ(gRuns, 1); }},
    {"1003_first_item_of_turn_only", 1003, 1, {}, [](BattleSituation& s) {
        s.Use(s.AddItem(kSupport));
        EXPECT_EQ(gRuns, 2);
        // The used item is entered in the turn's list by hand. The list is then no longer empty,
        // so the next use runs once and the total goes from 2 to 3.
        s.Battle().itemUsedThisTurn.push_back(s.AddItem(kSupport));
        s.Use(s.AddItem(kSupport));
    }, [](BattleSituation&) { EXPECT_EQ(gRuns, 3); }},
    {"1005_strength_floored_before_stack", 1005, 2, {}, nullptr, [](BattleSituation& s) {
        // Each stack gives floor(1.05 * 10) = 10, so two stacks give 20. The second check shows
        // that the strength really was 1.05 and that 20 does not come from a missing modifier.
        ExpectModifier(*s.Player(), StatType::NeutralItemInPoolCapacity, "perk_1005", 20, StatModifierType::BaseAdditive);
        EXPECT_FLOAT_EQ(s.Player()->PassiveManager().GetPassiveStrength(1005), 1.05f);
    }, 1.05f},
    {"1006_max_health", 1006, 1, {}, nullptr, [](BattleSituation& s) {
        ExpectModifier(*s.Player(), StatType::MaxHealth, "perk_1006", 0.1f, StatModifierType::BaseMultiplicative);
    }},
    {"1008_enemy_table", 1008, 2, {}, nullptr, [](BattleSituation& s) {
        // Guards the dereference on the next line; a failure returns from this lambda.
        ASSERT_TRUE(s.Data().enemyAdditionalStats);
        ExpectModifier(*s.Data().enemyAdditionalStats, StatType::MaxHealth, "perk_1008", -0.4f,
                       StatModifierType::BaseMultiplicative);
        // The reduction, -0.2 for each of the two stacks, belongs to enemies, so the player's own
        // maximum must show no trace of the key.
        EXPECT_TRUE(ModifiersOf(s.Player()->StatManager(), StatType::MaxHealth, "perk_1008").empty());
    }},
    {"1009_critical_and_pierce", 1009, 1, {}, nullptr, [](BattleSituation& s) {
        ExpectModifier(*s.Player(), StatType::CriticalChance, "perk_1009", 0.05f, StatModifierType::BaseAdditive);
        EXPECT_EQ(DamageModifiersUnder(*s.Player(), "perk_1009"), 1);
    }},
    {"1009_second_stack", 1009, 1, {}, [](BattleSituation& s) {
        // Raises the stack to 2 by a separate grant, which makes the perk run again over what its
        // first run left.
        s.Grant(s.Player(), PassiveType::Perk, 1009, 1, "test");
    }, [](BattleSituation& s) {
        // The new total of 0.1 takes the place of the earlier 0.05. ExpectModifier would fail on
        // two entries under the key.
        ExpectModifier(*s.Player(), StatType::CriticalChance, "perk_1009", 0.1f, StatModifierType::BaseAdditive);
        EXPECT_EQ(DamageModifiersUnder(*s.Player(), "perk_1009"), 1);
    }},
    {"1011_damage_taken", 1011, 2, {}, nullptr, [](BattleSituation& s) {
        ExpectModifier(*s.Player(), StatType::AdditionalDamageTakenPercentage, "perk_1011", -0.3f,
                       StatModifierType::BaseMultiplicative);
    }},
    {"1013_sword_only", 1013, 1, {}, [](BattleSituation& s) {
        s.Use(s.AddItem(kSword));
        // Checked between the uses so that the total of 3 is known to be 2 for the sword and 1 for
        // the support item.
        EXPECT_EQ(gRuns, 2);
        s.Use(s.AddItem(kSupport));
    }, [](BattleSituation&) { EXPECT_EQ(gRuns, 3); }},
    {"1015_three_sword_kills", 1015, 1, {}, [](BattleSituation& s) {
        auto sword = s.AddItem(kSword);
        for (int i = 0; i < 3; ++i) s.Offer(Kill(s, sword));
        // A kill with an item that lacks the Sword tag must add nothing, so the result stays at 3
        // * 0.03 = 0.09.
        s.Offer(Kill(s, s.AddItem(kSupport)));
    }, [](BattleSituation& s) {
        ExpectModifier(*s.Player(), StatType::MaxHealth, "perk_1015", 0.09f, StatModifierType::BaseMultiplicative);
        ExpectModifier(*s.Player(), StatType::Attack, "perk_1015", 0.09f, StatModifierType::BaseMultiplicative);
    }},
    {"1021_pierce_until_an_attack_item", 1021, 1, {}, [](BattleSituation& s) {
        auto first = s.AddItem(kSupport);
        // Only the event is raised; the item is not run. That is enough, as the perk marks the
        // item's temporaryData and does not wait for a hit.
        s.Offer(EventContext(EventType::UsingItem, s.Player(), first, nullptr));
        EXPECT_EQ(first->temporaryData->damageType, DamageType::Pierce);
        // The case keeps the grab's history itself: one Attack item in the list stops the perk for
        // the items that follow.
        s.Battle().itemUsedThisGrab.push_back(s.AddItem(kSword));
        auto second = s.AddItem(kSupport);
        s.Offer(EventContext(EventType::UsingItem, s.Player(), second, nullptr));
        EXPECT_EQ(second->temporaryData->damageType, DamageType::Normal);
        s.Battle().itemUsedThisGrab.clear();  // the next grab
        // The same item was left Normal a moment ago, so the Pierce found now can only come from
        // this event.
        s.Offer(EventContext(EventType::UsingItem, s.Player(), second, nullptr));
        EXPECT_EQ(second->temporaryData->damageType, DamageType::Pierce);
    }, nullptr},
    {"1022_attack_items_pierce", 1022, 1, {}, nullptr, [](BattleSituation& s) {
        EXPECT_EQ(DamageModifiersUnder(*s.Player(), "perk_1022"), 1);
    }},
    {"1042_two_battles", 1042, 1, {}, [](BattleSituation& s) {
        // Each battle's end adds 0.1 to what the key already holds, so two of them give 0.2 in a
        // single modifier.
        s.Offer(Own(EventType::CombatEnded, s));
        s.Offer(Own(EventType::CombatEnded, s));
    }, [](BattleSituation& s) {
        ExpectModifier(*s.Player(), StatType::MaxHealth, "perk_1042", 0.2f, StatModifierType::BaseMultiplicative);
    }},
    {"1049_defense_and_block_echo", 1049, 1, {}, nullptr, [](BattleSituation& s) {
        ExpectModifier(*s.Player(), StatType::Defense, "perk_1049", 2, StatModifierType::BaseMultiplicative);
        auto echo = PassiveOfLogic(*s.Player(), "passive_enemy_gain_block_on_block_gained");
        ASSERT_TRUE(echo);
        // The passive was requested by its logic string and not by a config id, which leaves the
        // id at -1.
        EXPECT_EQ(echo->configId, -1);
    }},
    {"1010_kill_heals", 1010, 1, Health(50), [](BattleSituation& s) { s.Offer(Kill(s)); }, [](BattleSituation& s) {
        // The kill was made without an item, so this heal of 15 does not depend on what dealt the
        // blow.
        EXPECT_FLOAT_EQ(Stat(*s.Player(), StatType::CurrentHealth), 65);
    }},
    {"1016_health_lost", 1016, 2, Health(50), [](BattleSituation& s) {
        // The loss gives one stack of buff 201 for each perk stack, so 2. The gain after it must
        // give none, or a further grant would appear in the list.
        s.Offer(HealthChange(s, -5));
        s.Offer(HealthChange(s, 5));
    }, [](BattleSituation& s) { EXPECT_EQ(BuffsOn(*s.Player(), 201), (Grants{{2, "perk_1016"}})); }},
    {"1017_battle_start", 1017, 1, {}, [](BattleSituation& s) { s.Offer(Own(EventType::StartingCombat, s)); },
     [](BattleSituation& s) { EXPECT_EQ(BuffsOn(*s.Player(), 201), (Grants{{2, "perk_1017"}})); }},
    {"1018_doubles_buff_201", 1018, 1, {}, [](BattleSituation& s) {
        // The doubling changes the grant itself: 3 becomes 6 in one entry that still carries the
        // key "test", not the perk's.
        s.Grant(s.Player(), PassiveType::Buff, 201, 3, "test");
    }, [](BattleSituation& s) { EXPECT_EQ(BuffsOn(*s.Player(), 201), (Grants{{6, "test"}})); }},
    {"1018_second_stack_keeps_the_first", 1018, 1, {}, [](BattleSituation& s) {
        EventContext added(EventType::PassiveAdded, s.Player(), s.Player());
        // Calls the logic directly with a stack of 2. It has to answer false and leave the first
        // registration alone, so that the grant of 1 below becomes 2.
        EXPECT_FALSE(Perk_1018().TryInvoke(s.Data(), *s.Player(), 2, 1, added));
        s.Grant(s.Player(), PassiveType::Buff, 201, 1, "test");
    }, [](BattleSituation& s) { EXPECT_EQ(BuffsOn(*s.Player(), 201), (Grants{{2, "test"}})); }},
    {"1019_heal_below_full", 1019, 1, Health(60), [](BattleSituation& s) { s.Offer(HealthChange(s, 10)); },
     [](BattleSituation& s) { EXPECT_EQ(BuffsOn(*s.Player(), 201), (Grants{{1, "perk_1019"}})); }},
    {"1019_heal_to_exactly_full", 1019, 1, Health(100), [](BattleSituation& s) { s.Offer(HealthChange(s, 10)); },
     [](BattleSituation& s) { EXPECT_TRUE(BuffsOn(*s.Player(), 201).empty()); }},
    {"1020_piercing_attack", 1020, 1, {}, [](BattleSituation& s) {
        EventContext attack(EventType::Attacking, s.Player(), s.AddEnemy(0));
        Damage damage;
        // A normal hit goes first and must give nothing. The one stack expected at the end comes
        // from the second offer.
        damage.Type = DamageType::Normal;
        attack.Damage = damage;
        s.Offer(attack);
        // Critical is set along with Pierce, so the perk has to test for the Pierce flag and not
        // for equality.
        attack.Damage->Type = DamageType::Pierce | DamageType::Critical;
        s.Offer(attack);
    }, [](BattleSituation& s) { EXPECT_EQ(BuffsOn(*s.Player(), 201), (Grants{{1, "perk_1020"}})); }},
    {"1023_healing_items_heal_nothing", 1023, 1, Health(50), [](BattleSituation& s) {
        // The item in the context is what sets this heal apart from the next one: the first leaves
        // health at 50, the second brings it to 60.
        EventContext byItem(EventType::None, s.Player(), s.AddItem(kHealing), s.Player());
        Ops::HealOperations::Execute(s.Data(), 10, byItem);
        EXPECT_FLOAT_EQ(Stat(*s.Player(), StatType::CurrentHealth), 50);
        Ops::HealOperations::Execute(s.Data(), 10, EventContext(EventType::None, s.Player(), s.Player()));
    }, [](BattleSituation& s) {
        EXPECT_FLOAT_EQ(Stat(*s.Player(), StatType::CurrentHealth), 60);
        EXPECT_FLOAT_EQ(s.Player()->PassiveManager().GetPassiveStrength(202), 2);
    }},
    {"1024_loses_at_most_current", 1024, 1, Health(3), [](BattleSituation& s) {
        s.Offer(Own(EventType::StartingTurn, s));
    }, [](BattleSituation& s) {
        // Only 3 health was there to lose, so it stops at 0 and does not go below. The stacks of
        // buff 202 are granted all the same.
        EXPECT_FLOAT_EQ(Stat(*s.Player(), StatType::CurrentHealth), 0);
        EXPECT_EQ(BuffsOn(*s.Player(), 202), (Grants{{2, "perk_1024"}}));
    }},
    {"1026_once_at_40_percent", 1026, 1, Health(40), [](BattleSituation& s) {
        // Health starts at exactly 40 percent, which already counts. The second loss must not
        // grant again, so the list holds a single entry of 10.
        s.Offer(HealthChange(s, -10));
        s.Offer(HealthChange(s, -10));
    }, [](BattleSituation& s) { EXPECT_EQ(BuffsOn(*s.Player(), 201), (Grants{{10, "perk_1026"}})); }},
    {"1026_not_above_40_percent", 1026, 1, Health(41), [](BattleSituation& s) { s.Offer(HealthChange(s, -10)); },
     [](BattleSituation& s) { EXPECT_TRUE(BuffsOn(*s.Player(), 201).empty()); }},
    {"1026_max_health_zero", 1026, 1, Health(0, 0), [](BattleSituation& s) { s.Offer(HealthChange(s, -10)); },
     [](BattleSituation& s) { EXPECT_TRUE(BuffsOn(*s.Player(), 201).empty()); }},
    {"1028_extra_claw_at_low_health", 1028, 1, Health(40), [](BattleSituation& s) {
        const auto outcome = s.Offer(Own(EventType::StartingTurn, s));
        // The extra claw has to be shown as well as stored, so the offer must yield this clip in
        // addition to the claw that expect looks for.
        EXPECT_NE(std::find(outcome.Kinds().begin(), outcome.Kinds().end(), AnimationClip::Type::PushGrabberTokens),
                  outcome.Kinds().end());
    }, [](BattleSituation& s) { EXPECT_TRUE(s.Player()->ClawManager().HasNextClaw()); }},
    {"1036_turn_start", 1036, 1, {}, [](BattleSituation& s) {
        s.Offer(Own(EventType::StartingTurn, s));
        // The second turn start must not let the stacks pile up: one stack of buff 213 remains.
        s.Offer(Own(EventType::StartingTurn, s));
    }, [](BattleSituation& s) { EXPECT_EQ(BuffsOn(*s.Player(), 213), (Grants{{1, "perk_1036"}})); }},
    {"1038_sword_used_gives_block", 1038, 1, {}, [](BattleSituation& s) {
        s.Offer(EventContext(EventType::ItemUsed, s.Player(), s.AddItem(kSword), nullptr));
        // The support item must add no block, so the 4 expected comes from the sword alone.
        s.Offer(EventContext(EventType::ItemUsed, s.Player(), s.AddItem(kSupport), nullptr));
    }, [](BattleSituation& s) { EXPECT_FLOAT_EQ(Stat(*s.Player(), StatType::Block), 4); }},
    {"1043_kill_heals_by_amplify", 1043, 2, Health(50), [](BattleSituation& s) { s.Offer(Kill(s)); },
     [](BattleSituation& s) { EXPECT_FLOAT_EQ(Stat(*s.Player(), StatType::CurrentHealth), 52); }},
    {"1050_five_stacks", 1050, 1, {}, [](BattleSituation& s) {
        s.Grant(s.Player(), PassiveType::Buff, 202, 5, "test");
        s.Offer(Own(EventType::StartingTurn, s));
    }, [](BattleSituation& s) {
        // Of the 5 stacks of buff 202, 3 remain, and 2 stacks of buff 201 appear under the perk's
        // key.
        EXPECT_EQ(s.Player()->PassiveManager().GetPassiveStack(202), 3);
        EXPECT_EQ(BuffsOn(*s.Player(), 201), (Grants{{2, "perk_1050"}}));
    }},
    {"1051_below_half", 1051, 1, Health(40), [](BattleSituation& s) { s.Offer(HealthChange(s, -1, s.Player())); },
     [](BattleSituation& s) {
        // At 40 of 100 the strength of buff 202 doubles from 1 to 2, and a clean-up passive is
        // filed next to it to undo that later.
        EXPECT_FLOAT_EQ(s.Player()->PassiveManager().GetPassiveStrength(202), 2);
        auto cleanUp =
            PassiveOfLogic(*s.Player(), "passive_remove_passive_strength_modifier_of_key_when_above_half_health");
        ASSERT_TRUE(cleanUp);
        EXPECT_EQ(cleanUp->configId, -1);
    }},
    {"1051_cleared_back_above_half", 1051, 1, Health(40), [](BattleSituation& s) {
        s.Offer(HealthChange(s, -1, s.Player()));
        // Back to half health: its clean-up takes the strength bonus and itself, once.
        s.Player()->StatManager().SetStat({StatType::CurrentHealth, 50, EventContext()});
        // The health was set directly above because an offered change is only an event. This event
        // gives the clean-up its chance to look at the new value.
        s.Offer(HealthChange(s, 10, s.Player()));
    }, [](BattleSituation& s) {
        EXPECT_FLOAT_EQ(s.Player()->PassiveManager().GetPassiveStrength(202), 1);
        EXPECT_FALSE(
            PassiveOfLogic(*s.Player(), "passive_remove_passive_strength_modifier_of_key_when_above_half_health"));
    }},
    {"1052_buff_202_heal_past_full", 1052, 1, Health(100), [](BattleSituation& s) {
        auto heal = HealthChange(s, 7, s.Player());
        s.Offer(heal);  // not made by buff 202
        // The context now names buff 202 as the maker of the heal. Health is already full, so all
        // 7 points become block; the first offer added none, or the sum would be 14.
        heal.Passive = std::make_shared<Passive>(PassiveType::Buff, 202, "");
        s.Offer(heal);
    }, [](BattleSituation& s) { EXPECT_FLOAT_EQ(Stat(*s.Player(), StatType::Block), 7); }},
    {"1056_heal_by_block", 1056, 1, [] { auto stats = Health(50); stats.block = 20; return stats; }(),
     [](BattleSituation& s) { s.Offer(Own(EventType::StartingTurn, s)); },
     [](BattleSituation& s) { EXPECT_FLOAT_EQ(Stat(*s.Player(), StatType::CurrentHealth), 55); }},
    {"1064_block_for_missing_health", 1064, 2, Health(60), [](BattleSituation& s) {
        // With 40 health missing and two stacks, the turn's end brings 10 block.
        s.Offer(Own(EventType::EndingTurn, s));
    }, [](BattleSituation& s) { EXPECT_FLOAT_EQ(Stat(*s.Player(), StatType::Block), 10); }},
    {"1065_at_55_percent", 1065, 1, Health(55), [](BattleSituation& s) { s.Offer(Own(EventType::StartingTurn, s)); },
     [](BattleSituation& s) { EXPECT_EQ(BuffsOn(*s.Player(), 201), (Grants{{2, "perk_1065"}})); }},
    {"1065_max_health_zero", 1065, 1, Health(0, 0), [](BattleSituation& s) { s.Offer(Own(EventType::StartingTurn, s)); },
     [](BattleSituation& s) { EXPECT_TRUE(BuffsOn(*s.Player(), 201).empty()); }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Perks, PerkTable, testing::ValuesIn(kPerks),
                         [](const testing::TestParamInfo<PerkCase>& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores, so the name field of a new row has to
                             // follow that too.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Game::Passives::Perks
