/*
 * Runs the day's current event and turns its requests into triggers on the state machine. Entering
 * looks the event up, injects the run, lets the event open, resolves the entered scope and then
 * picks the music. From its opening on, the event calls back through the executer methods.
 * StartCombat, EndDay and PickReward share one flag, so the first of them to be called wins until
 * the state is entered again; deploying or removing enemies and unblocking choices leave that flag
 * alone.
 */
#include "stage_events/day_loop/executing_stage_event_state.h"

#include <string>
#include <utility>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/combat_model/combat_controller.h"
#include "run/combat_model/triggers.h"
#include "run/factories/battle.h"
#include "run/factories/stage_event_type_extensions.h"
#include "run/services/settings/audio_shortcut.h"
#include "stage_events/contract/stage_event_scope.h"

namespace Game::Gameplay::Modes::Base {
namespace {

using Registry = Quendar::Core::TypeBinder::Binded<IStageEvent>;

// Gives null while the registry is not initialised, so callers handle that case the same way as a
// type without an event class.
std::shared_ptr<IStageEvent> EventOf(StageEventType type) {
    if (!Registry::IsInitialized()) return nullptr;
    return Registry::Get(platform::EnumName(type));
}

}  // namespace

ExecutingStageEventState::ExecutingStageEventState(Quendar::Core::AsyncHierarchyStateMachine* root,
                                                   BaseGameplayModeData& gameplayModeData,
                                                   ICombatWorld& combatWorld,
                                                   std::shared_ptr<IStageEventPresenter> presenter)
    : ExecutingState(root),
      _gameplayModeData(gameplayModeData),
      _combatWorld(combatWorld),
      presenter_(std::move(presenter)) {}

GameSystem::Audio::BgmKey ExecutingStageEventState::MusicFor(const IStageEvent& event, StageEventType type) {
    using GameSystem::Audio::BgmKey;
    // The battle test comes first, so a difficulty is asked for only when the event is a battle.
    if (!dynamic_cast<const IBattle*>(&event)) return BgmKey::StageEvent;
    return StageEventTypeExtensions::ToBattleDifficulty(type) == BattleDifficulty::Boss
               ? BgmKey::BossBattle
               : BgmKey::NormalBattle;
}

platform::Task<> ExecutingStageEventState::EnteringAsync(Quendar::Core::IContext* context,
                                                         platform::CancellationToken token) {
    co_await ExecutingState::EnteringAsync(context, token);
    // Has to be reset before the lookup: the EndDay below takes the transition itself, and a flag
    // left set by the previous day would make it refuse and send no trigger.
    dayMovedOn_ = false;
    // This copy of the pointer keeps the record alive across the awaits. An event may end the day
    // while it opens, which nulls the run's own pointer, and the music step still reads the type.
    const auto current =
        _gameplayModeData.stageEventData ? _gameplayModeData.stageEventData->currentStageEventData : nullptr;
    const auto event = current ? EventOf(current->eventEventType) : nullptr;
    if (!event) {
        // A type without a class (or no day at all) is skipped: saved, cleared, next day.
        EndDay();
        co_return;
    }
    event->Inject(_gameplayModeData, *this, _combatWorld);
    co_await event->EnterAsync(current, token);
    co_await Gameplay::StageEvents::StageEventScope::RunAsync(
        _gameplayModeData, _combatWorld, "stage-event-entered", EventType::StageEventEntered, nullptr, token);
    using GameSystem::Audio::AudioShortcut;
    if (AudioShortcut::IsInitialized()) AudioShortcut::Bgm->Emit(MusicFor(*event, current->eventEventType));
}

bool ExecutingStageEventState::TakeDayTransition(const char* what) {
    if (dayMovedOn_) {
        platform::Console::Warning(std::string(what) + " ignored: the day has already moved on");
        return false;
    }
    dayMovedOn_ = true;
    return true;
}

// Nobody awaits the transition, so a failure has no caller to reach and is logged instead.
void ExecutingStageEventState::Send(int32_t trigger) {
    platform::LogFailures(SendTriggerAsync(trigger)).Forget();
}

void ExecutingStageEventState::StartCombat() {
    if (!TakeDayTransition("StartCombat")) return;
    const auto current =
        _gameplayModeData.stageEventData ? _gameplayModeData.stageEventData->currentStageEventData : nullptr;
    if (current) {
        // Only an event that is itself a combat controller replaces the run's controller; for
        // other battles the field keeps what it held. It is set before the trigger goes out.
        if (auto controller = std::dynamic_pointer_cast<ICombatController>(EventOf(current->eventEventType)))
            _gameplayModeData.combatController = std::move(controller);
    }
    Send(Triggers::Combats::StartCombat);
}

void ExecutingStageEventState::EndDay() {
    if (!TakeDayTransition("EndDay")) return;
    auto& run = _gameplayModeData;
    if (run.stageEventData && run.stageEventData->currentStageEventData) {
        // The lines belong to the day's record, so they are copied before the record is dropped. A
        // run that does not save keeps no log of them.
        if (run.isEnableSave) {
            const auto& day = run.stageEventData->currentStageEventData->dialogueStates;
            run.dialogueStates.insert(run.dialogueStates.end(), day.begin(), day.end());
        }
        run.stageEventData->currentStageEventData = nullptr;
    }
    run.combatData = nullptr;
    run.Save();
    Send(Triggers::StageEvents::NextDay);
}

void ExecutingStageEventState::PickReward() {
    if (!TakeDayTransition("PickReward")) return;
    Send(Triggers::StageEvents::PickReward);
}

// Does not take the day transition, so StartCombat is still accepted afterwards.
platform::Task<> ExecutingStageEventState::DeployEnemiesAsync(platform::CancellationToken cancellationToken) {
    co_await SendTriggerAsync(Triggers::PrepareCombat, std::move(cancellationToken));
}

platform::Task<> ExecutingStageEventState::DisposeSpawnedEnemiesAsync(
    platform::CancellationToken cancellationToken) {
    auto& run = _gameplayModeData;
    auto& scope = *run.triggerScope;
    scope.New("unPrepare-combat", EventContext());
    scope.current().AppendAnimationClip(run.animationClipFactory().CreateDisposeCurrentEnemyInBoard());
    scope.DropCurrentScope();
    // After the drop, current() is the enclosing scope, which now holds the dispose clip. The list
    // is copied out before Reset.
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    co_await _combatWorld.PlayClipsAsync(std::move(clips), cancellationToken);
    scope.Reset();
}

platform::Task<> ExecutingStageEventState::UnblockChoicesAsync(
    float delay, platform::CancellationToken cancellationToken) {
    // A cancelled wait leaves the coroutine here, so the choices stay blocked.
    co_await platform::Delay(delay, cancellationToken);
    _combatWorld.StageEventView().UnblockChoice();
}

}  // namespace Game::Gameplay::Modes::Base
