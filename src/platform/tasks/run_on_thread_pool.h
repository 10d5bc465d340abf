#pragma once

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/exception.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"
#include "platform/tasks/worker_pool.h"

namespace platform {

// RunOnThreadPool with a token that can keep the work from starting: cancelled at the call, or
// before a worker picks the work up, the task ends with OperationCanceled and `work` never runs.
// Once it runs, the work is not interrupted (it is never handed the token) and its result comes
// back to the main thread as usual.
template <class F>
auto RunOnThreadPool(F work, CancellationToken token) -> Task<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    token.ThrowIfCancellationRequested();
    Scheduler& main = Scheduler::Main();
    co_await SwitchToThreadPool();
    const bool canceled = token.IsCancellationRequested();
    std::exception_ptr error;
    if constexpr (std::is_void_v<R>) {
        if (!canceled) {
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
        }
        co_await main.SwitchToMainThread();
        if (canceled) throw OperationCanceled();
        if (error) std::rethrow_exception(error);
    } else {
        std::optional<R> value;
        if (!canceled) {
            try {
                value.emplace(work());
            } catch (...) {
                error = std::current_exception();
            }
        }
        co_await main.SwitchToMainThread();
        if (canceled) throw OperationCanceled();
        if (error) std::rethrow_exception(error);
        co_return std::move(*value);
    }
}

}  // namespace platform
