/*
 * Supplies the memory of coroutine frames and the route for failures that nobody awaited. Frames
 * are rounded up to a size class and kept in free lists of the thread that frees them, so the
 * lists need no lock. Failures go to the installed handler, or to the console when there is none
 * or it throws.
 */
#include "platform/tasks/task.h"

#include <array>
#include <mutex>
#include <new>
#include <utility>

#include "platform/console.h"

namespace platform {
namespace {
// Guards g_handler, which may be set and read from different threads.
std::mutex g_handlerMutex;
UnobservedExceptionHandler g_handler;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycleFrames = false;
#else
constexpr bool kRecycleFrames = true;
#endif

// Blocks in classes of 64 bytes up to 2 KiB; each class keeps at most 256 blocks a thread.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;
constexpr std::size_t kMostKept = 256;

// The link is written into the freed block itself, so keeping a block costs no extra memory.
struct FreeBlock {
    FreeBlock* next;
};

struct FrameLists {
    std::array<FreeBlock*, kFrameClasses> heads{};
    std::array<std::size_t, kFrameClasses> counts{};
    ~FrameLists();
};

// Trivially destructible, so it still reads true while the thread's other objects are destroyed
// (a frame freed then goes to the heap).
thread_local bool t_listsGone = false;
thread_local FrameLists t_lists;

FrameLists::~FrameLists() {
    t_listsGone = true;
    for (FreeBlock*& head : heads)
        while (head) ::operator delete(std::exchange(head, head->next));
}

// Sizes 1 to 64 give class 0 and 65 to 128 class 1: for 100, 163 / 64 - 1 = 1. 2048 gives 31, the
// last class kept; 2049 gives 32 and goes to the heap.
std::size_t FrameClass(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain - 1;
}

}  // namespace

namespace detail {

void* AllocateFrame(std::size_t size) {
    const std::size_t index = FrameClass(size);
    if (!kRecycleFrames || index >= kFrameClasses || t_listsGone) return ::operator new(size);
    FrameLists& lists = t_lists;
    if (FreeBlock* block = lists.heads[index]) {
        lists.heads[index] = block->next;
        --lists.counts[index];
        return block;
    }
    // Allocates the full class size, not `size`, because the block may later serve a larger frame
    // of the same class.
    return ::operator new((index + 1) * kFrameGrain);
}

// `size` must fall in the class the frame was allocated with, or the block lands in a list whose
// later users overrun it.
void FreeFrame(void* frame, std::size_t size) noexcept {
    const std::size_t index = FrameClass(size);
    if (!kRecycleFrames || index >= kFrameClasses || t_listsGone) {
        ::operator delete(frame);
        return;
    }
    FrameLists& lists = t_lists;
    if (lists.counts[index] >= kMostKept) {
        ::operator delete(frame);
        return;
    }
    lists.heads[index] = new (frame) FreeBlock{lists.heads[index]};
    ++lists.counts[index];
}

}  // namespace detail

void SetUnobservedExceptionHandler(UnobservedExceptionHandler handler) {
    std::lock_guard lock(g_handlerMutex);
    g_handler = std::move(handler);
}

void ReportUnobservedException(std::exception_ptr error) noexcept {
    // The handler is copied under the lock and called outside it, so a handler that installs
    // another one does not deadlock.
    UnobservedExceptionHandler handler;
    {
        std::lock_guard lock(g_handlerMutex);
        handler = g_handler;
    }
    try {
        if (handler) {
            handler(error);
            return;
        }
    } catch (...) {
        error = std::current_exception();  // a failing handler is reported like any other failure
    }
    Console::Exception(error);
}

Task<bool> SuppressCancellationThrow(Task<> task) {
    try {
        co_await std::move(task);
    } catch (const Exception& e) {
        if (!e.IsCancellation()) throw;
        co_return true;
    }
    co_return false;
}

}  // namespace platform
