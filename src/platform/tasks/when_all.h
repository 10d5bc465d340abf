#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/tasks/completion_source.h"
#include "platform/tasks/task.h"

namespace platform {

// Completes when every task has; the results come in list order, and the first failure in list
// order is rethrown (after all have finished). The tasks are already running: they are eager.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<std::optional<T>> slots(tasks.size());
    std::exception_ptr first;
    for (size_t i = 0; i < tasks.size(); ++i) {
        try {
            slots[i].emplace(co_await std::move(tasks[i]));
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    std::vector<T> out;
    out.reserve(slots.size());
    for (auto& s : slots) out.push_back(std::move(*s));
    co_return out;
}

Task<> WhenAll(std::vector<Task<>> tasks);

template <class... Ts>
requires(sizeof...(Ts) > 1 && (std::is_void_v<typename Ts::value_type> && ...)) Task<> WhenAll(Ts... tasks) {
    std::vector<Task<>> list;
    (list.push_back(std::move(tasks)), ...);
    co_await WhenAll(std::move(list));
}

namespace detail {
// Watches one task of a when-any; a loser's failure other than cancellation is still reported.
template <class T>
Task<> WatchAny(Task<T> task, size_t index, std::shared_ptr<CompletionSource<size_t>> winner,
                std::shared_ptr<std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>> result) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            if (!winner->IsCompleted()) result->emplace(true);
        } else {
            auto value = co_await std::move(task);
            if (!winner->IsCompleted()) result->emplace(std::move(value));
        }
        winner->TrySetResult(index);
    } catch (...) {
        auto error = std::current_exception();
        if (!winner->TrySetException(error) && !IsCancellation(error)) ReportUnobservedException(error);
    }
}
}  // namespace detail

// Completes with the index of the first task to finish (and its value); rethrows when the first
// to finish failed. The others keep running.
Task<size_t> WhenAny(std::vector<Task<>> tasks);

template <class T>
requires(!std::is_void_v<T>) Task<std::pair<size_t, T>> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) Throw(ExceptionKind::Argument, "WhenAny needs at least one task.");
    auto winner = std::make_shared<CompletionSource<size_t>>();
    auto result = std::make_shared<std::optional<T>>();
    for (size_t i = 0; i < tasks.size(); ++i)
        detail::WatchAny<T>(std::move(tasks[i]), i, winner, result).Forget();
    size_t index = co_await *winner;
    co_return std::pair<size_t, T>{index, std::move(**result)};
}

}  // namespace platform
