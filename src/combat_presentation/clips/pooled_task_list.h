#pragma once

#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

#include "platform/tasks/task.h"

namespace Game {

using TaskList = std::vector<platform::Task<>>;

// A task list borrowed from the presentation's shared pool for one joint wait and given back when
// it goes, so a hit or a stat change allocates no list. Main thread only.
class PooledTaskList {
public:
    PooledTaskList();
    ~PooledTaskList();
    PooledTaskList(const PooledTaskList&) = delete;
    PooledTaskList& operator=(const PooledTaskList&) = delete;

    TaskList& operator*() noexcept { return list_; }
    TaskList* operator->() noexcept { return &list_; }

    // How many lists the pool has made since the process started.
    static size_t Created() noexcept;

private:
    TaskList list_;
};

// Waits for every task of the list; the first failure is raised once all have ended.
platform::Task<> AwaitAllTasks(TaskList& tasks);

// A call that throws before it makes its task fails only its own part.
template <class F>
platform::Task<> StartedTask(F&& start) {
    try {
        return std::forward<F>(start)();
    } catch (...) {
        return platform::FromException(std::current_exception());
    }
}

}  // namespace Game
