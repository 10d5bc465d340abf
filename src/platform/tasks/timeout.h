#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/exception.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"

namespace platform {

namespace detail {

// What the task of a time-out left: its value (true for a task without one) or its failure.
template <class T>
struct TimeoutOutcome {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
};

template <class T>
Task<> WatchTimedTask(Task<T> task, std::shared_ptr<TimeoutOutcome<T>> outcome,
                      std::shared_ptr<CompletionSource<bool>> first) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            outcome->value.emplace(true);
        } else {
            outcome->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    first->TrySetResult(false);
}

Task<> WatchTimeoutDelay(double seconds, Scheduler::Clock clock, CancellationToken token,
                         std::shared_ptr<CompletionSource<bool>> first);

}  // namespace detail

// Awaits `task`, which was started under `source`'s token, or `seconds` on `clock`, whichever ends
// first. On time-out `source` is cancelled, the task is let end, and the wait fails with an
// exception of kind Timeout. When the task ends first its value or failure passes through (a
// cancellation that reached `source` through its links stays OperationCanceled) and the delay is
// dropped at once. `source` must outlive the returned task.
template <class T>
Task<T> Timeout(Task<T> task, double seconds, Scheduler::Clock clock, CancellationTokenSource& source) {
    auto first = std::make_shared<CompletionSource<bool>>();
    auto outcome = std::make_shared<detail::TimeoutOutcome<T>>();
    CancellationTokenSource delaySource;
    Task<> watch = detail::WatchTimedTask<T>(std::move(task), outcome, first);
    Task<> delay = detail::WatchTimeoutDelay(seconds, clock, delaySource.Token(), first);
    const bool timedOut = co_await *first;
    if (timedOut) {
        source.Cancel();
        co_await std::move(watch);
        // A task that swallowed the cancellation and still answered is late all the same.
        Throw(ExceptionKind::Timeout, "The operation has timed out.");
    }
    delaySource.Cancel();
    co_await std::move(delay);
    co_await std::move(watch);
    if (outcome->error) std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>) co_return std::move(*outcome->value);
}

}  // namespace platform
