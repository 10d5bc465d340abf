#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "platform/exception.h"
#include "platform/tasks/trampoline.h"

namespace platform {

// A lazy, pull-based asynchronous generator: the producer is a coroutine that may co_await
// anything and hands out values with co_yield. Nothing runs before the first MoveNextAsync; after
// each co_yield the producer waits until the consumer asks again. A failure of the producer comes
// out of the MoveNextAsync that was waiting for it. Destroying the stream stops the producer where
// it is: at a co_yield its frame is destroyed at once (its locals' destructors run); while it waits
// on something else it is destroyed when it next reaches a co_yield or its end, and never resumes
// past that point.
//
//     AsyncStream<int> Count(CancellationToken token) { co_await Delay(1, token); co_yield 1; }
//     while (co_await stream.MoveNextAsync()) Use(stream.Current());
template <class T>
class [[nodiscard]] AsyncStream {
public:
    class promise_type {
    public:
        AsyncStream get_return_object() noexcept {
            return AsyncStream(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }  // lazy

        // Hands control back to the consumer; the producer stays suspended until the next request.
        struct HandOff {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept { h.promise().Deliver(h); }
            void await_resume() const noexcept {}
        };
        template <class U>
        HandOff yield_value(U&& value) {
            current_.emplace(std::forward<U>(value));
            return {};
        }
        HandOff final_suspend() noexcept {
            finished_ = true;
            current_.reset();
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error_ = std::current_exception(); }

    private:
        friend class AsyncStream;

        // Called with the producer suspended at a co_yield or at its end.
        void Deliver(std::coroutine_handle<promise_type> self) noexcept {
            if (abandoned_) {
                self.destroy();
                return;
            }
            delivered_ = true;
            if (requesting_) return;  // the request that resumed us is still on the stack: it goes on
            if (auto consumer = std::exchange(consumer_, {})) detail::ContinueWith(consumer);
        }

        std::optional<T> current_;
        std::exception_ptr error_;
        std::coroutine_handle<> consumer_;
        bool finished_ = false;
        bool requesting_ = false;
        bool delivered_ = false;
        bool abandoned_ = false;
    };
    using Handle = std::coroutine_handle<promise_type>;

    AsyncStream() noexcept = default;
    AsyncStream(AsyncStream&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    AsyncStream& operator=(AsyncStream&& o) noexcept {
        if (this != &o) {
            Release();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    AsyncStream(const AsyncStream&) = delete;
    AsyncStream& operator=(const AsyncStream&) = delete;
    ~AsyncStream() { Release(); }

    bool Valid() const noexcept { return static_cast<bool>(handle_); }

    // Completes with true and a new Current() when the producer yields, false when it has ended;
    // rethrows its failure. One request at a time.
    class NextAwaiter {
    public:
        explicit NextAwaiter(Handle h) noexcept : handle_(h) {}
        bool await_ready() const noexcept { return !handle_ || handle_.promise().finished_; }
        bool await_suspend(std::coroutine_handle<> consumer) {
            promise_type& p = handle_.promise();
            if (p.consumer_) Throw(ExceptionKind::InvalidOperation, "The stream is already being read.");
            p.consumer_ = consumer;
            p.delivered_ = false;
            p.requesting_ = true;
            detail::Resume(handle_);
            p.requesting_ = false;
            if (p.delivered_) {
                // Yielded before returning here: the consumer goes on without suspending, so a
                // synchronous producer never deepens the stack.
                p.consumer_ = {};
                return false;
            }
            return true;
        }
        bool await_resume() const {
            if (!handle_) return false;
            promise_type& p = handle_.promise();
            if (p.error_) std::rethrow_exception(std::exchange(p.error_, {}));
            return !p.finished_;
        }

    private:
        Handle handle_;
    };
    NextAwaiter MoveNextAsync() noexcept { return NextAwaiter(handle_); }

    // The value of the last successful MoveNextAsync.
    const T& Current() const {
        if (!handle_ || !handle_.promise().current_)
            Throw(ExceptionKind::InvalidOperation, "The stream has no current value.");
        return *handle_.promise().current_;
    }

    // Stops the producer now (see the class comment).
    void Dispose() noexcept { Release(); }

private:
    explicit AsyncStream(Handle h) noexcept : handle_(h) {}

    void Release() noexcept {
        if (!handle_) return;
        promise_type& p = handle_.promise();
        // Suspended at a co_yield, at its end or before its start: no one else holds the frame.
        const bool parked = p.finished_ || p.delivered_ || !p.consumer_;
        if (parked && !p.requesting_) {
            handle_.destroy();
        } else {
            p.abandoned_ = true;
            p.consumer_ = {};
        }
        handle_ = {};
    }

    Handle handle_;
};

}  // namespace platform
