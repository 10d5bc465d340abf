#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "combat/combat_state.h"
#include "combat_world/headless/headless_world_builder.h"
#include "content/register_bindings.h"
#include "run/operations/attack_operations.h"
#include "run/testing/battle_situation.h"

namespace Game::Combat {
namespace {

using Testing::BattleSituation;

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
    Gameplay::Operations::AttackOperations::TryExecute(s.Data(), damage, context);
    BaseGameplayModeData::TriggerAllActionInScope(scope, s.Data());
    scope.DropCurrentScope();
}

bool IsDead(BattleSituation& s) {
    const auto& dead = s.Battle().deadEntities;
    return std::any_of(dead.begin(), dead.end(),
                       [&](const auto& e) { return e && e->guid == s.Player()->guid; });
}

// Perk 1027 is a second life for the run, not for each battle: the battle's own clean-up (the one
// every battle runs on entry and exit) takes its buff 207 but leaves the permanent perk spent.
TEST(BattleReset, APermanentSecondLifeStaysSpentInTheNextBattle) {
    BattleSituation s(&Content::RegisterBindings);
    auto scene = Headless::HeadlessWorldBuilder().Build();
    CombatState battle(nullptr, s.Data(), *scene->world);
    auto enemy = s.AddEnemy(0);
    s.Grant(s.Player(), PassiveType::Perk, 1027, 1, "reward");

    LethalHit(s, enemy);
    EXPECT_FLOAT_EQ(s.Player()->StatManager().GetStatValue(StatType::CurrentHealth), 50);
    EXPECT_FALSE(IsDead(s));
    EXPECT_EQ(BattleSituation::GrantsOn(*s.Player(), PassiveType::Buff, 207).size(), 1u);

    const EventContext reset(EventType::None, s.Player(), s.Player());
    battle.CleanupTemporaryData(reset);
    EXPECT_TRUE(BattleSituation::GrantsOn(*s.Player(), PassiveType::Buff, 207).empty());
    EXPECT_EQ(s.Player()->PassiveManager().GetPassiveStack(1027), 1);

    LethalHit(s, enemy);
    EXPECT_LE(s.Player()->StatManager().GetStatValue(StatType::CurrentHealth), 0);
    EXPECT_TRUE(IsDead(s));
}

}  // namespace
}  // namespace Game::Combat
