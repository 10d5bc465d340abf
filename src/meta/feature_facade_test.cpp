/*
 * Checks how a facade settles its record at start: whether it keeps stored data or replaces it
 * with defaults, and what then reaches the store. A toy record passes through the JSON converter
 * and a save queue into an in-memory store, so the assertions can compare exact text. Each test
 * calls Bind first, since that puts the storage in the slot; calling it again stands for another
 * start over the same stored data.
 */
#include "meta/feature_facade.h"

#include <gtest/gtest.h>

#include "core/data/i_data.h"
#include "core/data/store_data_storage_impl.h"
#include "core/json/json_convert_data.h"
#include "platform/frame_loop.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/tasks/worker_pool.h"

namespace Game::Api {
namespace {

struct ToyData : Quendar::Core::IData {
    // Differs from the 7 set by SetDefaultValue, so a record that was merely constructed cannot
    // pass for one given defaults.
    int32_t value = 0;
    void SetDefaultValue() override {
        Version = 2;
        value = 7;
    }
};
RECORD_FIELDS_DERIVED(ToyData, Quendar::Core::IData, FIELD(value))

struct ToyApi : FeatureFacade<ToyData, 2> {};

class FeatureFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        platform::WorkerPool::SetInline(true);
        queue = std::make_unique<platform::SaveQueue>(store);
    }
    void TearDown() override {
        // The slot's storage was built on the queue, so it is released while the queue still
        // exists.
        ToyApi::Slot::ResetForTesting();
        queue.reset();
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
    }
    void Bind() {
        ToyApi::Slot::Initialize(std::make_shared<Quendar::Core::StoreDataStorage<ToyData>>(
            "Toy", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
    }
    std::optional<std::string> Stored() {
        // Saves may still wait in the queue; without the flush the store could show an older text
        // or none.
        queue->Flush();
        return store.Read("Toy");
    }
    size_t Aside() {
        queue->Flush();
        size_t n = 0;
        for (const auto& key : store.Keys()) n += key.rfind("Toy.bad.", 0) == 0;
        return n;
    }
    // Declared before the queue that is built on it, so it is destroyed after the queue.
    platform::MemorySaveDataStore store;
    std::unique_ptr<platform::SaveQueue> queue;
};

TEST_F(FeatureFacadeTest, TheFirstPartOfEveryStart) {
    // Nothing stored: the defaults, saved.
    Bind();
    EXPECT_TRUE(ToyApi::InitializeRecord());
    EXPECT_EQ(Stored(), std::optional<std::string>(R"({"Version":2,"value":7})"));
    // The same version: kept as it is.
    queue->WriteNow("Toy", R"({"Version":2,"value":3})");
    Bind();
    EXPECT_FALSE(ToyApi::InitializeRecord());
    EXPECT_EQ(ToyApi::GetData()->value, 3);
    EXPECT_EQ(Aside(), 0u);
    // Another version stored: its text aside, the defaults saved over it.
    queue->WriteNow("Toy", R"({"Version":1,"value":3})");
    Bind();
    EXPECT_TRUE(ToyApi::InitializeRecord());
    EXPECT_EQ(ToyApi::GetData()->value, 7);
    EXPECT_EQ(Stored(), std::optional<std::string>(R"({"Version":2,"value":7})"));
    EXPECT_EQ(Aside(), 1u);
}

TEST_F(FeatureFacadeTest, AnUnstoredRecordOfAnotherVersionStaysAndOverwriteNullGivesSavedDefaults) {
    Bind();
    auto odd = std::make_shared<ToyData>();
    odd->Version = 9;
    odd->value = 1;
    ToyApi::Slot::CreateNew(odd);
    ToyApi::InitializeRecord();
    // Compares pointers: the same object must remain, not a copy with equal values.
    EXPECT_EQ(ToyApi::GetData(), odd);
    EXPECT_FALSE(Stored());

    ToyApi::OverwriteRecord(nullptr);
    EXPECT_EQ(ToyApi::GetData()->value, 7);
    EXPECT_EQ(Stored(), std::optional<std::string>(R"({"Version":2,"value":7})"));
}

}  // namespace
}  // namespace Game::Api
