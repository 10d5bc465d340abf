#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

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

}  // namespace
}  // namespace platform
