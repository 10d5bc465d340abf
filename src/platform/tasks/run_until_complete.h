#pragma once

#include <thread>

#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"

namespace platform {

// Drives `loop` until `task` has finished, stepping one frame of `delta` each time there is
// something for the scheduler to resume, so work handed to workers costs one frame per hand-back
// and no frame is stepped while only a worker is busy. For tools, start-up steps and tests.
template <class T>
void RunUntilComplete(FrameLoop& loop, const Task<T>& task, double delta = 1.0 / 60.0) {
    Scheduler& scheduler = loop.GetScheduler();
    while (!task.IsCompleted()) {
        while (scheduler.PendingCount() == 0 && !task.IsCompleted()) std::this_thread::yield();
        if (!task.IsCompleted()) loop.Step(delta);
    }
}

}  // namespace platform
