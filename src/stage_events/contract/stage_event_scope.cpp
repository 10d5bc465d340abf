/*
 * Runs one event effect as a scope on the run's trigger stack: the body fills the context, the
 * triggers resolve against it, and the resulting clips are awaited before the stack is reset. The
 * stack belongs to the run, so it stays in use until the clips have finished.
 */
#include "stage_events/contract/stage_event_scope.h"

#include <utility>
#include <vector>

#include "run/base_gameplay_mode.h"

namespace Game::Gameplay::StageEvents {

platform::Task<> StageEventScope::RunAsync(BaseGameplayModeData& run, ICombatWorld& world, std::string name,
                                           EventType eventType, std::function<void(EventContext&)> body,
                                           platform::CancellationToken token) {
    // Work that outlived its run (a popup's step resumed during the teardown) opens no scope.
    token.ThrowIfCancellationRequested();
    auto& scope = *run.triggerScope;
    EventContext context(eventType, run.player, run.player);
    scope.New(name, context);
    if (body) body(context);
    BaseGameplayModeData::TriggerAllActionInScope(scope, run);
    scope.DropCurrentScope();
    // Taken after the drop, so these are the clips of whatever scope is current by then, and held
    // locally because the reset follows the playback.
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    co_await world.PlayClipsAsync(std::move(clips), token);
    scope.Reset();
}

}  // namespace Game::Gameplay::StageEvents
