/*
 * Puts the next configured wave on a board without living enemies, and plays what that records
 * through the combat world. SpawnWaveState first rules out missing battle data and a lost battle,
 * then SpawnNextWaveAsync moves the shared battle counters on, draws an enemy per slot from
 * weighted pools and records the summons in a trigger scope. PrepareCombatState is a separate step
 * that records the warning clip. Both states open a scope, fill it, drop it and only then play,
 * and both wait for a frame after playing.
 */
#include "combat/spawn_wave_state.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "combat/combat_steps.h"
#include "combat_world/combat_world.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/enemy_pool_config.h"
#include "config/tables/battle/enemy_wave_config.h"
#include "platform/console.h"
#include "platform/tasks/scheduler.h"
#include "random/random_from_weight_extensions.h"
#include "run/find_target.h"
#include "run/operations/summon_operations.h"

namespace Game::Combat {
namespace {

using Gameplay::Operations::SummonOperations;

// A battle without data or without a result yet counts as not lost, so a fight still going on gets
// its wave.
bool IsLost(const BaseGameplayModeData& data) {
    return data.combatData && data.combatData->battleResult &&
           data.combatData->battleResult->outcome == BattleResultOutcome::Lose;
}

}  // namespace

SpawnWaveState::SpawnWaveState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data,
                               ICombatWorld& world)
    : BattleState(root, data, world, "SpawnWaveState") {}

platform::Task<> SpawnWaveState::EnteringAsync(Quendar::Core::IContext* context,
                                               platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    if (!_data.combatData) {
        platform::Console::Error("SpawnWaveState entered without battle data; no wave is spawned");
        co_return;
    }
    // A lost battle is being left: no wave comes into it.
    if (IsLost(_data)) co_return;
    // With an enemy still alive no counter moves and entering goes straight on to playing. The
    // returned bool is not needed: when no wave is left, the play and the view update below still
    // run.
    if (FindTarget::FindAliveTarget(_data, EntityType::Enemy, -1, TargetType::AllAllies).empty())
        co_await SpawnNextWaveAsync(token);
    co_await PlayCurrentScopeAsync(_data, _combatWorld, token);
    co_await platform::Scheduler::Main().NextFrame(token);
    _combatWorld.UpdateCombatView({&_data});
}

// Needs battle data, which the caller has checked. False means that nothing was changed; true also
// covers a wave that came out empty because its table or records were absent.
platform::Task<bool> SpawnWaveState::SpawnNextWaveAsync(platform::CancellationToken token) {
    CombatStateData& battle = *_data.combatData;
    // waveIndex is the wave already spawned, so the test looks one ahead: with 3 waves and index
    // 2, 2 + 1 >= 3 stops here before a counter changes. The cast keeps the comparison signed.
    if (battle.waveIndex + 1 >= static_cast<int32_t>(battle.waves.size())) {
        platform::Console::Warning("The board is empty after the last wave (" +
                                   std::to_string(battle.waveIndex) + "); no wave is spawned");
        co_return false;
    }
    const EventContext spawn = EventContext::Empty;
    // The turn count and the index are set before UpdateNewRound, so that call already finds the
    // new wave's values in the battle data.
    battle.playerTurnCount = -1;
    ++battle.waveIndex;
    battle.UpdateNewRound();

    // Held in a local for as long as the raw table and record pointers taken from it below are in
    // use.
    const auto set = Config::Loader::Current();
    const Config::EnemyWaveConfig* waves = set ? set->EnemyWaveConfig.get() : nullptr;
    const Config::EnemyPoolConfig* pools = set ? set->EnemyPoolConfig.get() : nullptr;
    const int32_t waveId = battle.waves[static_cast<size_t>(battle.waveIndex)];
    // The indexer logs a missing wave; it then comes as an empty one.
    const Config::EnemyWaveRecord* wave = waves ? (*waves)[waveId] : nullptr;
    if (!waves)
        platform::Console::Error("No wave table is loaded; wave " + std::to_string(waveId) + " is empty");

    // Indexed by slot; an entry left null is an empty slot.
    std::vector<std::shared_ptr<EnemyEntity>> slots(Formation::MAX_SIZE);
    battle.enemyFormation.mask = 0;
    const FormationType formationType = wave ? wave->formationType : FormationType::TwoFrontOneBack;
    battle.enemyFormation.formationType = formationType;

    auto& scope = *_data.triggerScope;
    scope.New("spawn-wave", spawn);
    if (wave) {
        // A wave takes every second slot: OneFrontTwoBack the odd ones from 1, other formations
        // the even ones from 0.
        const int32_t first = formationType == FormationType::OneFrontTwoBack ? 1 : 0;
        // Taken by reference so that the draws work on the run's own stream; with a copy the run's
        // state would not move on.
        auto& monster = _data.randomState.Get(RandomType::Monster).value;
        for (int32_t slot = first; slot < Formation::MAX_SIZE; slot += 2) {
            // Turns the slot back into a place in the wave's list: with first = 1, slot 3 gives (3
            // - 1) / 2 = 1.
            const size_t position = static_cast<size_t>((slot - first) / 2);
            if (position >= wave->pools.size()) continue;  // a wave of fewer positions
            const int32_t poolId = wave->pools[position];
            // A pool without a record leaves its slot empty.
            const Config::EnemyPoolRecord* found = nullptr;
            if (pools) {
                const auto pool = pools->Get(poolId);
                if (!pool.IsErr()) found = pool.Value;
            }
            if (!found) continue;
            const Config::EnemyPoolRecord& record = *found;
            // Checked before the draw, which needs at least one entry to choose from.
            if (record.pools.empty()) {
                platform::Console::Warning("Enemy pool " + std::to_string(poolId) + " lists no enemy; slot " +
                                           std::to_string(slot) + " stays empty");
                continue;
            }
            const Id enemyId =
                Quendar::RandomGenerators::RandomFromWeightExtensions<Id>::GetRandomIndexFromListRate(
                    std::span<const Quendar::RandomGenerators::WeightElement<Id>>(record.pools), monster);
            std::shared_ptr<EnemyEntity> added;
            // When the summon leaves `added` unset, the slot simply stays null.
            SummonOperations::TryExecute(_data, enemyId, slot, spawn, added);
            slots[static_cast<size_t>(slot)] = added;
        }
    }
    // Recorded actions are triggered while their scope is still the current one; the drop comes
    // after them, the playing last.
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();
    co_await PlayCurrentScopeAsync(_data, _combatWorld, token);
    battle.enemyFormation.entities = std::move(slots);
    co_return true;
}

PrepareCombatState::PrepareCombatState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data,
                                       ICombatWorld& world)
    : BattleState(root, data, world, "PrepareCombatState") {}

platform::Task<> PrepareCombatState::EnteringAsync(Quendar::Core::IContext* context,
                                                   platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    auto& scope = *_data.triggerScope;
    scope.New("setup-ui", EventContext(EventType::None, _data.player, nullptr));
    // At Normal difficulty or without battle data the scope gets no clip, yet it is opened and
    // dropped all the same, so the steps after it do not differ.
    if (_data.combatData && _data.combatData->battleDifficulty != BattleDifficulty::Normal)
        scope.current().AppendAnimationClip(
            _data.animationClipFactory().CreateShowWarningEnemy(BattleDifficulty::Boss));
    scope.DropCurrentScope();
    co_await PlayCurrentScopeAsync(_data, _combatWorld, token);
    co_await platform::Scheduler::Main().NextFrame(token);
}

}  // namespace Game::Combat
