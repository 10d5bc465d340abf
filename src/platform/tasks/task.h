#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/exception.h"
#include "platform/tasks/trampoline.h"

namespace platform {

template <class T = void>
class Task;

// Where the failures of detached tasks go. The default writes an exception entry to the console.
using UnobservedExceptionHandler = std::function<void(std::exception_ptr)>;
void SetUnobservedExceptionHandler(UnobservedExceptionHandler handler);
void ReportUnobservedException(std::exception_ptr error) noexcept;

namespace detail {

// Coroutine frames come from per-thread lists of recycled blocks, so a steady stream of short tasks
// (a save per accepted quest event, a tween per frame) allocates nothing once warm. Under the
// address sanitizer frames go straight to the heap, so a use after free is still reported.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;

class PromiseBase {
public:
    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeFrame(frame, size); }

    std::suspend_never initial_suspend() noexcept { return {}; }  // tasks start eagerly

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            p.finished_ = true;
            if (p.detached_) {
                if (p.error_) ReportUnobservedException(p.error_);
                h.destroy();
                return;
            }
            if (p.continuation_) ContinueWith(p.continuation_);
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    bool Finished() const noexcept { return finished_; }
    const std::exception_ptr& Error() const noexcept { return error_; }
    void SetContinuation(std::coroutine_handle<> c) noexcept { continuation_ = c; }
    void Detach() noexcept { detached_ = true; }
    bool Observed() const noexcept { return observed_; }
    void MarkObserved() noexcept { observed_ = true; }

protected:
    std::coroutine_handle<> continuation_;
    std::exception_ptr error_;
    bool finished_ = false;
    bool detached_ = false;
    bool observed_ = false;
};

template <class T>
class Promise : public PromiseBase {
public:
    Task<T> get_return_object() noexcept;
    template <class U>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) noexcept(std::is_nothrow_constructible_v<T, U&&>) {
        value_.emplace(std::forward<U>(value));
    }
    T TakeValue() {
        observed_ = true;
        if (error_) std::rethrow_exception(error_);
        return std::move(*value_);
    }
    const T& PeekValue() {
        observed_ = true;
        if (error_) std::rethrow_exception(error_);
        return *value_;
    }

private:
    std::optional<T> value_;
};

template <>
class Promise<void> : public PromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void TakeValue() {
        observed_ = true;
        if (error_) std::rethrow_exception(error_);
    }
    void PeekValue() {
        observed_ = true;
        if (error_) std::rethrow_exception(error_);
    }
};

}  // namespace detail

// An eager coroutine task: it runs at once when called, up to its first real suspension, and
// resumes its awaiter synchronously when it completes. Failures travel as exceptions through
// co_await. Dropping an unfinished task detaches it; it then frees itself when done and reports
// an escaped failure to the unobserved-exception handler (as Forget() does).
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using value_type = T;
    using Handle = std::coroutine_handle<promise_type>;

    Task() noexcept = default;
    explicit Task(Handle h) noexcept : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool Valid() const noexcept { return static_cast<bool>(handle_); }
    bool IsCompleted() const noexcept { return handle_ && handle_.promise().Finished(); }
    bool IsFaulted() const noexcept { return IsCompleted() && handle_.promise().Error(); }
    bool IsCanceled() const noexcept { return IsFaulted() && IsCancellation(handle_.promise().Error()); }
    bool IsCompletedSuccessfully() const noexcept { return IsCompleted() && !handle_.promise().Error(); }
    std::exception_ptr Error() const noexcept { return IsCompleted() ? handle_.promise().Error() : nullptr; }
    // Reading the failure through Error() does not count as observing it; this does.
    void MarkObserved() noexcept {
        if (handle_) handle_.promise().MarkObserved();
    }

    // The result of a completed task (rethrows its failure). Tests and synchronous callers only.
    decltype(auto) Result() const {
        if (!IsCompleted()) Throw(ExceptionKind::InvalidOperation, "The task has not completed.");
        return handle_.promise().PeekValue();
    }

    // Leave the task running; an escaped failure goes to the unobserved-exception handler.
    void Forget() && noexcept { Release(); }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.promise().Finished(); }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept {
            handle.promise().SetContinuation(awaiting);
        }
        T await_resume() {
            if (!handle) Throw(ExceptionKind::InvalidOperation, "Awaiting an empty task.");
            return handle.promise().TakeValue();
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }

private:
    void Release() noexcept {
        if (!handle_) return;
        if (handle_.promise().Finished()) {
            // A failure nobody awaited or read is reported, also one raised before the first suspension.
            auto& p = handle_.promise();
            if (p.Error() && !p.Observed()) ReportUnobservedException(p.Error());
            handle_.destroy();
        } else {
            handle_.promise().Detach();
        }
        handle_ = {};
    }

    Handle handle_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

// A completed task, for interfaces whose implementation has nothing to wait for.
inline Task<> CompletedTask() {
    co_return;
}
template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    co_return std::forward<T>(value);
}
inline Task<> FromException(std::exception_ptr error) {
    std::rethrow_exception(error);
    co_return;
}
template <class T>
Task<T> FromException(std::exception_ptr error) {
    std::rethrow_exception(error);
    co_return T{};
}
inline Task<> FromCanceled() {
    return FromException(std::make_exception_ptr(OperationCanceled()));
}

// Awaits `task` and reports cancellation as `true` instead of a failure; other failures still throw.
Task<bool> SuppressCancellationThrow(Task<> task);
template <class T>
Task<std::pair<bool, T>> SuppressCancellationThrow(Task<T> task) {
    try {
        T value = co_await std::move(task);
        co_return std::pair<bool, T>{false, std::move(value)};
    } catch (const Exception& e) {
        if (!e.IsCancellation()) throw;
    }
    co_return std::pair<bool, T>{true, T{}};
}

}  // namespace platform
