#include "platform/tasks/task.h"

#include <mutex>

#include "platform/console.h"

namespace platform {
namespace {
std::mutex g_handlerMutex;
UnobservedExceptionHandler g_handler;
}  // namespace

void SetUnobservedExceptionHandler(UnobservedExceptionHandler handler) {
    std::lock_guard lock(g_handlerMutex);
    g_handler = std::move(handler);
}

void ReportUnobservedException(std::exception_ptr error) noexcept {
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
