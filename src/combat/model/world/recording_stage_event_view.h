#pragma once

#include <string>
#include <vector>

#include "combat/model/world/stage_event_view_lifecycle.h"

namespace Game {

// A stage-event view that shows nothing: it keeps the name of each lifecycle call, in order, and
// completes at once. Library code, for the tests of the states that drive the screen.
class RecordingStageEventView : public IStageEventViewLifecycle {
public:
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(const StageEventViewState& state, platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;
    void Dispose() override;

    const std::vector<std::string>& Calls() const noexcept { return calls_; }
    // The dialogue steps handed to SetupAsync, in order.
    const std::vector<Gameplay::StageEvents::DialogueState>& SetupStates() const noexcept { return states_; }
    void Clear();

private:
    std::vector<std::string> calls_;
    std::vector<Gameplay::StageEvents::DialogueState> states_;
};

}  // namespace Game
