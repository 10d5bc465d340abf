/*
 * Decides who has won a battle and sends the matching trigger. CombatOverAsync obeys a result that
 * is already stored; otherwise it asks GetWinnerSide, stores the outcome, awaits the controller
 * and only then sends.
 */
#include "combat/combat_operations.h"

#include "combat/combat_steps.h"
#include "run/combat_model/combat_controller.h"
#include "run/combat_model/triggers.h"

namespace Game::Combat {

Side CombatOperations::GetWinnerSide(const BaseGameplayModeData& data) {
    // Tested before the enemies, so a battle in which both sides are dead goes to the enemy.
    if (!data.player || data.player->IsDead()) return Side::Enemy;
    const auto& battle = data.combatData;
    if (!battle) return Side::None;
    // With two waves at index 0, 2 is not 1, so a cleared board is no win yet.
    const bool lastWave = static_cast<int32_t>(battle->waves.size()) == battle->waveIndex + 1;
    if (!lastWave) return Side::None;
    for (const auto& enemy : battle->enemyFormation.entities)
        if (enemy && !enemy->IsDead()) return Side::None;
    return Side::Player;
}

platform::Task<bool> CombatOperations::CombatOverAsync(Quendar::Core::AsyncHierarchyStateMachine& machine,
                                                       BaseGameplayModeData& data,
                                                       platform::CancellationToken token) {
    const auto battle = data.combatData;
    if (!battle) co_return false;
    if (battle->battleResult) {
        // Every outcome other than Win, Abandon and Exception included, takes the Lose trigger.
        const bool won = battle->battleResult->outcome == BattleResultOutcome::Win;
        SendDetached(machine, won ? Triggers::Combats::Win : Triggers::Combats::Lose, token);
        co_return true;
    }
    const Side winner = GetWinnerSide(data);
    if (winner == Side::None) co_return false;
    const bool playerWon = winner == Side::Player;
    // Stored before the await, so a check made meanwhile finds it.
    battle->battleResult =
        BattleResult(playerWon ? BattleResultOutcome::Win : BattleResultOutcome::Lose, data.stage);
    if (auto controller = data.combatController)
        co_await controller->OnCombatOverAsync(data, playerWon, token);
    SendDetached(machine, playerWon ? Triggers::Combats::Win : Triggers::Combats::Lose, token);
    co_return true;
}

}  // namespace Game::Combat
