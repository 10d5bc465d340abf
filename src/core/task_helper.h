#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/console.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"

namespace Quendar::Core {

// Adapters between asynchronous functions and plain callbacks (button presses and the like):
// each callback starts a new detached operation per call. The callback's captured state is kept
// alive by every operation it started, so dropping the callback never frees a running operation.
namespace TaskHelper {

using ExceptionHandler = std::function<void(std::exception_ptr)>;
// The callback type of UI events.
using EventCallback = std::function<void()>;
template <class T>
using EventCallbackOf = std::function<void(T)>;

namespace detail {

// Starts the operation; a failure thrown by a plain function before it made its task still
// lands in the task, never in the caller of the callback.
template <class F, class... A>
platform::Task<> Start(F& asyncAction, A&&... args) {
    try {
        return std::invoke(asyncAction, std::forward<A>(args)...);
    } catch (...) {
        return platform::FromException(std::current_exception());
    }
}

// Keeps `keepAlive` for as long as the operation runs; a failure escapes to the unobserved handler.
template <class T>
platform::Task<> Keep(platform::Task<T> task, std::shared_ptr<const void> keepAlive) {
    co_await std::move(task);
    (void)keepAlive;
}

// Runs the operation and hands a failure, a cancellation included, to `handler`. A failure of the
// handler itself escapes to the unobserved handler.
template <class T>
platform::Task<> Guard(platform::Task<T> task, ExceptionHandler handler, bool handleExceptionOnMainThread,
                       std::shared_ptr<const void> keepAlive) {
    std::exception_ptr error;
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    (void)keepAlive;
    if (!error) co_return;
    if (handleExceptionOnMainThread) co_await platform::SwitchToMainThread();
    if (handler) handler(error);
}

template <class T>
void RunDetached(platform::Task<T> task, ExceptionHandler handler, bool onMainThread,
                 std::shared_ptr<const void> keepAlive = nullptr) {
    Guard(std::move(task), std::move(handler), onMainThread, std::move(keepAlive)).Forget();
}

}  // namespace detail

// A callback that starts `asyncAction` with its argument and leaves it running, without a handler.
template <class T>
std::function<void(T)> Action(std::function<platform::Task<>(T)> asyncAction) {
    auto closure = std::make_shared<std::function<platform::Task<>(T)>>(std::move(asyncAction));
    return [closure](T value) { detail::Keep(detail::Start(*closure, std::move(value)), closure).Forget(); };
}

template <class T, class T1>
std::function<void(T, T1)> Action(std::function<platform::Task<>(T, T1)> asyncAction) {
    auto closure = std::make_shared<std::function<platform::Task<>(T, T1)>>(std::move(asyncAction));
    return [closure](T a, T1 b) {
        detail::Keep(detail::Start(*closure, std::move(a), std::move(b)), closure).Forget();
    };
}

template <class T>
std::function<void()> Action(T state, std::type_identity_t<std::function<platform::Task<>(T)>> asyncAction,
                             ExceptionHandler exceptionHandler, bool handleExceptionOnMainThread) {
    struct Closure {
        T state;
        std::function<platform::Task<>(T)> action;
        ExceptionHandler handler;
        bool onMain;
    };
    auto c = std::make_shared<Closure>(Closure{std::move(state), std::move(asyncAction),
                                               std::move(exceptionHandler), handleExceptionOnMainThread});
    return [c] { detail::RunDetached(detail::Start(c->action, c->state), c->handler, c->onMain, c); };
}

inline std::function<void()> Action(std::function<platform::Task<>()> asyncAction,
                                    ExceptionHandler exceptionHandler, bool handleExceptionOnMainThread) {
    struct Closure {
        std::function<platform::Task<>()> action;
        ExceptionHandler handler;
        bool onMain;
    };
    auto c = std::make_shared<Closure>(
        Closure{std::move(asyncAction), std::move(exceptionHandler), handleExceptionOnMainThread});
    return [c] { detail::RunDetached(detail::Start(c->action), c->handler, c->onMain, c); };
}

template <class T>
EventCallbackOf<T> EventAction(std::type_identity_t<std::function<platform::Task<>(T)>> asyncAction,
                               ExceptionHandler exceptionHandler, bool handleExceptionOnMainThread) {
    struct Closure {
        std::function<platform::Task<>(T)> action;
        ExceptionHandler handler;
        bool onMain;
    };
    auto c = std::make_shared<Closure>(
        Closure{std::move(asyncAction), std::move(exceptionHandler), handleExceptionOnMainThread});
    return [c](T value) {
        detail::RunDetached(detail::Start(c->action, std::move(value)), c->handler, c->onMain, c);
    };
}

inline EventCallback EventAction(std::function<platform::Task<>()> asyncAction,
                                 ExceptionHandler exceptionHandler, bool handleExceptionOnMainThread) {
    return Action(std::move(asyncAction), std::move(exceptionHandler), handleExceptionOnMainThread);
}

template <class T>
EventCallback EventAction(T state, std::type_identity_t<std::function<platform::Task<>(T)>> asyncAction,
                          ExceptionHandler exceptionHandler, bool handleExceptionOnMainThread) {
    return Action<T>(std::move(state), std::move(asyncAction), std::move(exceptionHandler),
                     handleExceptionOnMainThread);
}

template <class T>
EventCallback EventAction(
    T state, platform::CancellationToken cancellationToken,
    std::type_identity_t<std::function<platform::Task<>(T, platform::CancellationToken)>> asyncAction,
    ExceptionHandler exceptionHandler, bool handleExceptionOnMainThread) {
    struct Closure {
        T state;
        platform::CancellationToken token;
        std::function<platform::Task<>(T, platform::CancellationToken)> action;
        ExceptionHandler handler;
        bool onMain;
    };
    auto c = std::make_shared<Closure>(Closure{std::move(state), std::move(cancellationToken),
                                               std::move(asyncAction), std::move(exceptionHandler),
                                               handleExceptionOnMainThread});
    return
        [c] { detail::RunDetached(detail::Start(c->action, c->state, c->token), c->handler, c->onMain, c); };
}

// Starts `task` detached; a failure, a cancellation included, becomes an exception entry on the console.
template <class T>
void ForgetLogException(platform::Task<T> task, bool handleExceptionOnMainThread = true) {
    detail::RunDetached(
        std::move(task), [](std::exception_ptr error) { platform::Console::Exception(error); },
        handleExceptionOnMainThread);
}

}  // namespace TaskHelper
}  // namespace Quendar::Core
