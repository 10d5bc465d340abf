/*
 * Waits out the time limit, then tries to complete the shared `first` with true; a cancelled delay
 * ends quietly without touching it.
 */
#include "platform/tasks/timeout.h"

namespace platform::detail {

Task<> WatchTimeoutDelay(double seconds, Scheduler::Clock clock, CancellationToken token,
                         std::shared_ptr<CompletionSource<bool>> first) {
    try {
        co_await Scheduler::Main().Delay(seconds, clock, std::move(token));
    } catch (const OperationCanceled&) {
        co_return;  // the task ended first
    }
    first->TrySetResult(true);
}

}  // namespace platform::detail
