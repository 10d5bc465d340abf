/*
 * Implements a counting semaphore for coroutines. A wait takes a permit at once if one is free;
 * otherwise its node joins a queue, and whichever of Release, Dispose or cancellation reaches the
 * node first records the outcome and posts the coroutine to the main scheduler. Once resumed, the
 * wait turns that outcome into a return or an exception. No lock guards the shared state, so calls
 * must not overlap on different threads.
 */
#include "platform/tasks/async_semaphore.h"

#include <algorithm>
#include <utility>

#include "platform/exception.h"
#include "platform/tasks/scheduler.h"

namespace platform {

namespace {
enum class Outcome { Pending, Granted, Canceled, Disposed };
}

struct AsyncSemaphore::Node {
    std::coroutine_handle<> handle;
    Outcome outcome = Outcome::Pending;
};

// Waits queue only while count is 0, and Release raises count only when the queue is empty, so a
// newcomer cannot overtake a waiter.
struct AsyncSemaphore::State {
    int32_t count = 0;
    int32_t max = 0;
    bool disposed = false;
    std::deque<std::shared_ptr<Node>> waiters;
};

namespace {

struct WaitAwaiter {
    std::shared_ptr<AsyncSemaphore::State> state;
    CancellationToken token;
    std::shared_ptr<AsyncSemaphore::Node> node = std::make_shared<AsyncSemaphore::Node>();
    CancellationRegistration registration;

    // Cancellation is checked first, so a canceled token takes no permit even when one is free.
    bool await_ready() {
        if (token.IsCancellationRequested()) {
            node->outcome = Outcome::Canceled;
            return true;
        }
        if (state->disposed) {
            node->outcome = Outcome::Disposed;
            return true;
        }
        if (state->count > 0) {
            --state->count;
            node->outcome = Outcome::Granted;
            return true;
        }
        return false;
    }
    void await_suspend(std::coroutine_handle<> h) {
        node->handle = h;
        state->waiters.push_back(node);
        if (token.CanBeCanceled()) {
            std::weak_ptr<AsyncSemaphore::State> weak = state;
            registration = token.Register([weak, n = node] {
                auto s = weak.lock();
                // A wait already granted or disposed keeps that outcome; posting its handle again
                // would resume the coroutine twice.
                if (!s || n->outcome != Outcome::Pending) return;
                std::erase(s->waiters, n);
                n->outcome = Outcome::Canceled;
                Scheduler::Main().Post(n->handle);
            });
        }
    }
    void await_resume() {
        registration.Dispose();
        switch (node->outcome) {
            case Outcome::Granted:
                return;
            case Outcome::Disposed:
                Throw(ExceptionKind::InvalidOperation, "The semaphore has been disposed.");
            default:
                throw OperationCanceled();
        }
    }
};

}  // namespace

AsyncSemaphore::AsyncSemaphore(int32_t initial, int32_t max) : state_(std::make_shared<State>()) {
    if (max <= 0 || initial < 0 || initial > max)
        Throw(ExceptionKind::ArgumentOutOfRange,
              "The semaphore's counts must satisfy 0 <= initial <= max, 0 < max.");
    state_->count = initial;
    state_->max = max;
}

AsyncSemaphore::~AsyncSemaphore() {
    Dispose();
}

Task<> AsyncSemaphore::WaitAsync(CancellationToken token) {
    // The awaiter shares ownership of the state, so a wait resumed after the semaphore's
    // destruction still reads live memory.
    WaitAwaiter awaiter{state_, std::move(token)};
    co_await awaiter;
}

void AsyncSemaphore::Release() {
    if (state_->disposed) Throw(ExceptionKind::InvalidOperation, "The semaphore has been disposed.");
    if (!state_->waiters.empty()) {
        // The permit passes straight to the oldest waiter and count stays put. With count 0, max 1
        // and one waiter, the first Release wakes it, a second raises count to 1 and a third
        // throws.
        auto node = std::move(state_->waiters.front());
        state_->waiters.pop_front();
        node->outcome = Outcome::Granted;
        Scheduler::Main().Post(node->handle);
        return;
    }
    if (state_->count >= state_->max)
        Throw(ExceptionKind::InvalidOperation, "The semaphore is already full.");
    ++state_->count;
}

void AsyncSemaphore::Dispose() {
    if (state_->disposed) return;
    state_->disposed = true;
    auto waiters = std::move(state_->waiters);
    state_->waiters.clear();
    for (auto& node : waiters) {
        node->outcome = Outcome::Disposed;
        Scheduler::Main().Post(node->handle);
    }
}

int32_t AsyncSemaphore::CurrentCount() const noexcept {
    return state_->count;
}
size_t AsyncSemaphore::WaiterCount() const noexcept {
    return state_->waiters.size();
}
bool AsyncSemaphore::IsDisposed() const noexcept {
    return state_->disposed;
}

}  // namespace platform
