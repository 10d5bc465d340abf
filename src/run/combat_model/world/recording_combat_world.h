#pragma once

#include <cstddef>
#include <vector>

#include "run/combat_model/world/combat_world_interface.h"
#include "run/combat_model/world/recording_stage_event_view.h"

namespace Game {

// A combat world that plays nothing: it keeps each call and its clips, in order, and completes at
// once. Library code, so the tests of every later target can drive rules and states with it.
class RecordingCombatWorld : public ICombatWorld {
public:
    struct PlayCall {
        std::vector<AnimationClipPtr> clips;
        bool cancellable = false;
    };

    platform::Task<> PlayClipsAsync(std::vector<AnimationClipPtr> clips,
                                    platform::CancellationToken token = {}) override;
    platform::Task<> WaitTillQueueActionFinishedAsync(platform::CancellationToken token = {}) override;

    const std::vector<PlayCall>& PlayCalls() const noexcept { return playCalls_; }
    // Every clip handed to PlayClipsAsync, in order.
    std::vector<AnimationClipPtr> PlayedClips() const;
    std::size_t WaitCalls() const noexcept { return waitCalls_; }
    void Clear();

    // The run's lifecycle: counted, and the dialogue histories inserted, in order.
    using RecordingStageEventView = ::Game::RecordingStageEventView;
    void DisposeRun() override { ++disposeRunCalls_; }
    IStageEventView& StageEventView() override { return stageEventView_; }
    std::size_t DisposeRunCalls() const noexcept { return disposeRunCalls_; }
    // Recorded as the step's view state, then set up and shown on the recording view.
    platform::Task<> ShowStageEventView(StageEventViewState state,
                                        platform::CancellationToken token = {}) override;
    const std::vector<StageEventViewState>& ShownStageEventStates() const noexcept {
        return shownStageEventStates_;
    }
    void OnClickAlchemist() override { ++alchemistClicks; }
    std::size_t alchemistClicks = 0;
    RecordingStageEventView& RecordedStageEventView() noexcept { return stageEventView_; }

    // The portrait: a settable position, and the calls counted.
    platform::Vector3 GetPlayerPortraitPosition() override { return portraitPosition; }
    platform::Task<> ActivePlayerPortraitGetReward(platform::CancellationToken token = {}) override {
        (void)token;
        ++portraitRewardCalls;
        return platform::CompletedTask();
    }
    void OnClickPlayerInventory() override { ++playerInventoryClicks; }
    // A fixed rectangle, settable.
    platform::Rect CombatViewScreenRect() override { return combatViewScreenRect; }
    platform::Rect combatViewScreenRect{0, 0, 1080, 1920};
    platform::Vector3 portraitPosition{};
    std::size_t portraitRewardCalls = 0;
    std::size_t playerInventoryClicks = 0;

private:
    std::vector<PlayCall> playCalls_;
    std::size_t waitCalls_ = 0;

    std::size_t disposeRunCalls_ = 0;
    std::vector<StageEventViewState> shownStageEventStates_;
    RecordingStageEventView stageEventView_;
};

}  // namespace Game
