#pragma once

#include <cstdint>

#include "combat/battle_state.h"

namespace Game::Combat::Enemies {

// The enemies' start of turn: the phase banner, their start-of-turn passives, block and timed tags.
class StartTurnState : public BattleState {
public:
    StartTurnState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

// Every living enemy, in slot order, carries out the intents shown this round; the battle-end
// check runs after each.
class ActingState : public BattleState {
public:
    static constexpr int32_t WET_DEBUFF_CONFIG_ID = 313;
    static constexpr int32_t WET_DEBUFF_STACK = 5;

    ActingState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

// The enemies' end of turn: their end-of-turn passives, then a new round.
class EndTurnState : public BattleState {
public:
    EndTurnState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

}  // namespace Game::Combat::Enemies
