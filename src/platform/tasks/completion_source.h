/*
 * Lets code finish a task by hand: whoever holds the source stores a value or an error once, and
 * the coroutines awaiting it are resumed from that call. The source, its awaiters and the tasks
 * from GetTask() share one State, so a waiter can still read the outcome after the source is gone.
 */
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tasks/task.h"

namespace platform {

// A task completed by hand. Any number of tasks may wait on it; they resume synchronously,
// in the order they started waiting, inside the call that completes the source.
template <class T = void>
class CompletionSource {
    // Takes the place of void, which std::optional cannot hold.
    struct Empty {};
    using Stored = std::conditional_t<std::is_void_v<T>, Empty, T>;

    struct State {
        std::optional<Stored> value;
        std::exception_ptr error;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;
    };

public:
    CompletionSource() : state_(std::make_shared<State>()) {}

    bool IsCompleted() const noexcept { return state_->done; }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        // The first completion wins; later attempts return false and leave the stored outcome
        // alone.
        if (state_->done) return false;
        state_->value.emplace(std::move(value));
        return Complete();
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool TrySetResult() {
        if (state_->done) return false;
        state_->value.emplace();
        return Complete();
    }
    bool TrySetException(std::exception_ptr error) {
        if (state_->done) return false;
        state_->error = std::move(error);
        return Complete();
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

    template <class... A>
    void SetResult(A&&... a) {
        if (!TrySetResult(std::forward<A>(a)...))
            Throw(ExceptionKind::InvalidOperation, "The completion source has already completed.");
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error)))
            Throw(ExceptionKind::InvalidOperation, "The completion source has already completed.");
    }
    void SetCanceled() { SetException(std::make_exception_ptr(OperationCanceled())); }

    struct Awaiter {
        std::shared_ptr<State> state;
        // A wait that starts after completion goes on without suspending, so it does not join a
        // list that nobody will resume.
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        T await_resume() const {
            if (state->error) std::rethrow_exception(state->error);
            // Copies the value, since several waiters may each need it; T must therefore be
            // copyable.
            if constexpr (!std::is_void_v<T>) return *state->value;
        }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{state_}; }

    // A new task that completes with the source.
    Task<T> GetTask() const { return Wait(state_); }

private:
    // A named awaiter: g++ 12 mishandles temporaries inside `co_return co_await ...`.
    static Task<T> Wait(std::shared_ptr<State> state) {
        Awaiter awaiter{std::move(state)};
        if constexpr (std::is_void_v<T>) {
            co_await awaiter;
        } else {
            co_return co_await awaiter;
        }
    }

    bool Complete() {
        // Set before resuming anyone, so a resumed coroutine that awaits again or tries to
        // complete the source finds it finished. The value or error must already be stored.
        state_->done = true;
        // A resumed waiter may destroy the source, so the loop below works from locals and does
        // not touch state_.
        auto keep = state_;
        auto waiters = std::move(keep->waiters);
        keep->waiters.clear();
        for (auto h : waiters) detail::Resume(h);
        return true;
    }

    std::shared_ptr<State> state_;
};

}  // namespace platform
