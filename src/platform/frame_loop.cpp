/*
 * Advances time and runs registered callbacks phase by phase, one Step per frame. On adds a
 * callback to a phase's list, RunPhase walks that list, and the returned Subscription only blanks
 * the entry, so lists can change while they run. Signals reach the loop through a global flag that
 * Step turns into a quit request. Shutdown raises the quit event and then drops pending work,
 * while plain destruction only drops the work.
 */
#include "platform/frame_loop.h"

#include <algorithm>
#include <csignal>

namespace platform {
namespace {
std::unique_ptr<FrameLoop>& MainSlot() {
    static std::unique_ptr<FrameLoop> loop;
    return loop;
}
// The handler only stores the signal number, since little else is allowed inside a signal handler.
// Any nonzero value counts as a request to quit.
volatile std::sig_atomic_t g_signalled = 0;
extern "C" void OnQuitSignal(int signal) {
    g_signalled = signal;
}
}  // namespace

FrameLoop::FrameLoop() : alive_(std::make_shared<bool>(true)) {}

FrameLoop::~FrameLoop() {
    DropPendingWork();
    *alive_ = false;
}

void FrameLoop::DropPendingWork() {
    shutDown_ = true;
    // The scheduler goes first so that tasks resumed with a cancellation can still reach the
    // services. Shutdown followed by destruction comes through here twice, so
    // LoopScheduler::Shutdown must accept a repeated call.
    if (scheduler_) scheduler_->Shutdown();
    while (!services_.empty()) services_.pop_back();
}

void FrameLoop::Shutdown() {
    if (shutDown_) return;
    RunQuitPath();
    DropPendingWork();
}

void FrameLoop::ShutdownMain() {
    auto& slot = MainSlot();
    if (!slot) return;
    // Runs while the slot is still filled, so quit handlers and cancelled tasks that call Main()
    // get this loop and not a new one.
    slot->Shutdown();
    slot.reset();
}

FrameLoop& FrameLoop::Main() {
    auto& slot = MainSlot();
    if (!slot) slot = std::make_unique<FrameLoop>();
    return *slot;
}

void FrameLoop::Restart() {
    auto& slot = MainSlot();
    // Destroys the old loop without the quit path, so OnApplicationQuit is not raised.
    slot.reset();
    g_signalled = 0;
    slot = std::make_unique<FrameLoop>();
}

Subscription FrameLoop::On(FramePhase phase, std::function<void()> callback) {
    uint64_t id = nextId_++;
    auto& list = phases_[static_cast<size_t>(phase)];
    list.push_back({id, std::move(callback)});
    std::weak_ptr<bool> alive = alive_;
    return Subscription([this, alive, phase, id] {
        // A subscription may outlive the loop; the expired weak pointer then keeps it from
        // touching `this`.
        if (alive.expired()) return;
        auto& l = phases_[static_cast<size_t>(phase)];
        auto it = std::find_if(l.begin(), l.end(), [id](const Callback& c) { return c.id == id; });
        if (it != l.end()) it->fn = nullptr;  // erased lazily: the phase may be running
    });
}

void FrameLoop::RunPhase(FramePhase phase) {
    phase_ = phase;
    auto& list = phases_[static_cast<size_t>(phase)];
    // Callbacks added while the phase runs wait for the next run; indices stay valid on growth.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        if (list[i].fn) {
            // The copy also survives a reallocation of the list, which happens when a callback
            // registers another one in the same phase.
            auto fn = list[i].fn;  // the callback may dispose itself
            fn();
        }
    }
    std::erase_if(list, [](const Callback& c) { return !c.fn; });
}

void FrameLoop::Step(double unscaledDelta) {
    if (g_signalled) RequestQuit();
    if (unscaledDelta < 0) unscaledDelta = 0;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    // The scale applies before the cap: a 0.5 s stall at scale 1 advances time_ by 1/3 s but
    // unscaledTime_ by the full 0.5 s.
    deltaTime_ = std::min(unscaledDelta * timeScale_, kMaximumDeltaTime);
    time_ += deltaTime_;

    RunPhase(FramePhase::InputPoll);

    // What is left over carries to the next frame. A delta of 0.05 runs two fixed steps and leaves
    // 0.01; another 0.05 makes 0.06 and runs three.
    fixedAccumulator_ += deltaTime_;
    // A small tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
    while (fixedAccumulator_ + 1e-9 >= kFixedDeltaTime) {
        fixedAccumulator_ -= kFixedDeltaTime;
        fixedTime_ += kFixedDeltaTime;
        inFixedStep_ = true;
        RunPhase(FramePhase::FixedUpdate);
        inFixedStep_ = false;
    }

    RunPhase(FramePhase::UiDispatch);
    RunPhase(FramePhase::Update);
    // Set by hand because Tick runs before RunPhase, and resumed tasks may ask for CurrentPhase.
    phase_ = FramePhase::Scheduler;
    if (scheduler_) scheduler_->Tick();
    RunPhase(FramePhase::Scheduler);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animators);
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::LastStage);
    RunPhase(FramePhase::DeferredDestroy);
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);
}

void FrameLoop::RunFrames(int count, double unscaledDelta) {
    for (int i = 0; i < count; ++i) Step(unscaledDelta);
}

void FrameLoop::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    onPause_.Invoke(paused);
}

void FrameLoop::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    onFocus_.Invoke(focused);
}

bool FrameLoop::QuitRequested() const noexcept {
    return quitRequested_ || g_signalled;
}

void FrameLoop::RunQuitPath() {
    if (quitDone_) return;
    // Marked before the handlers run, so one that calls RunQuitPath or Shutdown does not raise the
    // event again.
    quitDone_ = true;
    quitRequested_ = true;
    onQuit_.Invoke();
}

int FrameLoop::QuitSignal() noexcept {
    return g_signalled;
}

#ifndef CLAWRUN_RELEASE
void FrameLoop::ResetSignalForTesting() noexcept {
    g_signalled = 0;
}
#endif

void FrameLoop::InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace platform
