/*
 * Runs queued jobs on a fixed set of threads that share one mutex-guarded deque. Enqueue adds a
 * job and wakes a worker, and Run takes jobs from the front until the pool is stopping and the
 * deque is empty. Destruction therefore finishes the queued work before it joins the threads.
 */
#include "platform/tasks/worker_pool.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<bool> g_inline{false};
std::atomic<WorkerPool*> g_shared{nullptr};
}  // namespace

WorkerPool::WorkerPool(unsigned threads) {
    // Zero asks for a default between 2 and 4; a hardware_concurrency of 0 (unknown) gives 2.
    if (threads == 0) threads = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool* const pool = [] {
        auto* p = new WorkerPool();
        // Recording the pool here lets WaitSharedIdle find it without creating one.
        g_shared = p;
        return p;
    }();
    return *pool;
}

void WorkerPool::WaitSharedIdle() {
    if (WorkerPool* pool = g_shared) pool->WaitIdle();
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::SetInline(bool inlineMode) {
    g_inline = inlineMode;
}
bool WorkerPool::IsInline() {
    return g_inline;
}

void WorkerPool::Enqueue(std::function<void()> job) {
    if (IsInline()) {
        job();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and nothing left to run
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Counted under the same lock as the pop, so WaitIdle can't see an empty queue and a
            // zero count while this job is still to run.
            ++running_;
        }
        job();
        job = nullptr;  // what the job holds goes before it counts as done
        {
            std::lock_guard lock(mutex_);
            --running_;
            if (jobs_.empty() && running_ == 0) idle_.notify_all();
        }
    }
}

}  // namespace platform
