#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/experiences_api.h"
#include "run/services/ports/run_result_popup_state.h"

namespace platform {
class GameObject;
class Slider;
class Text;
}  // namespace platform

namespace Game::RunUI {

// The run result's two level bars (account and hero class), each filling from the level before
// the run to the level after it, one segment per level on the way.
class ContainerProgress : public platform::Component {
public:
    static constexpr float SINGLE_DURATION = 1.0f;
    static constexpr float DECREASE_EACH_RUN = 0.1f;

    struct Progress {
        platform::Slider* slider = nullptr;
        platform::Text* textCurrent = nullptr;
        platform::Text* textBonus = nullptr;
        platform::Text* textLevel = nullptr;
    };
    struct State {
        GameSystem::RunResultPopupState::LevelInfos classLevelInfos;
        GameSystem::RunResultPopupState::LevelInfos accountLevelInfos;
    };
    struct Settings {
        platform::GameObject* playerPortrait = nullptr;
        Progress accountLevel;
        Progress classLevel;
        platform::Text* textTypeClass = nullptr;
    };
    Settings settings;

    // One sweep of a bar: the snapshot it ends on, how long and whether it ends softly
    // (ease-out quad; linear otherwise). `toMaxLevel`: the bar shows that snapshot full and stops.
    struct Segment {
        size_t target = 0;
        float duration = 0;
        bool outQuad = false;
        bool toMaxLevel = false;
    };
    // The sweeps a bar makes over `infos`: none when nothing was gained or it starts at the top
    // level. The first lasts the base, each later one a base 0.1 shorter scaled by its share of
    // the experience; the last (or the one before it, when the gain ends on a threshold) takes
    // the full base again. A base at or below zero jumps.
    static std::vector<Segment> PlanSegments(const std::vector<GameSystem::LevelInfo>& infos);

    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // Both bars at once; a call while they run completes at once.
    platform::Task<> ShowAsync(platform::CancellationToken token);

    static void SetupProgress(Progress& bar, const GameSystem::LevelInfo& info);
    platform::Task<> ShowProgressAsync(Progress& bar, std::vector<GameSystem::LevelInfo> infos,
                                       platform::CancellationToken token);

    bool IsPlaying() const noexcept { return _isPlaying; }
    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    bool _isPlaying = false;
};

}  // namespace Game::RunUI
