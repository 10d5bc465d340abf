/*
 * Drives a text label from a one-second stream, counting a stored value down to zero or up to a
 * maximum. Each start writes its first value at once and hands a tick action to Run, which ends
 * any earlier count before subscribing. The tick action tests for the end before it moves the
 * value, so completion comes one tick after the final value is shown.
 */
#include "meta/time/timer_countdown.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/tasks/frame_stream.h"
#include "platform/ui/text.h"

namespace Game::RetentionLayer::Timers {
namespace {

using Quendar::Core::TickSpan;

TickSpan FromSeconds(float seconds) {
    return TickSpan(static_cast<int64_t>(
        std::llround(static_cast<double>(seconds) * Quendar::Core::DateTime::kTicksPerSecond)));
}

constexpr TickSpan kSecond = std::chrono::seconds(1);

}  // namespace

TimerCountdown::TimerCountdown() = default;

TimerCountdown::~TimerCountdown() {
    StopTime();
}

std::shared_ptr<platform::Component> TimerCountdown::Clone() const {
    auto copy = std::make_shared<TimerCountdown>();
    copy->timeFormat = timeFormat;
    copy->_prefix = _prefix;
    copy->_suffix = _suffix;
    // The copy still points at the original's label until RemapReferences exchanges it for the
    // mapped one.
    copy->txtTime = txtTime;
    return copy;
}

void TimerCountdown::RemapReferences(const platform::CloneMap& map) {
    auto label = txtTime.lock();
    SetLabel(label ? map.MapComponent(label.get()) : nullptr);
}

void TimerCountdown::SetLabel(platform::Text* label) {
    txtTime.reset();
    // Held weakly, so the countdown does not keep the label alive.
    if (label) txtTime = std::static_pointer_cast<platform::Text>(label->shared_from_this());
}

void TimerCountdown::StartTime(float maxTime, float time, std::function<void()> onComplete) {
    _maxTime = maxTime;
    StartTime(FromSeconds(time), std::move(onComplete));
}

void TimerCountdown::StartTime(TickSpan time, std::function<void()> onComplete) {
    _value = time;
    UpdateTime(_value);
    Run([this, onComplete = std::move(onComplete)] {
        if (_value <= TickSpan::zero()) {
            if (onComplete) onComplete();
            return;
        }
        _value -= kSecond;
        UpdateTime(_value);
    });
}

void TimerCountdown::StartTimeUp(float maxTime, float elapseTime, std::function<void()> onComplete) {
    _maxTime = maxTime;
    _value = FromSeconds(elapseTime);
    UpdateTime(_value);
    // Converted once and captured, so the end test compares exact ticks and not floats.
    const TickSpan max = FromSeconds(maxTime);
    Run([this, max, onComplete = std::move(onComplete)] {
        if (_value >= max) {
            if (onComplete) onComplete();
            return;
        }
        _value += kSecond;
        UpdateTime(_value);
    });
}

void TimerCountdown::Run(std::function<void()> onTick) {
    StopTime();
    _stream = std::make_unique<platform::FrameStream>(platform::FrameStream::Interval(
        1, platform::Scheduler::Clock::Unscaled, platform::FramePhase::Update));
    _disposable = _stream->Subscribe(std::move(onTick));
}

void TimerCountdown::StopTime() {
    TryStopTime();
}

bool TimerCountdown::TryStopTime() {
    // Noted before the stream is dropped, since its presence is what marks a running count.
    const bool running = static_cast<bool>(_stream);
    _disposable.Dispose();
    _stream.reset();
    return running;
}

void TimerCountdown::UpdateTime(TickSpan timeSpan) {
    auto label = txtTime.lock();
    // A label can be destroyed while something still holds its memory, so both checks are needed;
    // the count itself goes on without it.
    if (!label || !label->IsAlive()) return;
    label->SetText(_prefix + TimeFormatsExtensions::ToFormattedTimeInSeconds(timeSpan, timeFormat) + _suffix);
}

void TimerCountdown::OnDestroy() {
    StopTime();
}

}  // namespace Game::RetentionLayer::Timers
