#include "platform/storage/save_queue.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/tasks/worker_pool.h"

namespace platform {
namespace {

class SaveQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        WorkerPool::SetInline(true);
    }
    void TearDown() override {
        WorkerPool::SetInline(false);
        FrameLoop::ResetForTesting();
    }
    static void Frames(int n, double dt = 0.02) { FrameLoop::Main().RunFrames(n, dt); }
    MemorySaveDataStore store;
};

TEST_F(SaveQueueTest, ABurstGivesOneWriteOfTheLiveRecordOnUnscaledTime) {
    SaveQueue queue(store);
    int gold = 1;
    auto serializer = [&gold] { return std::to_string(gold); };
    FrameLoop::Main().SetTimeScale(0);  // a paused game still saves
    for (int i = 0; i < 3; ++i) {
        queue.RequestSave("Wallet", serializer);
        Frames(2);  // 0.04 s apart: each request restarts the wait
    }
    gold = 7;  // changed after the last request, before the text is made
    EXPECT_EQ(store.WriteCount(), 0);
    EXPECT_EQ(queue.Read("Wallet"), "7");  // reads answer from the newest request
    Frames(4);
    EXPECT_EQ(store.WriteCount(), 1);
    EXPECT_EQ(store.Read("Wallet"), "7");
    Frames(10);
    EXPECT_EQ(store.WriteCount(), 1);
}

TEST_F(SaveQueueTest, DeleteCancelsAWaitingSave) {
    SaveQueue queue(store);
    store.Write("Run", "old");
    queue.RequestSave("Run", [] { return std::string("new"); });
    EXPECT_TRUE(queue.Has("Run"));
    queue.Delete("Run");
    EXPECT_FALSE(queue.Has("Run"));
    Frames(20);
    EXPECT_FALSE(store.Has("Run"));
    EXPECT_EQ(queue.WaitingCount(), 0u);
}

TEST_F(SaveQueueTest, DeleteIsOrderedAfterAWriteAlreadyHandedToTheWorker) {
    std::vector<std::function<void()>> jobs;
    SaveQueue queue(store, [&jobs](std::function<void()> job) { jobs.push_back(std::move(job)); });
    queue.RequestSave("Run", [] { return std::string("{\"day\":3}"); });
    Frames(10);  // the text is made and handed over; the worker has not run yet
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(queue.Read("Run"), "{\"day\":3}");  // in flight: the newest text
    queue.Delete("Run");
    EXPECT_FALSE(queue.Has("Run"));
    EXPECT_EQ(queue.Read("Run"), std::nullopt);
    for (auto& job : jobs) job();  // the worker writes, then deletes, in that order
    EXPECT_FALSE(store.Has("Run"));
    EXPECT_FALSE(queue.Has("Run"));
    EXPECT_EQ(store.WriteCount(), 1);
}

TEST_F(SaveQueueTest, TheQuitPathFlushesEveryWaitingSave) {
    SaveQueue queue(store);
    queue.RequestSave("A", [] { return std::string("a"); });
    queue.RequestSave("B", [] { return std::string("b"); });
    Frames(1);
    EXPECT_EQ(store.WriteCount(), 0);
    FrameLoop::Main().RunQuitPath();
    EXPECT_EQ(store.Read("A"), "a");
    EXPECT_EQ(store.Read("B"), "b");
}

TEST_F(SaveQueueTest, FlushWaitsForARealWorker) {
    WorkerPool::SetInline(false);
    SaveQueue queue(store);
    for (int i = 0; i < 50; ++i)
        queue.RequestSave("K" + std::to_string(i), [i] { return std::to_string(i); });
    queue.Flush();
    EXPECT_EQ(store.WriteCount(), 50);
    EXPECT_EQ(store.Read("K49"), "49");
}

TEST_F(SaveQueueTest, AFailedWriteIsLogged) {
    SaveQueue queue(store);
    store.FailWrites(true);
    ConsoleCapture capture;
    queue.RequestSave("A", [] { return std::string("a"); });
    queue.Flush();
    EXPECT_EQ(
        capture.Texts(ConsoleLevel::Error),
        std::vector<std::string>{"Could not save A: IOException: The save-data store could not be written."});
    EXPECT_FALSE(queue.Has("A"));
}

}  // namespace
}  // namespace platform
