#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/state_machine/async_hierarchy_state_machine.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/services/ports/tutorials_controller.h"

namespace Game {
class CombatStateData;
class ClawMachine;
class CombatWorld;
}  // namespace Game

namespace Game::Gameplay::Modes::Tutorials {

// The lesson's states in the order they were entered, kept by the tutorial mode (the run's
// report prints them).
class LessonJournal {
public:
    virtual ~LessonJournal() = default;
    const std::vector<std::string>& EnteredStates() const noexcept { return entered_; }
    void Entered(std::string name) { entered_.push_back(std::move(name)); }

private:
    std::vector<std::string> entered_;
};

// Notes the state in its root's journal, when the root keeps one.
void NoteEntered(const Quendar::Core::AsyncHierarchyStateMachine& state);

// What every scripted battle state of the tutorial keeps: the run model and the scene as the tree
// hands it. The concrete scene is asked for when the state is entered, so the tree can be built
// (and its structure tested) over any world.
class TutorialState : public Quendar::Core::AsyncHierarchyStateMachine {
protected:
    TutorialState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
        : AsyncHierarchyStateMachine(root), _data(data), _world(world) {}

    // The game's combat scene; another world fails naming the state.
    CombatWorld& Scene() const;
    // The scene's claw machine; a scene without the real one fails.
    ClawMachine& Machine() const;
    // The battle being played; a run without one fails naming the state.
    CombatStateData& Battle() const;
    // Resolves the current scope, drops it, plays the clips of the scope then current and resets.
    platform::Task<> ResolveAndPlayAsync(platform::CancellationToken token);
    // Plays the current scope's clips and resets the stack.
    platform::Task<> PlayAndResetAsync(platform::CancellationToken token);
    // Sends the trigger without holding this state's entering open on the change it makes.
    void Send(int32_t trigger, platform::CancellationToken token);

    BaseGameplayModeData& _data;
    ICombatWorld& _world;
};

// The overlay every lesson step speaks through.
GameSystem::ITutorialsController& Overlay();

// The overlay's one-step tutorial with no finish callback, shown after Enable.
platform::Task<> RunOneStepAsync(GameSystem::TutorialProvider step, bool enableFirst,
                                 platform::CancellationToken token);

// The actor of every lesson bubble: actor 1 on the left, Normal, at `position`, saying `key`.
GameSystem::Actor LessonActor(platform::Vector2 position, const char* key);

}  // namespace Game::Gameplay::Modes::Tutorials
