/*
 * Checks that saves made in one group reach the store as one commit, and that with no queue bound
 * the step still runs and a flush reports success.
 */
#include "core/data/save_group.h"

#include <gtest/gtest.h>

#include "platform/frame_loop.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/tasks/worker_pool.h"

namespace Quendar::Core {
namespace {

TEST(SaveGroupTest, RunsOverTheBoundQueueOrPlainly) {
    platform::FrameLoop::ResetForTesting();
    platform::WorkerPool::SetInline(true);
    SaveGroup::ResetForTesting();
    int ran = 0;
    SaveGroup::Run([&] { ++ran; });  // nothing bound: just the step
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(SaveGroup::Flush());
    {
        platform::MemorySaveDataStore store;
        platform::SaveQueue queue(store);
        SaveGroup::Bind(&queue);
        SaveGroup::Run([&] {
            queue.RequestSave("CampaignData", [] { return std::string("c"); });
            queue.RequestSave("InventoryData", [] { return std::string("i"); });
            EXPECT_TRUE(queue.InGroup());
        });
        // Two keys, one commit: the batch went out when the step returned, with no frame run in
        // between.
        EXPECT_EQ(store.ApplyCount(), 1);
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"CampaignData", "InventoryData"}));
        // A flush reports the failure of its own write; once writes work again, the next one
        // succeeds.
        store.FailWrites(true);
        queue.RequestSave("ShopData", [] { return std::string("s"); });
        EXPECT_FALSE(SaveGroup::Flush());
        store.FailWrites(false);
        EXPECT_TRUE(SaveGroup::Flush());
        // Unbinds before the local queue goes out of scope, or the group would keep a dangling
        // pointer.
        SaveGroup::ResetForTesting();
    }
    platform::WorkerPool::SetInline(false);
    platform::FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace Quendar::Core
