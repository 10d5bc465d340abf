/*
 * Runs perks through a whole BattleSituation with the content bindings registered and reads the
 * outcome from the run model: stats, modifiers by key, granted buffs and each passive's trigger
 * count. Grants, hits and removals go through the same operations and trigger scopes as play, so a
 * check after a helper sees the perks' answers too. Two tests instead ask a perk's validity check
 * directly, with a hand-made context. The last two cover what must hold outside a battle: perk
 * effects surviving a save and a load, and perk keys resolving to bound logic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/binding/passive_logic_keys.h"
#include "config/binding/type_binder.h"
#include "content/passives/perks/perks.h"
#include "content/passives/perks/register_perk_bindings.h"
#include "content/register_bindings.h"
#include "core/json/json_convert_data.h"
#include "platform/json/type_registry.h"
#include "run/entities/entity_json.h"
#include "run/operations/attack_operations.h"
#include "run/operations/passive_operations.h"
#include "run/testing/battle_situation.h"

namespace Game::Passives::Perks {
namespace {

using Testing::BattleSituation;
namespace Ops = Gameplay::Operations;

// Null when the entity lacks the perk, so callers assert on it first. The shared pointer lets a
// test watch one passive across later grants.
std::shared_ptr<Passive> PerkOn(const Entity& entity, int32_t id) {
    for (const auto& passive : entity.Passives())
        if (passive->type == PassiveType::Perk && passive->configId == id) return passive;
    return nullptr;
}

// Perks sign their stat modifiers with their key, so the count tells whether a perk's write is
// present, and whether it is there twice.
int32_t CountOf(const Entity& entity, StatType type, const std::string& key) {
    const auto modifiers = entity.StatManager().GetStatModifiers(type);
    return static_cast<int32_t>(
        std::count_if(modifiers.begin(), modifiers.end(), [&](const auto& m) { return m.Key == key; }));
}

// Several perks given in one scope, as the run start gives the class's perks: their events
// resolve only afterwards, and the first of them serves every armed perk.
void AddInOneScope(BattleSituation& s, std::initializer_list<int32_t> perks) {
    auto& scope = *s.Data().triggerScope;
    scope.New("add-perks", EventContext::Empty);
    EventContext context(EventType::None, s.Player(), s.Player());
    for (int32_t id : perks)
        Ops::PassiveOperations::Add(s.Data(), AddingPassiveRequest(PassiveType::Perk, id, 1, "start"),
                                    context);
    // The queued events must run before the scope is dropped. By now all the listed perks are on
    // the player, so one addition event can reach several armed perks, which is the case under
    // test.
    BaseGameplayModeData::TriggerAllActionInScope(scope, s.Data());
    scope.DropCurrentScope();
}

TEST(PerkOncePerAddition, PerksAddedTogetherAtRunStartEachActOnce) {
    BattleSituation s(Content::RegisterBindings);
    AddInOneScope(s, {1000, 1006, 1005, 1011, 1049});
    for (int32_t id : {1000, 1006, 1005, 1011, 1049}) {
        auto perk = PerkOn(*s.Player(), id);
        ASSERT_TRUE(perk) << id;
        EXPECT_EQ(perk->triggeredTimes, 1) << id;
    }
    EXPECT_EQ(CountOf(*s.Player(), StatType::MaxHealth, "perk_1000"), 1);
    EXPECT_EQ(CountOf(*s.Player(), StatType::NeutralItemInPoolCapacity, "perk_1005"), 1);
    // Two shares of 0.1 on a base of 100 add up to 120; compounded they would give 121, and a perk
    // acting twice would give at least 130.
    EXPECT_FLOAT_EQ(s.Player()->StatManager().GetStatValue(StatType::MaxHealth), 120);
}

TEST(PerkOncePerAddition, AWriteThatChangedNothingStaysArmedForTheNextAddition) {
    BattleSituation s(Content::RegisterBindings);
    // Equal to what perk 1011 writes for one stack, key included, so the perk's own write finds
    // nothing to change.
    const StatModifier same(-0.15f, StatModifierType::BaseMultiplicative, LifeTimeType::None, "perk_1011");
    s.Player()->StatManager().TryAddStatModifier(StatType::AdditionalDamageTakenPercentage, same);

    s.Grant(s.Player(), PassiveType::Perk, 1011, 1, "reward");
    auto perk = PerkOn(*s.Player(), 1011);
    ASSERT_TRUE(perk);
    EXPECT_EQ(perk->triggeredTimes, 0);

    // Another passive's addition reaches it again; now the write changes something.
    s.Player()->StatManager().RemoveStatModifier(StatType::AdditionalDamageTakenPercentage, "perk_1011");
    s.Grant(s.Player(), PassiveType::Perk, 1000, 1, "reward");
    EXPECT_EQ(perk->triggeredTimes, 1);
    EXPECT_EQ(CountOf(*s.Player(), StatType::AdditionalDamageTakenPercentage, "perk_1011"), 1);

    // Disarmed: a further addition of something else leaves it alone.
    s.Player()->StatManager().RemoveStatModifier(StatType::AdditionalDamageTakenPercentage, "perk_1011");
    s.Grant(s.Player(), PassiveType::Perk, 1006, 1, "reward");
    // The modifier was taken away before this grant, so 0 proves that no second write happened;
    // left in place, it would hide one.
    EXPECT_EQ(CountOf(*s.Player(), StatType::AdditionalDamageTakenPercentage, "perk_1011"), 0);
}

// An enemy hit for more than the hero's health, resolved as a battle resolves it.
void LethalHit(BattleSituation& s, const std::shared_ptr<EnemyEntity>& enemy) {
    auto& scope = *s.Data().triggerScope;
    scope.New("enemy-attack", EventContext::Empty);
    Damage damage;
    damage.Owner = enemy;
    damage.Attacker = enemy;
    damage.Receiver = s.Player();
    damage.Strength = 500;
    damage.Type = DamageType::Pierce;
    EventContext context(EventType::None, enemy, s.Player());
    Ops::AttackOperations::TryExecute(s.Data(), damage, context);
    BaseGameplayModeData::TriggerAllActionInScope(scope, s.Data());
    scope.DropCurrentScope();
}

bool IsDead(BattleSituation& s) {
    const auto& dead = s.Battle().deadEntities;
    // Compared by guid, not by pointer, and empty entries are skipped.
    return std::any_of(dead.begin(), dead.end(),
                       [&](const auto& e) { return e && e->guid == s.Player()->guid; });
}

TEST(Perk1027, SavesTheHeroFromTheFirstLethalHitOnly) {
    BattleSituation s(Content::RegisterBindings);
    auto enemy = s.AddEnemy(0);
    s.Grant(s.Player(), PassiveType::Perk, 1027, 1, "reward");

    LethalHit(s, enemy);
    // The hit alone leaves health at 0 or below, as the second one does further down, so the 50
    // comes from the perk.
    EXPECT_FLOAT_EQ(s.Player()->StatManager().GetStatValue(StatType::CurrentHealth), 50);
    EXPECT_FALSE(IsDead(s));
    EXPECT_EQ(BattleSituation::GrantsOn(*s.Player(), PassiveType::Buff, 207),
              (std::vector<BattleSituation::GrantedStack>{{1, "perk_1027"}}));

    // Once buff 207 is gone, the spent perk does not act again: the next lethal hit kills. (That the
    // battle's own reset keeps it spent is tests/battle/battle_reset_test.cpp.)
    Ops::PassiveOperations::Remove(s.Data(), PassiveType::Buff, 207, 1,
                                   EventContext(EventType::None, s.Player(), s.Player()));
    // With the buff still present, the second hit would say nothing about the spent perk, so the
    // test stops here.
    ASSERT_TRUE(BattleSituation::GrantsOn(*s.Player(), PassiveType::Buff, 207).empty());
    LethalHit(s, enemy);
    EXPECT_LE(s.Player()->StatManager().GetStatValue(StatType::CurrentHealth), 0);
    EXPECT_TRUE(IsDead(s));
}

TEST(Perk1027, NoBattleNoSecondLife) {
    BattleSituation s(Content::RegisterBindings);
    s.Grant(s.Player(), PassiveType::Perk, 1027, 1, "reward");
    s.Player()->StatManager().SetStat({StatType::CurrentHealth, 0, EventContext()});
    EventContext hit(EventType::DamageTaken, nullptr, s.Player());
    // Logic instances hold no state, so a temporary one answers like the bound one. The same owner
    // and context are asked again after the battle ends, which leaves the battle as the only
    // difference.
    EXPECT_TRUE(Perk_1027().IsValidContext(s.Data(), *s.Player(), hit));
    s.EndBattle();
    EXPECT_FALSE(Perk_1027().IsValidContext(s.Data(), *s.Player(), hit));
}

TEST(Perk1027, ASetToExactlyZeroCountsAsALoss) {
    BattleSituation s(Content::RegisterBindings);
    s.Player()->StatManager().SetStat({StatType::CurrentHealth, 0, EventContext()});
    EventContext set(EventType::ChangingStat, nullptr, s.Player());
    set.StatModifier.emplace(StatType::CurrentHealth,
                             StatModifier(0, StatModifierType::Set, LifeTimeType::None, ""));
    EXPECT_TRUE(Perk_1027().IsValidContext(s.Data(), *s.Player(), set));
    // The owner's health is still 0 here; only the value being set differs, so the refusal comes
    // from the modifier and not from the health.
    set.StatModifier->second.Value = 1e-3f;
    EXPECT_FALSE(Perk_1027().IsValidContext(s.Data(), *s.Player(), set));
}

TEST(PerkSave, StackMultiplierAndHealingBlockSurviveAResume) {
    BattleSituation s(Content::RegisterBindings);
    s.Grant(s.Player(), PassiveType::Perk, 1018, 1, "reward");
    s.Grant(s.Player(), PassiveType::Perk, 1023, 1, "reward");
    const auto& settings = Quendar::Core::JsonConvertData::Settings();
    const std::string text = EntityRecords::WriteRunRecord(s.Data(), settings);

    BaseGameplayModeData read;
    platform::json::ReadReport report;
    ASSERT_TRUE(EntityRecords::ReadRunRecord(text, read, settings, &report));
    // Members that fail to read are counted in the report, so this is checked apart from the
    // return value.
    EXPECT_EQ(report.memberErrors, 0);
    ASSERT_TRUE(read.player);

    const auto doubled = read.player->PassiveManager().addingOutputManager.GetModifiedRequest(
        AddingPassiveRequest(PassiveType::Buff, 201, 3, "test"));
    // One stack of perk 1018 doubles the grant: 3 becomes 6.
    EXPECT_EQ(doubled.stack, 6);

    const auto& chain = read.player->StatManager().UpdateStatRequestModifiers();
    ASSERT_EQ(chain.size(), 1u);
    ASSERT_EQ(chain.begin()->second.size(), 1u);
    // The cast shows that the concrete type came back from the record, and fails on a null entry
    // as well.
    EXPECT_TRUE(std::dynamic_pointer_cast<Perk_1023>(chain.begin()->second.begin()->second));

    auto item = s.AddItem(1003);  // tagged Healing
    UpdateStatRequest heal{StatType::CurrentHealth, 10,
                           EventContext(EventType::None, nullptr, item, nullptr)};
    EXPECT_FLOAT_EQ(read.player->StatManager().ApplyRequestModifiers(heal).Amount, 0);
    // Without an item the same request keeps its full 10, so the block applies to healing items
    // and not to every heal.
    heal.EventContext.Item = nullptr;
    EXPECT_FLOAT_EQ(read.player->StatManager().ApplyRequestModifiers(heal).Amount, 10);
}

TEST(PerkKeys, EveryPerkKeyResolvesAfterTheRegistration) {
    Config::TypeBinder::ResetForTesting();
    RegisterPerkBindings();
    // Only the perk bindings are registered between the reset and this call, so a key cannot
    // resolve through some other registration.
    Config::TypeBinder::Initialize();
    int32_t perks = 0;
    for (const auto& row : Config::kPassiveLogicKeys) {
        const std::string key(row.key);
        // A match at position 0 only, which makes this a prefix test.
        if (key.rfind("perk_10", 0) != 0) continue;
        ++perks;
        EXPECT_TRUE(Quendar::Core::TypeBinder::Binded<IPassiveLogic>::Get(key)) << key;
    }
    // Guards against a loop that matched nothing and so passed. The number equals the perk classes
    // declared in perks.h and has to change with them.
    EXPECT_EQ(perks, 34);
    // The binder is shared by the whole process. The checks above are EXPECTs, which do not return
    // early, so a failed key still reaches this reset.
    Config::TypeBinder::ResetForTesting();
}

}  // namespace
}  // namespace Game::Passives::Perks
