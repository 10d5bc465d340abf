/*
 * Wraps a task in a coroutine that awaits it, swallows a cancellation and passes other failures
 * on, by rethrowing or to the console.
 */
#include "platform/tasks/detached.h"

#include <exception>
#include <utility>

#include "platform/console.h"
#include "platform/exception.h"

namespace platform {

Task<> IgnoreCancellation(Task<> task, std::shared_ptr<const void> keepAlive) {
    std::exception_ptr failure;
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    // Let go before rethrowing, so this reference is released by the time the failure is reported.
    keepAlive.reset();
    if (failure && !IsCancellation(failure)) std::rethrow_exception(failure);
}

Task<> LogFailures(Task<> task) {
    try {
        co_await task;
    } catch (...) {
        auto error = std::current_exception();
        if (!IsCancellation(error)) Console::Exception(error);
    }
}

void StartLoggingFailures(const std::function<Task<>()>& start) {
    // Catches what start() itself throws; failures inside the task end up in LogFailures.
    try {
        LogFailures(start()).Forget();
    } catch (...) {
        Console::Exception(std::current_exception());
    }
}

}  // namespace platform
