#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/singletons/mono_singleton.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class RectTransform;
}

namespace Game::Widgets {
class ProgressBar;
}

namespace Game::Navigation {

// A simple progress panel: a bar that creeps forward while caller-supplied steps run, with no
// processor contract or status record. One run at a time; a new run cancels the last one's waits.
class LoadingController : public Quendar::Core::MonoSingleton<LoadingController> {
public:
    struct Style {
        float waitDuration = 0.1f;  // seconds of scaled time between steps
        float offset = 0.02f;       // the bar's step
        friend bool operator==(const Style&, const Style&) = default;
    };

    struct Settings {
        platform::RectTransform* panel = nullptr;
        Widgets::ProgressBar* progress = nullptr;
        Style loadStyle;
    };
    Settings settings;

    // While the start step runs the bar stops at 0.4, while the finish step runs at 0.9.
    static constexpr float kStartCap = 0.4f;
    static constexpr float kFinishCap = 0.9f;
    static constexpr float kRestAtFull = 0.05f;

    using Step = std::function<platform::Task<>()>;
    // Faults of the steps are not examined; a cancelled wait fails the task and leaves the panel
    // shown. `onStartAsync` is required.
    platform::Task<> LoadingAsync(Step onStartAsync, Step onFinishAsync = {},
                                  std::function<void()> onFinishLoading = {},
                                  platform::CancellationToken cancellationToken = {});

    // The bar's count in this run (single precision, as the steps add up).
    float Count() const noexcept { return _count; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetBar(float value) const;

    std::optional<platform::CancellationTokenSource> _cancellationTokenSource;
    float _count = 0;
};

}  // namespace Game::Navigation
