#include "platform/net/name_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/exception.h"
#include "platform/frame_loop.h"

namespace platform::net {
namespace {

template <class T>
void StepUntilDone(const Task<T>& task) {
    // Frames are stepped, never slept; the bound only keeps a broken lookup from hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < giveUp) {
        FrameLoop::Main().Step(0.016);
        std::this_thread::yield();
    }
    ASSERT_TRUE(task.IsCompleted());
}

// The system's lookup runs on a worker and comes back with the address it was given intact: a
// short address (kept inside the text itself) once aborted the process at the lookup's end.
TEST(SystemNameService, ALookupComesBackWhateverItFindsAndABadAddressFails) {
    FrameLoop::ResetForTesting();
    SystemNameService names;
    for (const char* address : {"127.0.0.1", "::1"}) {
        auto lookup = names.ReverseLookup(address, {});
        StepUntilDone(lookup);
        // A host name or none, as the machine's resolver has it; a resolver fault is an IO error.
        if (lookup.IsFaulted()) {
            EXPECT_NE(DescribeException(lookup.Error()).find(address), std::string::npos);
            lookup.MarkObserved();
        }
    }
    auto bad = names.ReverseLookup("not an address", {});
    StepUntilDone(bad);
    ASSERT_TRUE(bad.IsFaulted());
    EXPECT_NE(DescribeException(bad.Error()).find("'not an address' is not an IP address."),
              std::string::npos);
    bad.MarkObserved();
    FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace platform::net
