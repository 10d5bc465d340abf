/*
 * Awaits lists of running tasks that return no value: WhenAll goes through them in order and
 * rethrows the first stored failure, while WhenAny gives each task a watcher and awaits the
 * completion source they share.
 */
#include "platform/tasks/when_all.h"

namespace platform {

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        // Catching inside the loop lets the remaining tasks still be awaited after one fails.
        try {
            co_await std::move(t);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

Task<size_t> WhenAny(std::vector<Task<>> tasks) {
    if (tasks.empty()) Throw(ExceptionKind::Argument, "WhenAny needs at least one task.");
    auto winner = std::make_shared<CompletionSource<size_t>>();
    auto result = std::make_shared<std::optional<bool>>();
    for (size_t i = 0; i < tasks.size(); ++i)
        detail::WatchAny<void>(std::move(tasks[i]), i, winner, result).Forget();
    size_t index = co_await *winner;
    co_return index;
}

}  // namespace platform
