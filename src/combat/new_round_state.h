#pragma once

#include <cstdint>

#include "combat/battle_state.h"
#include "run/entities/passive_manager.h"

namespace Game::Combat {

// The first battle sub-state, entered every round: advances the counter, escalates long fights,
// lets its spawner bring the next wave and hands over to the intent display.
class NewRoundState : public BattleState {
public:
    static constexpr int32_t VULNERABLE_ROUND_COUNT = 5;
    static constexpr int32_t VULNERABLE_CONFIG_ID = 306;
    static constexpr int32_t VULNERABLE_BASE_STACK = 1;
    static constexpr int32_t VULNERABLE_ADDED_PER_ROUND = 2;
    static constexpr int32_t VULNERABLE_ADDED_STACK = 1;
    static constexpr int32_t SUDDEN_DEATH_ROUND_COUNT = 12;

    NewRoundState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

    // Debuff 304, one stack, no key: built once for the loaded passive tables.
    static const AddingPassiveRequest& SuddenDeathPassiveRequest();
    // The vulnerable stacks a round adds at `counter` (0 before VULNERABLE_ROUND_COUNT).
    static int32_t VulnerableStacks(int32_t counter);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
    platform::Task<> OnEnteredAsync(Quendar::Core::IContext* context,
                                    platform::CancellationToken token) override;

private:
    // Set when the entering step sent Lose: the battle is being left, so nothing follows.
    bool leaving_ = false;
};

}  // namespace Game::Combat
