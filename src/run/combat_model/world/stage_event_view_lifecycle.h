#pragma once

#include <functional>

#include "core/result.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/stage_events/dialogue_state.h"

namespace Game {

// What the stage-event screen is handed when a dialogue step is shown.
struct StageEventViewState {
    Gameplay::StageEvents::DialogueState dialogData;
    std::function<void()> onClickAlchemist;
};

// The stage-event screen's view lifecycle as the combat scene drives it: set up once, then set up
// with each step, shown and hidden as the run switches screens, and disposed with the scene.
class IStageEventViewLifecycle {
public:
    virtual ~IStageEventViewLifecycle() = default;

    virtual platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> SetupAsync(const StageEventViewState& state,
                                        platform::CancellationToken token) = 0;
    virtual platform::Task<> ShowAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> HideAsync(platform::CancellationToken token) = 0;
    // Resets its stage, disposes its dialogue container and removes its touch handler.
    virtual void Dispose() = 0;
};

}  // namespace Game
