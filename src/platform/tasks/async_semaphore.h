#pragma once

#include <coroutine>
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {

// A counting semaphore for main-thread tasks. A released slot goes to the first waiter at once
// and stays theirs (a later cancellation does not take it back); the waiter resumes in the next
// Scheduler phase. A token already cancelled raises at once, free slot or not.
class AsyncSemaphore {
public:
    AsyncSemaphore(int32_t initial, int32_t max);
    ~AsyncSemaphore();
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    Task<> WaitAsync(CancellationToken token = {});
    // Gives one slot back; more releases than the maximum raise.
    void Release();
    // Fails every waiter and every later wait.
    void Dispose();

    int32_t CurrentCount() const noexcept;
    size_t WaiterCount() const noexcept;
    bool IsDisposed() const noexcept;

    struct Node;
    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
