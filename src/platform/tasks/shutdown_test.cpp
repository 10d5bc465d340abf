#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"
#include "platform/tasks/worker_pool.h"

namespace platform {
namespace {

// A load that reads its files one after another on workers, the way the tables load.
Task<> LoadManyFiles(int files) {
    int read = 0;
    for (int i = 0; i < files; ++i) read += co_await RunOnThreadPool([i] { return i; });
    std::cerr << "load ended after " << read << "\n";
}

// Quitting while such a load is running: the process exits with the load half done, and the
// static teardown (the shared worker pool, then the main loop and its scheduler) must leave no
// task touching what is gone. Run in a fresh process, so the main loop is made before the pool
// as it is in the game; the address sanitizer turns any use after free into a failed exit.
TEST(LoopShutdownTest, QuittingMidLoadTearsDownCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FrameLoop& loop = FrameLoop::Main();
            LoadManyFiles(200).Forget();
            loop.RunFrames(3, 1.0 / 60.0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "load ended");
}

std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

struct RecordingService {
    explicit RecordingService(FrameLoop&) {}
    ~RecordingService() { Steps().push_back("service gone"); }
};

Task<> WaitLong() {
    try {
        co_await Delay(3600);
        Steps().push_back("wait ended");
    } catch (const OperationCanceled&) {
        Steps().push_back("wait cancelled");
    }
}

// The fixed order of a shutdown: the quit hooks (where pending saves are flushed) see every task
// still waiting; then the waits are cancelled; then the services go. Once only.
TEST(LoopShutdownTest, QuitHooksRunFirstThenPendingWorkIsCancelledThenServicesGo) {
    FrameLoop::ResetForTesting();
    Steps().clear();
    FrameLoop& loop = FrameLoop::Main();
    loop.Service<RecordingService>();
    auto pending = WaitLong();
    loop.RunFrames(2, 1.0 / 60.0);
    auto hook = loop.OnApplicationQuit().Subscribe(
        [&] { Steps().push_back(pending.IsCompleted() ? "quit after the wait" : "quit hook"); });
    FrameLoop::ShutdownMain();
    EXPECT_EQ(Steps(), (std::vector<std::string>{"quit hook", "wait cancelled", "service gone"}));
    EXPECT_TRUE(pending.IsCompleted());
    EXPECT_FALSE(FrameLoop::Main().IsShutDown());  // a fresh loop
    FrameLoop::ShutdownMain();
    EXPECT_EQ(Steps().size(), 3u);
    FrameLoop::ResetForTesting();
}

// Quitting with a task still waiting, through the guard main holds: the process exits 0.
TEST(LoopShutdownTest, LeavingMainWithWorkPendingExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                const MainLoopShutdown shutdown;
                WaitLong().Forget();
                LoadManyFiles(50).Forget();
                FrameLoop::Main().RunFrames(3, 1.0 / 60.0);
            }
            std::cerr << Steps().back() << "\n";
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "wait cancelled");
}

}  // namespace
}  // namespace platform
