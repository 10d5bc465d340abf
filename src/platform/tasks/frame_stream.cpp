/*
 * Turns a frame-loop phase into a stream of ticks, one per frame or one per period, that callbacks
 * can subscribe to and coroutines can await. The constructor hooks Tick() to the phase and End()
 * to the loop's end; a tick first calls the subscribers, then resumes the waiting coroutines.
 * Tick, end and token cancellation settle a wait through Fire(), which lets only the first of them
 * count.
 */
#include "platform/tasks/frame_stream.h"

#include <utility>
#include <vector>

#include "platform/exception.h"
#include "platform/tasks/trampoline.h"

namespace platform {

struct FrameStream::State : std::enable_shared_from_this<State> {
    FrameLoop* loop = nullptr;
    double period = 0;
    Scheduler::Clock clock = Scheduler::Clock::Unscaled;
    double last = 0;
    int64_t ticks = 0;
    bool ended = false;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::shared_ptr<std::function<void()>>>> subscribers;
    std::vector<std::shared_ptr<detail::WaitNode>> waiting;
    Subscription phase;
    CancellationRegistration loopEnd;

    double Now() const { return clock == Scheduler::Clock::Scaled ? loop->Time() : loop->UnscaledTime(); }

    static void Fire(const std::shared_ptr<detail::WaitNode>& node, bool canceled) {
        if (node->done) return;
        node->done = true;
        node->canceled = canceled;
        auto keep = node;  // resuming may free the awaiter that also holds the node
        keep->registration = {};
        detail::Resume(keep->handle);
    }

    void Tick() {
        if (period > 0) {
            // A small tolerance keeps ten steps of 0.1 s from missing a second to rounding.
            double now = Now();
            if (now - last + 1e-9 < period) return;
            // The next period is counted from this tick, not from when it fell due, so lost time
            // is not made up: with a period of 0.25 and steps of 0.1 from 0, ticks come at 0.3 and
            // 0.6, and one long step gives one tick.
            last = now;
        }
        ++ticks;
        auto self = shared_from_this();  // a callback may destroy the stream
        // Waits and subscriptions made during this tick belong to the next one.
        auto due = std::move(waiting);
        waiting.clear();
        auto listeners = subscribers;
        for (auto& [id, fn] : listeners)
            if (*fn) (*fn)();
        // A listener may have cancelled one of these waits; Fire skips it because it is already
        // done.
        for (auto& node : due) Fire(node, false);
    }

    void End() {
        if (ended) return;
        // Set before anyone resumes, so a coroutine that waits again raises instead of joining a
        // list no tick will serve.
        ended = true;
        phase.Dispose();
        loopEnd = {};
        auto due = std::move(waiting);
        waiting.clear();
        for (auto& node : due) Fire(node, true);
    }
};

FrameStream::FrameStream(FrameLoop& loop, FramePhase phase, double period, Scheduler::Clock clock)
    : state_(std::make_shared<State>()) {
    state_->loop = &loop;
    state_->period = period > 0 ? period : 0;
    state_->clock = clock;
    state_->last = state_->Now();
    // The state owns both registrations, so a strong pointer in their callbacks would make it keep
    // itself alive until End().
    std::weak_ptr<State> weak = state_;
    state_->phase = loop.On(phase, [weak] {
        if (auto s = weak.lock()) s->Tick();
    });
    state_->loopEnd = loop.GetScheduler().LoopEndToken().Register([weak] {
        if (auto s = weak.lock()) s->End();
    });
}

FrameStream& FrameStream::operator=(FrameStream&& other) noexcept {
    if (this != &other) {
        if (state_) state_->End();
        state_ = std::move(other.state_);
    }
    return *this;
}

FrameStream::~FrameStream() {
    if (state_) state_->End();
}

FrameStream FrameStream::EveryFrame(FramePhase phase) {
    return FrameStream(FrameLoop::Main(), phase, 0, Scheduler::Clock::Unscaled);
}

FrameStream FrameStream::Interval(double seconds, Scheduler::Clock clock, FramePhase phase) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0)) Throw(ExceptionKind::Argument, "An interval must be longer than zero seconds.");
    return FrameStream(FrameLoop::Main(), phase, seconds, clock);
}

int64_t FrameStream::TickCount() const noexcept {
    return state_ ? state_->ticks : 0;
}

Subscription FrameStream::Subscribe(std::function<void()> onTick) {
    if (!state_ || state_->ended) return {};
    uint64_t id = state_->nextId++;
    state_->subscribers.emplace_back(id, std::make_shared<std::function<void()>>(std::move(onTick)));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
        auto s = weak.lock();
        if (!s) return;
        for (auto it = s->subscribers.begin(); it != s->subscribers.end(); ++it)
            if (it->first == id) {
                *it->second = nullptr;  // a tick running now holds a copy of the list
                s->subscribers.erase(it);
                return;
            }
    });
}

bool FrameStream::NextAwaiter::await_ready() const noexcept {
    return token_.IsCancellationRequested() || !state_ || state_->ended;
}

void FrameStream::NextAwaiter::await_suspend(std::coroutine_handle<> h) {
    // Locals only below: a token cancelled meanwhile resumes (and may free) this frame at once.
    auto node = std::make_shared<detail::WaitNode>();
    node->handle = h;
    node_ = node;
    auto state = state_;
    if (token_.CanBeCanceled()) {
        // Weak because the node owns the registration that holds this callback.
        std::weak_ptr<detail::WaitNode> weak = node;
        auto registration = token_.Register([weak] {
            if (auto n = weak.lock()) State::Fire(n, true);
        });
        // Register() runs the callback at once when the token was cancelled after await_ready(),
        // which finishes the node; it then needs neither a registration nor a place in the list.
        if (!node->done) node->registration = std::move(registration);
    }
    if (!node->done) state->waiting.push_back(std::move(node));
}

void FrameStream::NextAwaiter::await_resume() const {
    // No node means await_ready() returned true, because the token was cancelled or the stream was
    // empty or ended, so such a wait raises without suspending.
    if (!node_ || node_->canceled) throw OperationCanceled();
}

}  // namespace platform
