#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/event.h"
#include "platform/frame_loop.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/scheduler.h"

namespace platform {

// Ticks in one phase of a loop: every frame, or at most once a frame when a period has passed
// since the last tick. The excess is dropped: a long frame gives one tick, not a burst, and the
// next period counts from it. Subscribe for a callback on every tick, or await Next() for the
// next one (a loop over Next() sees every tick). Ticks stop when the stream is destroyed; a wait
// on it then, or when the loop goes away, ends with OperationCanceled.
class FrameStream {
public:
    // Every frame, at the last stage by default.
    static FrameStream EveryFrame(FramePhase phase = FramePhase::LastStage);
    // Once per `seconds` of time (real time by default), checked at the last stage.
    static FrameStream Interval(double seconds = 1, Scheduler::Clock clock = Scheduler::Clock::Unscaled,
                                FramePhase phase = FramePhase::LastStage);

    FrameStream(FrameStream&&) noexcept = default;
    FrameStream& operator=(FrameStream&&) noexcept;
    ~FrameStream();

    // Ticks so far.
    int64_t TickCount() const noexcept;

    [[nodiscard]] Subscription Subscribe(std::function<void()> onTick);

    struct State;
    class NextAwaiter {
    public:
        NextAwaiter(std::shared_ptr<State> state, CancellationToken token)
            : state_(std::move(state)), token_(std::move(token)) {}
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const;

    private:
        std::shared_ptr<State> state_;
        CancellationToken token_;
        std::shared_ptr<detail::WaitNode> node_;
    };
    // Resumes in the stream's phase at its next tick.
    NextAwaiter Next(CancellationToken token = {}) { return {state_, std::move(token)}; }

private:
    FrameStream(FrameLoop& loop, FramePhase phase, double period, Scheduler::Clock clock);
    std::shared_ptr<State> state_;
};

}  // namespace platform
