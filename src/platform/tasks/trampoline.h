#pragma once

#include <coroutine>

namespace platform::detail {

// Every coroutine resume in the project goes through Resume(). It opens a trampoline frame
// on this thread; a task that finishes inside that frame hands its awaiter to the frame
// instead of resuming it on top of its own stack, and the frame's loop resumes it. So a
// chain of tasks that completes across frames runs at constant stack depth in every build,
// without relying on the compiler's symmetric-transfer tail call.
struct TrampolineFrame {
    std::coroutine_handle<> next;
    TrampolineFrame* outer = nullptr;
};

TrampolineFrame*& CurrentTrampoline() noexcept;

// Resumes `h` now, before returning, and every continuation that its completion hands over.
void Resume(std::coroutine_handle<> h) noexcept;

// Called at final suspend with the finished task's awaiter.
void ContinueWith(std::coroutine_handle<> continuation) noexcept;

}  // namespace platform::detail
