/*
 * Suspends coroutines as shared wait nodes and resumes them from a tick on the main thread. A wait
 * passes through Add into the list for its kind, and Tick or a cancelled token ends it through
 * Fire, which lets the first of them win. Within a tick the order is posted actions, next-frame
 * waits, scaled delays, unscaled delays, then predicates. The wait lists have no lock and belong
 * to the main thread; the posted queue is guarded by a mutex, so workers hand continuations back
 * through Post.
 */
#include "platform/tasks/scheduler.h"

#include "platform/tasks/worker_pool.h"

namespace platform {

Scheduler::Scheduler(FrameLoop& loop) : loop_(loop), mainThread_(loop.MainThreadId()) {
    // A scheduler made for a loop that has already quit starts with its exit token cancelled, as
    // the quit event may not come again.
    if (loop.HasQuit()) exit_.Cancel();
    quit_ = loop.OnApplicationQuit().Subscribe([this] { exit_.Cancel(); });
}

Scheduler::~Scheduler() {
    Shutdown();
}

Scheduler& Scheduler::Main() {
    return FrameLoop::Main().GetScheduler();
}

void Scheduler::WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    // Locals only below: a token cancelled meanwhile resumes (and may free) this frame at once.
    auto node = std::make_shared<detail::WaitNode>();
    node->handle = h;
    node_ = node;
    Scheduler* scheduler = scheduler_;
    int kind = kind_;
    double seconds = seconds_;
    auto predicate = std::move(predicate_);
    if (token_.CanBeCanceled()) {
        // The node owns the registration, so a strong pointer in the callback would form a cycle
        // and keep both alive.
        std::weak_ptr<detail::WaitNode> weak = node;
        auto registration = token_.Register([weak] {
            if (auto n = weak.lock()) Fire(n, true);
        });
        // The token may have fired during Register. The node is then done, and neither the
        // registration nor the wait is kept.
        if (!node->done) node->registration = std::move(registration);
    }
    if (!node->done) scheduler->Add(kind, seconds, std::move(predicate), node);
}

void Scheduler::WaitAwaiter::await_resume() const {
    // Without a node the coroutine never suspended, because await_ready saw a cancelled token, so
    // the token itself is asked.
    if (!node_ ? token_.IsCancellationRequested() : node_->canceled) throw OperationCanceled();
}

void Scheduler::Add(int kind, double seconds, std::function<bool()> predicate,
                    std::shared_ptr<detail::WaitNode> node) {
    if (shutdown_) {
        Fire(node, true);
        return;
    }
    switch (kind) {
        case kNextFrame:
            nextFrame_.push_back(std::move(node));
            break;
        case kScaled:
            // The deadline counts from the loop's time at this call. The sequence number breaks
            // ties, so equal deadlines fire in the order they were made.
            incomingTimed_[0].push_back({loop_.Time() + seconds, seq_++, std::move(node)});
            break;
        case kUnscaled:
            incomingTimed_[1].push_back({loop_.UnscaledTime() + seconds, seq_++, std::move(node)});
            break;
        default:
            incomingUntil_.push_back({std::move(predicate), std::move(node)});
            break;
    }
}

void Scheduler::Fire(const std::shared_ptr<detail::WaitNode>& node, bool canceled) {
    if (node->done) return;
    // Set before resuming, so a second Fire, from a token or a list that still holds the node,
    // returns early instead of resuming the handle twice.
    node->done = true;
    node->canceled = canceled;
    auto keep = node;  // resuming may free the awaiter that also holds the node
    keep->registration = {};
    detail::Resume(keep->handle);
}

void Scheduler::Post(std::coroutine_handle<> h) {
    Post([h] { detail::Resume(h); });
}

void Scheduler::Post(std::function<void()> action) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(action));
}

// Cancelled next-frame waits are left out, but cancelled delays and predicates still count until a
// tick removes them.
size_t Scheduler::PendingCount() const noexcept {
    size_t n = 0;
    for (auto& node : nextFrame_) n += !node->done;
    for (int i = 0; i < 2; ++i) n += incomingTimed_[i].size() + timed_[i].size();
    n += incomingUntil_.size() + until_.size();
    std::lock_guard lock(postMutex_);
    return n + posted_.size();
}

void Scheduler::DrainTimed(TimedHeap& heap, double now) {
    // A cancelled delay is dropped once it reaches the top, even before its deadline. Deeper in
    // the heap it stays until then.
    while (!heap.empty() && (heap.top().node->done || heap.top().deadline <= now)) {
        auto node = heap.top().node;
        heap.pop();
        Fire(node, false);
    }
}

void Scheduler::Tick() {
    // Waits made from here on belong to the next frame.
    std::vector<std::function<void()>> posted;
    {
        // The queue is swapped out and the lock released before the actions run, since an action
        // that calls Post would otherwise lock the same mutex again.
        std::lock_guard lock(postMutex_);
        posted.swap(posted_);
    }
    auto frame = std::move(nextFrame_);
    nextFrame_.clear();
    for (int i = 0; i < 2; ++i) {
        // A Delay(0) made during this tick stays in the incoming list until the next one, so a
        // loop over it cannot spin within a frame.
        for (auto& t : incomingTimed_[i]) timed_[i].push(std::move(t));
        incomingTimed_[i].clear();
    }
    auto until = std::move(until_);
    until_.clear();
    for (auto& u : incomingUntil_) until.push_back(std::move(u));
    incomingUntil_.clear();

    for (auto& action : posted) action();
    for (auto& node : frame) Fire(node, false);
    // Delays that fire now were already in the heaps; new ones wait in incoming.
    DrainTimed(timed_[0], loop_.Time());
    DrainTimed(timed_[1], loop_.UnscaledTime());
    for (auto& u : until) {
        // Something resumed earlier in this tick may have cancelled the wait, and its predicate
        // must not be called then.
        if (u.node->done) continue;
        bool ready = false;
        try {
            ready = u.predicate();
        } catch (...) {
            // A throwing predicate ends its wait as cancelled. The waiting coroutine sees
            // OperationCanceled, and the original error goes to the report.
            ReportUnobservedException(std::current_exception());
            Fire(u.node, true);
            continue;
        }
        if (ready)
            Fire(u.node, false);
        else
            until_.push_back(std::move(u));
    }
}

void Scheduler::Shutdown() {
    // Set before the tokens are cancelled, because those calls can resume coroutines that wait
    // again at once.
    shutdown_ = true;
    quit_.Dispose();
    exit_.Cancel();
    loopEnd_.Cancel();
    // Until nothing is left: the workers finish what they run (a load half way through comes back
    // here), then every wait is cancelled and every posted continuation run. What those start
    // again (another switch to a worker, a new wait, which Add cancels at once) is the next round.
    for (bool ran = true; ran;) {
        WorkerPool::WaitSharedIdle();
        ran = false;
        auto frame = std::move(nextFrame_);
        nextFrame_.clear();
        for (auto& node : frame) {
            // Nodes already done do not ask for another round; resuming a live one does, as it may
            // have posted or started new work.
            ran |= !node->done;
            Fire(node, true);
        }
        for (int i = 0; i < 2; ++i) {
            auto incoming = std::move(incomingTimed_[i]);
            incomingTimed_[i].clear();
            for (auto& t : incoming) {
                ran |= !t.node->done;
                Fire(t.node, true);
            }
            while (!timed_[i].empty()) {
                auto node = timed_[i].top().node;
                timed_[i].pop();
                ran |= !node->done;
                Fire(node, true);
            }
        }
        auto until = std::move(until_);
        until_.clear();
        auto incomingUntil = std::move(incomingUntil_);
        incomingUntil_.clear();
        for (auto* list : {&until, &incomingUntil})
            for (auto& u : *list) {
                ran |= !u.node->done;
                Fire(u.node, true);
            }
        std::vector<std::function<void()>> posted;
        {
            std::lock_guard lock(postMutex_);
            posted.swap(posted_);
        }
        // For example, a continuation that starts another worker job makes this true, and the next
        // round waits for that job and runs what it posts.
        ran |= !posted.empty();
        for (auto& action : posted) action();
    }
}

Task<> DelayTask(double seconds, CancellationToken token) {
    co_await Delay(seconds, std::move(token));
}
Task<> NextFrameTask(CancellationToken token) {
    co_await NextFrame(std::move(token));
}

}  // namespace platform
