/*
 * Prepares the player's turn in three successive trigger scopes: passives, block and water. The
 * first two are dropped unplayed, so their clips wait in the root, while the water scope is played
 * by itself. The battle-end check follows, and only a battle that goes on reaches the spell
 * cooldowns and the grab.
 */
#include "combat/player_start_turn.h"

#include <algorithm>

#include "combat/combat_operations.h"
#include "combat/combat_steps.h"
#include "combat_world/combat_world.h"
#include "run/combat_model/triggers.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/spell_operations.h"
#include "run/operations/stat_operations.h"

namespace Game::Combat::Players {

using Gameplay::Operations::ClawMachineOperations;
using Gameplay::Operations::SpellOperations;
using Gameplay::Operations::StatOperations;

StartTurn::StartTurn(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
    : BattleState(root, data, world, "Players.StartTurn") {}

platform::Task<> StartTurn::EnteringAsync(Quendar::Core::IContext* context,
                                          platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    auto& scope = *_data.triggerScope;
    const auto& player = _data.player;
    const EventContext none(EventType::None, player, player);

    // Start-of-turn passives: their clips stay in the root and play with the cooldowns.
    scope.New("trigger-buff", EventContext(EventType::StartingTurn, player, nullptr));
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();

    scope.New("recalculate-player-stack", none);
    auto& stats = player->StatManager();
    const float block = stats.GetStatValue(StatType::Block);
    const float retain = stats.GetStatValue(StatType::BlockRetainOnStartTurn);
    // Update takes a difference, so this brings block to the retained amount, up or down: 6 with 2
    // retained changes by -4, and 2 with 5 retained changes by 3.
    StatOperations::Update(_data, StatType::Block, retain - block, none, false);
    StatOperations::Reset(_data, StatType::BlockRetainOnStartTurn, 0, none);
    const float gain = stats.GetStatValue(StatType::BlockGainOnStartTurn);
    StatOperations::Reset(_data, StatType::BlockGainOnStartTurn, 0, none);
    // A zero gain is still applied but not animated.
    StatOperations::Update(_data, StatType::Block, gain, none, gain > 0);
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();

    // The water plays on its own, still inside its scope, so the clips above wait in the root.
    scope.New("reduce-water-level", none);
    auto& battle = *_data.combatData;
    battle.clawMachineWaterLevel -= 1;
    // The clamp covers both ends: level 0 falls to -1 and is set back to 0, level 6 falls to 5 and
    // is cut to 4.
    ClawMachineOperations::SetWaterLevel(_data, std::clamp(battle.clawMachineWaterLevel, 0, MAX_WATER_LEVEL));
    co_await PlayCurrentScopeAsync(_data, _combatWorld, token);

    const bool over = co_await CombatOperations::CombatOverAsync(*this, _data, token);
    // A finished battle gets its trigger from the check itself, so none is sent here.
    if (over) co_return;
    co_await SpellOperations::CooldownSpellAsync(_data, _combatWorld, UsageScope::Battle, token);
    SendDetached(*this, Triggers::Combats::Player::GrabbingItem, token);
}

}  // namespace Game::Combat::Players
