/*
 * Forwards grouped saves and flushes to one process-wide queue pointer, which is borrowed: whoever
 * binds a queue must unbind it before destroying it.
 */
#include "core/data/save_group.h"

#include "platform/storage/save_queue.h"

namespace Quendar::Core {
namespace {
platform::SaveQueue* g_queue = nullptr;
}

void SaveGroup::Bind(platform::SaveQueue* queue) noexcept {
    g_queue = queue;
}

platform::SaveQueue* SaveGroup::Bound() noexcept {
    return g_queue;
}

void SaveGroup::Run(const std::function<void()>& step) {
    if (!g_queue) {
        step();
        return;
    }
    g_queue->RunInGroup(step);
}

bool SaveGroup::Flush() {
    return g_queue ? g_queue->Flush() : true;
}

}  // namespace Quendar::Core
