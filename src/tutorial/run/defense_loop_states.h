#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "run/entities/item_entity.h"
#include "tutorial/run/tutorial_state.h"

namespace Game::Gameplay::Modes::Tutorials::DefenseLoops {

// Each pass of the loop: the hero at 1 health; its clips play with the player turn's first batch.
class StartDefenseLoop final : public TutorialState {
public:
    static constexpr float kLoopHealth = 1;

    StartDefenseLoop(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
        : TutorialState(root, data, world) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

// One claw, steered by the player, its items used as they arrive.
class PlayerTurn final : public TutorialState {
public:
    static constexpr int32_t kClawId = 1;
    static constexpr double kItemWaitSeconds = 3;

    PlayerTurn(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
        : TutorialState(root, data, world) {}

    platform::Task<> StartControlGrabberAsync(bool isActive, platform::CancellationToken token);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
    platform::Task<> OnExitAsync(platform::CancellationToken token) override;
};

// The enemies act on the intents they show; the first death of the hero ends the turn.
class EnemyTurn final : public TutorialState {
public:
    EnemyTurn(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
        : TutorialState(root, data, world) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

// The hero fell: "tutorial_shield_try", then the loop again.
class Lose final : public TutorialState {
public:
    Lose(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
        : TutorialState(root, data, world) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

// The hero held: two reinforcements, full health, "tutorial_kill_all", the lesson recorded as
// finished, then the battle goes on as an ordinary one.
class Exit final : public TutorialState {
public:
    static constexpr int32_t kReinforcementId = 1015;
    static constexpr int32_t kReinforcementSlots[] = {3, 5};

    Exit(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
        : TutorialState(root, data, world) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

// The one bubble step of Lose and Exit: a tap on the combat screen's area ends it.
GameSystem::TutorialProvider CombatViewBubble(ICombatWorld& world, const char* key);

}  // namespace Game::Gameplay::Modes::Tutorials::DefenseLoops
