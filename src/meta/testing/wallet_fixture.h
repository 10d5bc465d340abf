/*
 * Gives a test a wallet and counters that save through a queue into a store held in memory. Fresh
 * builds a new store and queue and binds the records to them, Bind attaches the records again to
 * the store already there, and Start initializes both APIs. SetUp stops short of Start, so a test
 * can prepare stored data or tables first. The slots refer to the queue and the queue to the
 * store, so they are taken down in that order.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/economy/inventories_api.h"
#include "meta/economy/user_data_collections.h"
#include "meta/links/quest_systems.h"
#include "meta/notification/noti_system.h"
#include "meta/testing/meta_testing.h"
#include "platform/frame_loop.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/tasks/worker_pool.h"

namespace Game::RetentionLayer::Testing {

// The wallet and the counters over an in-memory save store, with the red dots made and the
// links and quest events recorded.
class WalletFixture : public ::testing::Test {
protected:
    using Inventories = Economy::Inventories::API;
    using Counters = UserDataCollections::API;
    using Noti = Notification::NotiSystem;

    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        // Process-wide switch, which TearDown turns off again.
        platform::WorkerPool::SetInline(true);
        InstallStaminaTable();
        Fresh();
        Noti::Initialize();
        links = std::make_unique<RecordingLinks>();
        quests = std::make_unique<RecordingQuestTrigger>();
    }
    void TearDown() override {
        // The recorders are destroyed first, which resets the links that point into them.
        links.reset();
        quests.reset();
        Inventories::Slot::ResetForTesting();
        Counters::Slot::ResetForTesting();
        Noti::ResetForTesting();
        queue.reset();
        store.reset();
        Config::Loader::ResetForTesting();
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
    }

    // An empty store, unbound.
    void Fresh() {
        Inventories::Slot::ResetForTesting();
        Counters::Slot::ResetForTesting();
        // The old queue holds a reference to the old store, so it has to go before the store is
        // replaced.
        queue.reset();
        store = std::make_unique<platform::MemorySaveDataStore>();
        queue = std::make_unique<platform::SaveQueue>(*store);
        // The new store does get bound here; only Start is left to the caller.
        Bind();
    }
    // As a new start of the game finds the store.
    void Bind() {
        auto converter = std::make_shared<Quendar::Core::JsonConvertData>();
        // Emptying the slots first lets Bind be called repeatedly on one store, as when a restart
        // is simulated.
        Inventories::Slot::ResetForTesting();
        Counters::Slot::ResetForTesting();
        Inventories::Slot::Initialize(
            std::make_shared<Quendar::Core::StoreDataStorage<Economy::Inventories::PlayerInventory>>(
                "InventoryData", converter, *queue));
        Counters::Slot::Initialize(
            std::make_shared<Quendar::Core::StoreDataStorage<UserDataCollections::Data>>(
                "UserDataCollections", converter, *queue));
    }
    void Start() {
        Inventories::Initialize();
        Counters::Initialize();
    }
    // What the store holds under `key` once every waiting save is written.
    std::optional<std::string> Stored(const std::string& key) {
        // Without the flush, a save still waiting in the queue would be missing from the result.
        queue->Flush();
        return store->Read(key);
    }
    // Serializes the inventory as it is in memory, without touching the queue or the store.
    std::string LiveText() { return Quendar::Core::JsonConvertData().Serialize(Inventories::GetData()); }

    // Declared before the queue, so that the queue is also destroyed first if TearDown has not
    // released them.
    std::unique_ptr<platform::MemorySaveDataStore> store;
    std::unique_ptr<platform::SaveQueue> queue;
    std::unique_ptr<RecordingLinks> links;
    std::unique_ptr<RecordingQuestTrigger> quests;
};

}  // namespace Game::RetentionLayer::Testing
