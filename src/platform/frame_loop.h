#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/event.h"

namespace platform {

class Scheduler;

// The loop's side of the task scheduler. The scheduler (platform/tasks) sits above the loop: it is
// made on first use and attached here; the loop ticks it at the start of the Scheduler phase and
// shuts it down before anything else when the loop goes.
class LoopScheduler {
public:
    virtual ~LoopScheduler() = default;
    // Resumes what is due this frame.
    virtual void Tick() = 0;
    // Resumes every waiting task with OperationCanceled (the loop is going away).
    virtual void Shutdown() = 0;
};

// The phases of one frame, in the order they run. Later systems register into these; the loop
// defines no other order.
enum class FramePhase : uint8_t {
    InputPoll,    // window and input events
    FixedUpdate,  // once per fixed step: fixed hooks, physics, buffered contacts
    UiDispatch,   // pointer and UI events
    Update,       // per-frame component hooks
    Scheduler,    // task continuations (next frame, delays, wait-until, main-thread posts)
    Tweens,
    Animators,  // skeletons, particles, animators
    LateUpdate,
    LastStage,        // input manager, in-game UI controller, per-frame streams
    DeferredDestroy,  // objects destroyed this frame are removed
    Layout,           // UI layout rebuild
    Render,
    Count
};

// Owns time and runs the frame phases. Tests and the headless runner call Step() with a fixed
// delta and never sleep; only the windowed game paces frames by the real clock.
class FrameLoop {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The process-wide loop of the main thread.
    static FrameLoop& Main();
    // Cancels every waiting task of the current loop and starts a fresh one (between headless runs).
    static void Restart();

    // Runs `callback` in `phase` of every frame (once per fixed step for FixedUpdate), in
    // registration order within the phase, until the subscription is disposed.
    [[nodiscard]] Subscription On(FramePhase phase, std::function<void()> callback);

    // Runs one frame that lasted `unscaledDelta` seconds of real time.
    void Step(double unscaledDelta);
    void RunFrames(int count, double unscaledDelta);

    // The task scheduler of this loop (declared in platform/tasks/scheduler.h).
    template <class S = platform::Scheduler>
    S& GetScheduler() {
        if (!scheduler_) scheduler_ = std::make_unique<S>(*this);
        return static_cast<S&>(*scheduler_);
    }
    // The thread that made the loop: the main thread of its tasks.
    std::thread::id MainThreadId() const noexcept { return mainThread_; }

    // Per-loop services (the scene registry, tweens, input...): made on first use, destroyed
    // with the loop in reverse order of creation, after its waiting tasks were cancelled.
    template <class T>
    T& Service() {
        for (auto& [type, ptr] : services_)
            if (type == std::type_index(typeid(T))) return *static_cast<T*>(ptr.get());
        auto owned = std::make_shared<T>(*this);
        T& ref = *owned;
        services_.emplace_back(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }

    // Time, as the frame that is running sees it.
    double TimeScale() const noexcept { return timeScale_; }
    void SetTimeScale(double scale) noexcept { timeScale_ = scale < 0 ? 0 : scale; }
    double DeltaTime() const noexcept { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    double UnscaledDeltaTime() const noexcept { return unscaledDeltaTime_; }
    double Time() const noexcept { return time_; }
    double UnscaledTime() const noexcept { return unscaledTime_; }
    double FixedTime() const noexcept { return fixedTime_; }
    double FixedDeltaTime() const noexcept { return kFixedDeltaTime; }
    int64_t FrameCount() const noexcept { return frameCount_; }
    bool InFixedStep() const noexcept { return inFixedStep_; }
    FramePhase CurrentPhase() const noexcept { return phase_; }

    // Application life cycle.
    Event<bool>& OnApplicationPause() noexcept { return onPause_; }
    Event<bool>& OnApplicationFocus() noexcept { return onFocus_; }
    Event<>& OnApplicationQuit() noexcept { return onQuit_; }
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool IsPaused() const noexcept { return paused_; }

    void RequestQuit() noexcept { quitRequested_ = true; }
    bool QuitRequested() const noexcept;
    // The normal quit path: raises OnApplicationQuit once (disposers, pending saves).
    void RunQuitPath();
    bool HasQuit() const noexcept { return quitDone_; }

    // Ends the loop once, in this order: (1) the quit path, so the pending saves are flushed
    // before anything is cancelled; (2) the scheduler cancels every waiting task and runs what
    // was posted, after the workers have finished what they run; (3) the services go, newest
    // first. Run while the console and the worker pool still live: a task resumed in (2) may log
    // or switch threads. The destructor runs (2) and (3) only (tests reset loops without quitting).
    void Shutdown();
    bool IsShutDown() const noexcept { return shutDown_; }
    // Shuts the main loop down and destroys it; a later Main() makes a fresh one. The process
    // calls it before it returns from main, so nothing pending outlives the statics.
    static void ShutdownMain();

    // SIGINT and SIGTERM set a flag; the next frame turns it into a quit request.
    static void InstallSignalHandlers();
    // The signal that asked to quit (SIGINT or SIGTERM), 0 for none.
    static int QuitSignal() noexcept;

private:
    struct Callback {
        uint64_t id;
        std::function<void()> fn;
    };
    void RunPhase(FramePhase phase);
    void DropPendingWork();

    std::array<std::vector<Callback>, static_cast<size_t>(FramePhase::Count)> phases_;
    std::shared_ptr<bool> alive_;
    uint64_t nextId_ = 1;
    std::unique_ptr<LoopScheduler> scheduler_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
    double timeScale_ = 1.0;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double fixedAccumulator_ = 0;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    FramePhase phase_ = FramePhase::InputPoll;
    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    bool shutDown_ = false;
    Event<bool> onPause_;
    Event<bool> onFocus_;
    Event<> onQuit_;

#ifndef CLAWRUN_RELEASE
public:
    static void ResetForTesting() {
        Restart();
    }
    // Forgets a signal received (tests that raise one).
    static void ResetSignalForTesting() noexcept;
#endif
};

// Shuts the main loop down when it leaves its scope: the first line of main, so every return
// (an early failure too) ends pending work while the statics still live.
class MainLoopShutdown {
public:
    MainLoopShutdown() = default;
    MainLoopShutdown(const MainLoopShutdown&) = delete;
    MainLoopShutdown& operator=(const MainLoopShutdown&) = delete;
    ~MainLoopShutdown() { FrameLoop::ShutdownMain(); }
};

// Shorthands over the main loop, for code that reads time like an engine's static clock.
namespace Time {
inline double deltaTime() {
    return FrameLoop::Main().DeltaTime();
}
inline double unscaledDeltaTime() {
    return FrameLoop::Main().UnscaledDeltaTime();
}
inline double time() {
    return FrameLoop::Main().Time();
}
inline double unscaledTime() {
    return FrameLoop::Main().UnscaledTime();
}
inline double timeScale() {
    return FrameLoop::Main().TimeScale();
}
inline void setTimeScale(double s) {
    FrameLoop::Main().SetTimeScale(s);
}
inline int64_t frameCount() {
    return FrameLoop::Main().FrameCount();
}
}  // namespace Time

}  // namespace platform
