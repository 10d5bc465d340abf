#pragma once

#include <cstdint>

#include "config/types/stage_event_type.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Game::Hud {

// One day of the day track: its number, its stage event's icon and frame, and a highlight.
class IconDayElement : public platform::Component {
public:
    struct State {
        int32_t stage = 0;
        StageEventType stageEventType = StageEventType::None;
        friend bool operator==(const State&, const State&) = default;
    };

    struct Settings {
        platform::Image* objectSelected = nullptr;
        platform::Image* imageIconWave = nullptr;
        platform::Image* imageBorder = nullptr;
        platform::Text* textStage = nullptr;
    };
    Settings settings;

    static constexpr float SCALE_SELECTION = 1.25f;

    static const char* FrameAddress(StageEventType type) noexcept;
    static float FrameSize(StageEventType type) noexcept;

    // Completes when both sprites are loaded (a failed load keeps the old picture, as the
    // sprite setter does).
    platform::Task<> SetupAsync(State state, platform::CancellationToken token = {});
    platform::Task<> SetupSelectionAsync(bool isSelection, platform::CancellationToken token = {});

    const State& CurrentState() const noexcept { return state_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override { lifetime_.Cancel(); }

private:
    State state_;
    platform::CancellationTokenSource lifetime_;
};

}  // namespace Game::Hud
