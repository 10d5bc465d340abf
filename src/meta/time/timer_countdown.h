#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/time/date_time.h"
#include "meta/time/time_formats.h"
#include "platform/event.h"
#include "platform/scene/component.h"

namespace platform {
class FrameStream;
class Text;
}  // namespace platform

namespace Game::RetentionLayer::Timers {

// A countdown label: writes prefix + the formatted time + suffix into its text once a second of
// unscaled real time, counting down to zero or up to a maximum. Once the end is reached the
// completion action runs on every tick until the count is stopped or restarted.
class TimerCountdown : public platform::Component {
public:
    TimeFormats timeFormat = TimeFormats::Minutes | TimeFormats::Seconds;

    TimerCountdown();
    ~TimerCountdown() override;

    // The label it writes (set by the screen's layout).
    void SetLabel(platform::Text* label);

    void StartTime(float maxTime, float time, std::function<void()> onComplete = {});
    void StartTime(Quendar::Core::TickSpan time, std::function<void()> onComplete = {});
    void StartTimeUp(float maxTime, float elapseTime, std::function<void()> onComplete = {});
    void StopTime();
    bool TryStopTime();

    // Writes one value, when the label still exists.
    void UpdateTime(Quendar::Core::TickSpan timeSpan);
    void UpdateTimeFormat(TimeFormats format) { timeFormat = format; }
    void UpdatePrefix(std::string prefix) { _prefix = std::move(prefix); }
    void UpdateSuffix(std::string suffix) { _suffix = std::move(suffix); }

    // A copy writes the copied label; a running count does not carry over.
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void Run(std::function<void()> onTick);

    std::weak_ptr<platform::Text> txtTime;
    int _timerId = 0;  // unused
    std::string _prefix;
    std::string _suffix;
    float _maxTime = 0;
    std::unique_ptr<platform::FrameStream> _stream;
    platform::Subscription _disposable;
    Quendar::Core::TickSpan _value{};
};

}  // namespace Game::RetentionLayer::Timers
