/*
 * Resumes chains of coroutines in a loop instead of nesting them on the stack. While Resume runs,
 * ContinueWith leaves the next coroutine in the single slot of the thread's current trampoline,
 * and nests a new Resume only if there is no trampoline or its slot is taken.
 */
#include "platform/tasks/trampoline.h"

namespace platform::detail {

TrampolineFrame*& CurrentTrampoline() noexcept {
    thread_local TrampolineFrame* current = nullptr;
    return current;
}

void Resume(std::coroutine_handle<> h) noexcept {
    TrampolineFrame frame;
    TrampolineFrame*& current = CurrentTrampoline();
    frame.outer = current;
    current = &frame;
    h.resume();
    while (frame.next) {
        auto next = frame.next;
        // The slot must be empty before the call, because the resumed coroutine may finish and
        // leave its own continuation there.
        frame.next = nullptr;
        next.resume();
    }
    current = frame.outer;
}

void ContinueWith(std::coroutine_handle<> continuation) noexcept {
    TrampolineFrame* frame = CurrentTrampoline();
    if (frame && !frame->next) {
        frame->next = continuation;  // the frame's loop resumes it once we are off the stack
    } else {
        Resume(continuation);
    }
}

}  // namespace platform::detail
