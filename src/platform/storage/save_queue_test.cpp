/*
 * Exercises SaveQueue against an in-memory store by stepping the frame loop by hand instead of
 * sleeping. The fixture resets the loop and switches the worker pool to inline for each test, so
 * most tests can check the store straight after frames or a flush. Two tests pass an executor that
 * collects jobs in a vector, which lets them look at the state between hand-over and commit, and
 * one turns the real workers back on. Failures are made by switching the store's writes off and
 * on, and write and apply counts show how requests were batched.
 */
#include "platform/storage/save_queue.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/tasks/worker_pool.h"

namespace platform {
namespace {

// The store is a fixture member and each queue is a local of the test body, so the store outlives
// the queue that keeps a reference to it.
class SaveQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        WorkerPool::SetInline(true);
    }
    // The body's queue is already destroyed when this runs, so the loop is not reset underneath
    // it.
    void TearDown() override {
        WorkerPool::SetInline(false);
        FrameLoop::ResetForTesting();
    }
    // Five default frames add up to the 0.1 s debounce. The tests stay clear of that edge: 1 or 2
    // frames are too few, while 10 or 20 are plenty.
    static void Frames(int n, double dt = 0.02) { FrameLoop::Main().RunFrames(n, dt); }
    MemorySaveDataStore store;
};

TEST_F(SaveQueueTest, ABurstGivesOneWriteOfTheLiveRecordOnUnscaledTime) {
    SaveQueue queue(store);
    int gold = 1;
    auto serializer = [&gold] { return std::to_string(gold); };
    FrameLoop::Main().SetTimeScale(0);  // a paused game still saves
    // The loop spans 0.12 s in all, so a wait that ran from the first request would already have
    // ended. The last request is only 0.04 s old at the check below.
    for (int i = 0; i < 3; ++i) {
        queue.RequestSave("Wallet", serializer);
        Frames(2);  // 0.04 s apart: each request restarts the wait
    }
    gold = 7;  // changed after the last request, before the text is made
    EXPECT_EQ(store.WriteCount(), 0);
    EXPECT_EQ(queue.Read("Wallet"), "7");  // reads answer from the newest request
    // Brings the age of the last request to 6 frames, 0.12 s, just past the debounce.
    Frames(4);
    EXPECT_EQ(store.WriteCount(), 1);
    EXPECT_EQ(store.Read("Wallet"), "7");
    Frames(10);
    EXPECT_EQ(store.WriteCount(), 1);
}

TEST_F(SaveQueueTest, DeleteCancelsAWaitingSave) {
    SaveQueue queue(store);
    // Seeds the store directly, past the queue, so the delete has a stored record to remove as
    // well as a waiting save to cancel.
    store.Write("Run", "old");
    queue.RequestSave("Run", [] { return std::string("new"); });
    EXPECT_TRUE(queue.Has("Run"));
    queue.Delete("Run");
    EXPECT_FALSE(queue.Has("Run"));
    // Waits 0.4 s: a debounce that survived the delete would fire in this time and write the
    // record back.
    Frames(20);
    EXPECT_FALSE(store.Has("Run"));
    EXPECT_EQ(queue.WaitingCount(), 0u);
}

TEST_F(SaveQueueTest, DeleteIsOrderedAfterAWriteAlreadyHandedToTheWorker) {
    // Declared before the queue, so it outlives the executor that refers to it. A collected job
    // runs when the test calls it.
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
    // The count covers the save but not the delete.
    EXPECT_EQ(store.WriteCount(), 1);
}

TEST_F(SaveQueueTest, TheQuitPathFlushesEveryWaitingSave) {
    SaveQueue queue(store);
    queue.RequestSave("A", [] { return std::string("a"); });
    queue.RequestSave("B", [] { return std::string("b"); });
    // One frame is 0.02 s, so both saves are still waiting and the quit path itself has to
    // serialise them.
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
    // No frame has run, so the flush must serialise all 50 records. It must also block, since the
    // store is read on this thread right after.
    queue.Flush();
    EXPECT_EQ(store.WriteCount(), 50);
    EXPECT_EQ(store.Read("K49"), "49");
}

TEST_F(SaveQueueTest, AFailedBatchIsKeptReadAndWrittenAgain) {
    SaveQueue queue(store);
    store.Write("A", "old");
    store.FailWrites(true);
    ConsoleCapture capture;
    queue.RequestSave("A", [] { return std::string("a1"); });
    EXPECT_FALSE(queue.Flush());
    EXPECT_EQ(
        capture.Texts(ConsoleLevel::Error),
        std::vector<std::string>{"Could not save A: IOException: The save-data store could not be written."});
    EXPECT_EQ(queue.Read("A"), "a1");  // reads answer from the kept batch
    EXPECT_EQ(queue.UnwrittenCount(), 1u);
    EXPECT_EQ(queue.LastError(), "IOException: The save-data store could not be written.");

    // A newer request of the key replaces its text in the kept batch; a hand-over of another key
    // tries the whole batch again.
    queue.RequestSave("A", [] { return std::string("a2"); });
    queue.RequestSave("B", [] { return std::string("b"); });
    EXPECT_FALSE(queue.Flush());
    // A and B: the text a2 took the place of a1 instead of adding a third record.
    EXPECT_EQ(queue.UnwrittenCount(), 2u);
    EXPECT_EQ(store.Read("A"), "old");
    // A store that stays broken is said once; the later failures are counted.
    EXPECT_EQ(capture.Count(ConsoleLevel::Error), 1u);
    // Attempts are counted, not records or flushes: one from the first flush and two from the
    // second.
    EXPECT_EQ(queue.FailedWriteCount(), 3u);

    store.FailWrites(false);
    const int applies = store.ApplyCount();
    // The store has no record C; the delete serves purely as a hand-over that carries A and B
    // along.
    queue.Delete("C");  // any hand-over writes the kept batch with it, in one commit
    EXPECT_TRUE(queue.Flush());
    EXPECT_EQ(store.ApplyCount(), applies + 1);
    EXPECT_EQ(store.Read("A"), "a2");
    EXPECT_EQ(store.Read("B"), "b");
    EXPECT_EQ(queue.UnwrittenCount(), 0u);

    // A failure after a success starts a new streak, said again.
    store.FailWrites(true);
    queue.RequestSave("A", [] { return std::string("a3"); });
    EXPECT_FALSE(queue.Flush());
    EXPECT_EQ(capture.Count(ConsoleLevel::Error), 2u);
    EXPECT_EQ(queue.FailedWriteCount(), 4u);
}

TEST_F(SaveQueueTest, AKeptBatchTakesManyLaterKeysInOneCommit) {
    SaveQueue queue(store);
    store.FailWrites(true);
    queue.RunInGroup([&] {
        for (const char* key : {"K0", "K1", "K2"}) queue.RequestSave(key, [key] { return std::string(key); });
    });
    EXPECT_FALSE(queue.Flush());
    store.FailWrites(false);
    // Later keys outnumber the kept ones, and some of them are kept keys again.
    queue.RunInGroup([&] {
        for (int i = 1; i < 40; ++i) {
            // Captured by value below, because the serialisers run when the step returns, after
            // this loop variable is gone.
            const std::string key = "K" + std::to_string(i);
            queue.RequestSave(key, [key] { return key + "'"; });
        }
    });
    EXPECT_TRUE(queue.Flush());
    // K0 to K2 were kept and K1 to K39 came later. K1 and K2 overlap, so the union is 40 keys,
    // with K0 keeping its first text.
    ASSERT_EQ(store.Keys().size(), 40u);
    EXPECT_EQ(store.Read("K0"), "K0");
    EXPECT_EQ(store.Read("K2"), "K2'");
    EXPECT_EQ(store.Read("K39"), "K39'");
}

TEST_F(SaveQueueTest, AFlushAloneWritesAKeptBatchAgain) {
    SaveQueue queue(store);
    store.FailWrites(true);
    queue.RequestSave("A", [] { return std::string("a"); });
    EXPECT_FALSE(queue.Flush());
    store.FailWrites(false);
    // Nothing was requested since the failure, so the flush has to retry the kept batch by itself.
    EXPECT_TRUE(queue.Flush());
    EXPECT_EQ(store.Read("A"), "a");
}

TEST_F(SaveQueueTest, AGroupIsOneBatch) {
    SaveQueue queue(store);
    store.Write("Gone", "x");
    int gold = 1;
    queue.RequestSave("Wallet", [&gold] { return "w" + std::to_string(gold); });  // waiting: taken over
    // Taken after the seeding write, so that write cannot disturb the comparison.
    const int applies = store.ApplyCount();
    queue.RunInGroup([&] {
        queue.RequestSave("Wallet", [&gold] { return "g" + std::to_string(gold); });
        queue.RequestSave("Quest", [] { return std::string("q"); });
        queue.RunInGroup([&] { queue.RequestSave("Mail", [] { return std::string("m"); }); });  // joins
        queue.Delete("Gone");
        // Reads inside the group see its newest requests.
        EXPECT_EQ(queue.Read("Wallet"), "g1");
        EXPECT_FALSE(queue.Has("Gone"));
        EXPECT_TRUE(queue.Has("Mail"));
        // The nested group has already returned here, yet nothing may reach the store until the
        // outermost step ends.
        EXPECT_EQ(store.ApplyCount(), applies);
        // The read above made its text with gold at 1, giving g1. The batch is serialised after
        // the step returns, so it must store g2.
        gold = 2;
    });
    EXPECT_EQ(queue.WaitingCount(), 0u);
    // Gives the earlier Wallet request time to fire if it was not taken over; that would add a
    // second commit and replace g2 with w2.
    Frames(20);
    EXPECT_EQ(store.ApplyCount(), applies + 1);
    EXPECT_EQ(store.Read("Wallet"), "g2");
    EXPECT_EQ(store.Read("Quest"), "q");
    EXPECT_EQ(store.Read("Mail"), "m");
    EXPECT_FALSE(store.Has("Gone"));
}

TEST_F(SaveQueueTest, AGroupWithWritesFailingIsStoredWholeOnceTheyRecover) {
    SaveQueue queue(store);
    store.FailWrites(true);
    queue.RunInGroup([&] {
        for (const char* key : {"A", "B", "C"}) queue.RequestSave(key, [key] { return std::string(key); });
    });
    EXPECT_FALSE(queue.Flush());
    // Not even part of the group may show after a failed commit.
    EXPECT_TRUE(store.Keys().empty());
    store.FailWrites(false);
    const int applies = store.ApplyCount();
    EXPECT_TRUE(queue.Flush());
    EXPECT_EQ(store.ApplyCount(), applies + 1);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(SaveQueueTest, AThrowingGroupHandsNothing) {
    SaveQueue queue(store);
    queue.RequestSave("A", [] { return std::string("waiting"); });
    EXPECT_THROW(queue.RunInGroup([&] {
        queue.RequestSave("A", [] { return std::string("group"); });
        queue.RequestSave("B", [] { return std::string("b"); });
        throw Exception("step failed");
    }),
                 Exception);
    // The depth must drop on the exception path too, or later requests would go on being collected
    // for a group that never ends.
    EXPECT_FALSE(queue.InGroup());
    EXPECT_FALSE(queue.Has("B"));
    queue.Flush();
    EXPECT_EQ(store.Read("A"), "waiting");  // the save made before the group still stands
    EXPECT_FALSE(store.Has("B"));
}

TEST_F(SaveQueueTest, TheWorkerCommitsEverythingWaitingAtOnce) {
    std::vector<std::function<void()>> jobs;
    SaveQueue queue(store, [&jobs](std::function<void()> job) { jobs.push_back(std::move(job)); });
    queue.RequestSave("A", [] { return std::string("a"); });
    Frames(10);  // handed over; the worker has not started
    queue.RunInGroup([&] {
        queue.RequestSave("B", [] { return std::string("b"); });
        queue.RequestSave("C", [] { return std::string("c"); });
    });
    queue.WriteNow("D", "d");
    // Three hand-overs share one job, because the first has not run yet. The assertion also guards
    // the index below.
    ASSERT_EQ(jobs.size(), 1u);
    jobs[0]();
    EXPECT_EQ(store.ApplyCount(), 1);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(SaveQueueTest, APauseFlushesAtOnce) {
    SaveQueue queue(store);
    queue.RequestSave("A", [] { return std::string("a"); });
    // No frame runs in this test, so the debounce cannot end by itself; the write has to happen
    // within this call.
    FrameLoop::Main().SetPaused(true);
    EXPECT_EQ(store.Read("A"), "a");
    FrameLoop::Main().SetPaused(false);
}

}  // namespace
}  // namespace platform
