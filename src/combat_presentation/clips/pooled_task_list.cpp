/*
 * Lends task lists from one process-wide free list and takes them back emptied, so their capacity
 * is reused.
 */
#include "combat_presentation/clips/pooled_task_list.h"

namespace Game {

namespace {

struct TaskListPool {
    std::vector<TaskList> free;
    size_t created = 0;
    static TaskListPool& Main() {
        static TaskListPool pool;
        return pool;
    }
};

}  // namespace

PooledTaskList::PooledTaskList() {
    TaskListPool& pool = TaskListPool::Main();
    if (pool.free.empty()) {
        ++pool.created;
    } else {
        list_ = std::move(pool.free.back());
        pool.free.pop_back();
    }
}

PooledTaskList::~PooledTaskList() {
    // Destroys the tasks before pooling, so the next borrower starts with an empty list.
    list_.clear();
    TaskListPool::Main().free.push_back(std::move(list_));
}

size_t PooledTaskList::Created() noexcept {
    return TaskListPool::Main().created;
}

platform::Task<> AwaitAllTasks(TaskList& tasks) {
    std::exception_ptr first;
    for (platform::Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // Kept rather than thrown, so the tasks after a failed one are still awaited; later
            // failures are dropped.
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace Game
