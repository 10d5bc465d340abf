/*
 * Gives the scripted battle states one way to reach the scene, the claw machine and the running
 * battle, looked up at each call and failing with the state's own name when absent. Playback goes
 * through the shared run data: a scope is resolved and dropped first, then whatever scope is
 * current is played. The free functions write to the root's journal and run single overlay steps.
 */
#include "tutorial/run/tutorial_state.h"

#include <utility>
#include <vector>

#include "claw_machine/machine/claw_machine.h"
#include "combat/combat_steps.h"
#include "combat_world/combat_world.h"
#include "platform/exception.h"
#include "run/services/ports/service_port.h"

namespace Game::Gameplay::Modes::Tutorials {

void NoteEntered(const Quendar::Core::AsyncHierarchyStateMachine& state) {
    // A root that is no journal is passed over silently. Entering the same state twice adds two
    // entries.
    if (auto* journal = dynamic_cast<LessonJournal*>(state.Root())) journal->Entered(state.ShortName());
}

CombatWorld& TutorialState::Scene() const {
    return Combat::RequireCombatWorld(_world, ShortName());
}

ClawMachine& TutorialState::Machine() const {
    auto* machine = dynamic_cast<ClawMachine*>(Scene().ClawMachine());
    // The cast also yields null for a null pointer, so a missing machine and one of another type
    // both end here.
    if (!machine)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        ShortName() + " needs the scene's claw machine");
    return *machine;
}

GameSystem::ITutorialsController& Overlay() {
    return GameSystem::Port<GameSystem::ITutorialsController>::Get();
}

CombatStateData& TutorialState::Battle() const {
    if (!_data.combatData)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        ShortName() + " needs a battle being played");
    return *_data.combatData;
}

platform::Task<> TutorialState::ResolveAndPlayAsync(platform::CancellationToken token) {
    auto& scope = *_data.triggerScope;
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    // The drop must follow the resolving and precede the playing, because PlayAndResetAsync plays
    // whichever scope is current by then.
    scope.DropCurrentScope();
    co_await PlayAndResetAsync(std::move(token));
}

platform::Task<> TutorialState::PlayAndResetAsync(platform::CancellationToken token) {
    co_await Combat::PlayCurrentScopeAsync(_data, _world, std::move(token));
}

void TutorialState::Send(int32_t trigger, platform::CancellationToken token) {
    Combat::SendDetached(*this, trigger, std::move(token));
}

platform::Task<> RunOneStepAsync(GameSystem::TutorialProvider step, bool enableFirst,
                                 platform::CancellationToken token) {
    auto& overlay = GameSystem::Port<GameSystem::ITutorialsController>::Get();
    if (enableFirst) overlay.Enable();
    GameSystem::ITutorialsController::State state;
    state.providers.push_back(std::move(step));
    co_await overlay.RunAsync(std::move(state), std::move(token));
}

GameSystem::Actor LessonActor(platform::Vector2 position, const char* key) {
    return {ActorState::Left(1, ActorState::Emotion::Normal), position, key};
}

}  // namespace Game::Gameplay::Modes::Tutorials
