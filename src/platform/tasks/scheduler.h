#pragma once

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {

namespace detail {
// One suspended wait. Shared between the scheduler's lists and the awaiter, so a cancelled
// wait can be skipped lazily wherever it sits.
struct WaitNode {
    std::coroutine_handle<> handle;
    bool done = false;
    bool canceled = false;
    CancellationRegistration registration;
};
}  // namespace detail

// The main-thread scheduler, ticked once a frame in the loop's Scheduler phase. Every wait
// really suspends (also Delay(0)) and is first looked at in the frame after it was made.
class Scheduler final : public LoopScheduler {
public:
    explicit Scheduler(FrameLoop& loop);
    ~Scheduler() override;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& Main();

    enum class Clock { Scaled, Unscaled };

    // Awaitables. Each throws OperationCanceled when `token` fires first.
    class WaitAwaiter {
    public:
        WaitAwaiter(Scheduler& s, int kind, double seconds, std::function<bool()> predicate,
                    CancellationToken token)
            : scheduler_(&s),
              kind_(kind),
              seconds_(seconds),
              predicate_(std::move(predicate)),
              token_(std::move(token)) {}
        bool await_ready() const noexcept { return token_.IsCancellationRequested(); }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const;

    private:
        Scheduler* scheduler_;
        int kind_;
        double seconds_;
        std::function<bool()> predicate_;
        CancellationToken token_;
        std::shared_ptr<detail::WaitNode> node_;
    };

    WaitAwaiter NextFrame(CancellationToken token = {}) {
        return {*this, kNextFrame, 0, nullptr, std::move(token)};
    }
    WaitAwaiter Delay(double seconds, CancellationToken token = {}) {
        return {*this, kScaled, seconds, nullptr, std::move(token)};
    }
    WaitAwaiter DelayRealtime(double seconds, CancellationToken token = {}) {
        return {*this, kUnscaled, seconds, nullptr, std::move(token)};
    }
    WaitAwaiter Delay(double seconds, Clock clock, CancellationToken token = {}) {
        return {*this, clock == Clock::Scaled ? kScaled : kUnscaled, seconds, nullptr, std::move(token)};
    }
    // `predicate` is checked once a frame, from the next frame on.
    WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
        return {*this, kUntil, 0, std::move(predicate), std::move(token)};
    }
    WaitAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token = {}) {
        return WaitUntil([p = std::move(predicate)] { return !p(); }, std::move(token));
    }

    // Thread switches. SwitchToMainThread completes at once on the main thread; from a worker it
    // resumes in the next Scheduler phase.
    struct MainThreadAwaiter {
        Scheduler* scheduler;
        bool await_ready() const noexcept { return scheduler->IsMainThread(); }
        void await_suspend(std::coroutine_handle<> h) { scheduler->Post(h); }
        void await_resume() const noexcept {}
    };
    MainThreadAwaiter SwitchToMainThread() { return {this}; }

    // Queue a continuation from any thread; it runs in the next Scheduler phase.
    void Post(std::coroutine_handle<> h);
    void Post(std::function<void()> action);

    bool IsMainThread() const noexcept { return std::this_thread::get_id() == mainThread_; }
    // Tests that drive the loop from another thread may move the main thread.
    void SetMainThread(std::thread::id id) noexcept { mainThread_ = id; }

    size_t PendingCount() const noexcept;

    // Cancelled when the application quits (the loop's quit path) or the loop goes away; long
    // waits that must end with the application wait on it.
    CancellationToken ApplicationExitToken() const { return exit_.Token(); }
    // Cancelled only when the loop goes away: the waits that live outside the scheduler's lists
    // (frame streams) end on it.
    CancellationToken LoopEndToken() const { return loopEnd_.Token(); }

    // Called by the frame loop.
    void Tick() override;
    // Resumes every waiting task with OperationCanceled (the loop is going away).
    void Shutdown() override;

private:
    static constexpr int kNextFrame = 0, kScaled = 1, kUnscaled = 2, kUntil = 3;
    struct Timed {
        double deadline;
        uint64_t seq;
        std::shared_ptr<detail::WaitNode> node;
        bool operator>(const Timed& o) const {
            return deadline != o.deadline ? deadline > o.deadline : seq > o.seq;
        }
    };
    struct Until {
        std::function<bool()> predicate;
        std::shared_ptr<detail::WaitNode> node;
    };
    using TimedHeap = std::priority_queue<Timed, std::vector<Timed>, std::greater<>>;

    void Add(int kind, double seconds, std::function<bool()> predicate,
             std::shared_ptr<detail::WaitNode> node);
    static void Fire(const std::shared_ptr<detail::WaitNode>& node, bool canceled);
    void DrainTimed(TimedHeap& heap, double now);

    FrameLoop& loop_;
    std::thread::id mainThread_;
    uint64_t seq_ = 0;
    std::vector<std::shared_ptr<detail::WaitNode>> nextFrame_;
    std::vector<Timed> incomingTimed_[2];
    TimedHeap timed_[2];
    std::vector<Until> incomingUntil_;
    std::vector<Until> until_;
    mutable std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    bool shutdown_ = false;
    CancellationTokenSource exit_;
    CancellationTokenSource loopEnd_;
    Subscription quit_;
};

// Shorthands over the main loop's scheduler.
inline Scheduler::WaitAwaiter NextFrame(CancellationToken token = {}) {
    return Scheduler::Main().NextFrame(std::move(token));
}
inline Scheduler::WaitAwaiter Delay(double seconds, CancellationToken token = {}) {
    return Scheduler::Main().Delay(seconds, std::move(token));
}
inline Scheduler::WaitAwaiter DelayRealtime(double seconds, CancellationToken token = {}) {
    return Scheduler::Main().DelayRealtime(seconds, std::move(token));
}
inline Scheduler::WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
    return Scheduler::Main().WaitUntil(std::move(predicate), std::move(token));
}
inline CancellationToken ApplicationExitToken() {
    return Scheduler::Main().ApplicationExitToken();
}
inline Scheduler::MainThreadAwaiter SwitchToMainThread() {
    return Scheduler::Main().SwitchToMainThread();
}

// Task forms of the waits, for when-all and when-any.
Task<> DelayTask(double seconds, CancellationToken token = {});
Task<> NextFrameTask(CancellationToken token = {});

}  // namespace platform
