#pragma once

#include <memory>

#include "run/base_gameplay_mode.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/services/settings/sound_keys.h"
#include "run/stage_event.h"
#include "run/stage_event_executer.h"
#include "run/stage_event_presenter.h"
#include "stage_events/library/stage_event_contracts.h"

namespace Game::Gameplay::Modes::Base {

// The step of the day in which its event runs: the event is looked up by its type's name, handed
// the run, entered, the "stage-event-entered" scope resolved and the day's music started. The event
// then drives the day through this state: into combat, into the reward step or to the next day.
//
// The view sends choices without waiting for them, so a second tap can ask for a day transition
// again; StartCombat, EndDay and PickReward move the day on once per entering and log a repeat.
class ExecutingStageEventState final : public Quendar::StageEventSystems::Core::ExecutingState,
                                       public IStageEventExecuter {
public:
    ExecutingStageEventState(Quendar::Core::AsyncHierarchyStateMachine* root,
                             BaseGameplayModeData& gameplayModeData, ICombatWorld& combatWorld,
                             std::shared_ptr<IStageEventPresenter> presenter);

    IStageEventPresenter& Presenter() override { return *presenter_; }
    void StartCombat() override;
    // Appends the day's dialogue to the run's log, clears the day's record and battle data, saves,
    // then moves to the next day: the save holds the finished day exactly once.
    void EndDay() override;
    void PickReward() override;
    platform::Task<> DeployEnemiesAsync(platform::CancellationToken cancellationToken) override;
    platform::Task<> DisposeSpawnedEnemiesAsync(platform::CancellationToken cancellationToken) override;
    platform::Task<> UnblockChoicesAsync(float delay, platform::CancellationToken cancellationToken) override;

    // The day's music: the stage-event piece unless the event fights, then the boss or the
    // normal battle piece by the type's difficulty.
    static GameSystem::Audio::BgmKey MusicFor(const IStageEvent& event, StageEventType type);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;

private:
    // True the first time in an entering; a repeat is logged with `what` and refused.
    bool TakeDayTransition(const char* what);
    void Send(int32_t trigger);

    BaseGameplayModeData& _gameplayModeData;
    ICombatWorld& _combatWorld;
    std::shared_ptr<IStageEventPresenter> presenter_;
    bool dayMovedOn_ = false;
};

}  // namespace Game::Gameplay::Modes::Base
