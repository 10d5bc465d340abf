#pragma once

#include <condition_variable>
#include <coroutine>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"

namespace platform {

// Background threads for work that must not hold up the frame (serialising saves, computing
// intents). Inline mode runs the work on the calling thread at once, so tests stay deterministic.
class WorkerPool {
public:
    explicit WorkerPool(unsigned threads = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool of the whole process. It is never destroyed: the main loop goes after the statics
    // made later, and a task that its shutdown resumes may still switch to the pool. Its idle
    // threads end with the process.
    static WorkerPool& Shared();
    // Blocks until the shared pool has no job queued or running (nothing when it was never made);
    // a loop that shuts down waits so, and no worker comes back to a scheduler that is gone.
    static void WaitSharedIdle();
    // Inline: every job runs at once on the thread that queues it.
    static void SetInline(bool inlineMode);
    static bool IsInline();

    void Enqueue(std::function<void()> job);
    // Blocks until no job is queued or running.
    void WaitIdle();

    struct SwitchAwaiter {
        WorkerPool* pool;
        bool await_ready() const noexcept { return IsInline(); }
        void await_suspend(std::coroutine_handle<> h) {
            pool->Enqueue([h] { detail::Resume(h); });
        }
        void await_resume() const noexcept {}
    };
    SwitchAwaiter SwitchTo() { return {this}; }

private:
    void Run();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    size_t running_ = 0;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

inline WorkerPool::SwitchAwaiter SwitchToThreadPool() {
    return WorkerPool::Shared().SwitchTo();
}

// Runs `work` on a worker and comes back to the main thread with its result (or failure).
template <class F>
auto RunOnThreadPool(F work) -> Task<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    Scheduler& main = Scheduler::Main();
    co_await SwitchToThreadPool();
    std::exception_ptr error;
    if constexpr (std::is_void_v<R>) {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        co_await main.SwitchToMainThread();
        if (error) std::rethrow_exception(error);
    } else {
        std::optional<R> value;
        try {
            value.emplace(work());
        } catch (...) {
            error = std::current_exception();
        }
        co_await main.SwitchToMainThread();
        if (error) std::rethrow_exception(error);
        co_return std::move(*value);
    }
}

}  // namespace platform
