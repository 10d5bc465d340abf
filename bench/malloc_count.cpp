/*
 * Replaces malloc for the whole program, counting each call before handing it to glibc's
 * __libc_malloc, which avoids recursion.
 */
#include "malloc_count.h"

#include <atomic>
#include <cstdlib>

extern "C" void* __libc_malloc(size_t size);
namespace {
std::atomic<size_t> gMallocs{0};
}  // namespace
extern "C" void* malloc(size_t size) noexcept {
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

size_t BenchMallocCount() noexcept {
    return gMallocs.load(std::memory_order_relaxed);
}
