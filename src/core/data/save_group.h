#pragma once

#include <functional>

namespace platform {
class SaveQueue;
}

namespace Quendar::Core {

// Saves that belong together (a claim and the reward it pays, a purchase and its counters) go
// to the disk in one commit: every save and delete a step makes is handed over as one batch when
// it returns. Over the queue the registry of persisted records bound; with none, the step runs
// plainly. Main thread only.
class SaveGroup {
public:
    SaveGroup() = delete;

    static void Bind(platform::SaveQueue* queue) noexcept;
    static platform::SaveQueue* Bound() noexcept;

    // Runs `step` as one group (nested groups join the outermost); a step that throws hands
    // nothing over and the exception goes on to the caller.
    static void Run(const std::function<void()>& step);
    // Writes everything waiting now; answers whether all of it reached the store.
    static bool Flush();

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() noexcept {
        Bind(nullptr);
    }
#endif
};

}  // namespace Quendar::Core
