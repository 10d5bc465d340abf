#include "core/data/store_data_storage_impl.h"

#include <gtest/gtest.h>

#include "core/data/i_data.h"
#include "core/json/json_convert_data.h"
#include "platform/frame_loop.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/worker_pool.h"

namespace Quendar::Core::Testing {

// With Version fixed at 1, a purse's text is {"Version":1,"Gold":n}, so the recorded texts differ
// by Gold alone.
struct PurseData : IData {
    PurseData() { Version = 1; }
    int32_t Gold = 0;
};
RECORD_FIELDS_DERIVED(PurseData, IData, FIELD(Gold))

namespace {

// Passes everything on to the store under test and keeps each batch it was handed.
class RecordingStore : public platform::ISaveDataStore {
public:
    // Holds a plain reference, so the inner store must outlive each use of this one.
    explicit RecordingStore(platform::ISaveDataStore& inner) : inner_(inner) {}
    bool Has(std::string_view key) const override { return inner_.Has(key); }
    std::optional<std::string> Read(std::string_view key) const override { return inner_.Read(key); }
    std::vector<std::string> Keys() const override { return inner_.Keys(); }
    void Apply(std::span<const platform::StoreChange> changes) override {
        // The span doesn't own its changes, so they are copied; this happens before the inner
        // write, which means a batch is recorded even if that write throws.
        batches.emplace_back(changes.begin(), changes.end());
        // The hook is cleared before it is called, so a write started from inside it can't run it
        // again.
        if (duringApply) std::exchange(duringApply, nullptr)();
        inner_.Apply(changes);
    }
    std::vector<std::vector<platform::StoreChange>> batches;
    std::function<void()> duringApply;  // runs once, while the next batch is being written

private:
    platform::ISaveDataStore& inner_;
};

struct MemoryBackend {
    platform::ISaveDataStore& Store() { return store; }
    // Nothing to do: the same object keeps its contents across a restart.
    void Reopen() {}
    platform::MemorySaveDataStore store;
};

struct SqliteBackend {
    platform::ISaveDataStore& Store() { return *store; }
    void Reopen() {
        // The old connection is closed before a new one opens on the same folder.
        store.reset();
        store = std::make_unique<platform::SqliteSaveDataStore>(folder.Path());
    }
    // Declared before the store, whose initialiser needs the path and which must be destroyed
    // first.
    platform::testing::TempFolder folder;
    std::unique_ptr<platform::SqliteSaveDataStore> store =
        std::make_unique<platform::SqliteSaveDataStore>(folder.Path());
};

// The tests reach the fixture through this->, because its members belong to a base that depends on
// the backend type.
template <class Backend>
class StoreDataStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Restart();
    }
    void TearDown() override {
        // The queue goes while the recording store it writes to still exists.
        queue.reset();
        platform::FrameLoop::ResetForTesting();
    }
    // A new queue (and, on disk, a new connection) over the same store, as at the next start.
    void Restart() {
        // The order matters: the queue refers to the recorder and the recorder to the backend's
        // store, so the queue is dropped first and the chain is rebuilt from the backend up. The
        // recorder starts with no batches, and the new storage has its switches back at their
        // defaults.
        queue.reset();
        backend.Reopen();
        recording = std::make_unique<RecordingStore>(backend.Store());
        // The queue hands its write jobs to Run instead of the worker pool, which lets a test hold
        // them back.
        queue = std::make_unique<platform::SaveQueue>(
            *recording, [this](std::function<void()> job) { Run(std::move(job)); });
        storage = std::make_shared<StoreDataStorage<PurseData>>("PurseData", converter, *queue);
    }
    // The worker runs at once, on this thread, unless a test holds it back.
    void Run(std::function<void()> job) {
        if (holdWorker)
            held.push_back(std::move(job));
        else
            job();
    }
    static void Seconds(double s) {
        // Time passes in frames of 0.01 s, so 0.05 s is 5 frames; the added 0.5 rounds, so a
        // quotient just under a whole number loses no frame.
        platform::FrameLoop::Main().RunFrames(static_cast<int>(s / 0.01 + 0.5), 0.01);
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const auto& batch : recording->batches)
            for (const auto& change : batch) out.push_back(change.text.value_or("<delete>"));
        return out;
    }
    static std::shared_ptr<PurseData> Purse(int32_t gold) {
        auto p = std::make_shared<PurseData>();
        p->Gold = gold;
        return p;
    }

    Backend backend;
    std::unique_ptr<RecordingStore> recording;
    std::unique_ptr<platform::SaveQueue> queue;
    std::shared_ptr<IDataConverter> converter = std::make_shared<JsonConvertData>();
    std::shared_ptr<StoreDataStorage<PurseData>> storage;
    bool holdWorker = false;
    std::vector<std::function<void()>> held;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Each test below runs once per backend.
TYPED_TEST_SUITE(StoreDataStorageTest, Backends);

TYPED_TEST(StoreDataStorageTest, AStoreNeverHandedARecordWritesNothing) {
    this->Seconds(0.5);
    // The flush shows that nothing was waiting either, not merely that nothing was due.
    this->queue->Flush();
    EXPECT_TRUE(this->recording->batches.empty());
    EXPECT_FALSE(this->storage->IsHasData());
}

TYPED_TEST(StoreDataStorageTest, ABurstIsOneWriteOfTheLastValueAfterTheQuietTime) {
    this->storage->SaveToLocal(this->Purse(1));
    this->Seconds(0.05);
    this->storage->SaveToLocal(this->Purse(2));
    this->Seconds(0.04);
    this->storage->SaveToLocal(this->Purse(3));
    // The requests came at 0, 0.05 and 0.09 s. At 0.17 s the last is 0.08 s old, so nothing is
    // written; at 0.21 s it is 0.12 s old and its write is done. Without the restart of the wait,
    // the first request would have been written at 0.1 s.
    this->Seconds(0.08);
    EXPECT_TRUE(this->recording->batches.empty());
    this->Seconds(0.04);
    EXPECT_EQ(this->Texts(), (std::vector<std::string>{R"({"Version":1,"Gold":3})"}));
    this->Restart();
    EXPECT_EQ(this->storage->Load().Value.Gold, 3);
}

TYPED_TEST(StoreDataStorageTest, TheSameRecordHandedTwiceIsWrittenTwiceWithItsChange) {
    auto purse = this->Purse(1);
    this->storage->SaveToLocal(purse);
    this->Seconds(0.2);
    // The first write is done by now, as 0.2 s is past the quiet time. Handing over the same
    // pointer again must still count as a new request.
    purse->Gold = 9;
    this->storage->SaveToLocal(purse);
    this->Seconds(0.2);
    EXPECT_EQ(this->Texts(),
              (std::vector<std::string>{R"({"Version":1,"Gold":1})", R"({"Version":1,"Gold":9})"}));
}

// A slot that takes its text at each save stores the record as it was when it asked, whatever the
// record did in the quiet time after; the burst still makes one write, of the last text.
TYPED_TEST(StoreDataStorageTest, ASlotTakingItsTextAtSaveStoresTheRecordAsItAsked) {
    this->storage->TakeTextAtSave();
    auto purse = this->Purse(1);
    this->storage->SaveToLocal(purse);
    purse->Gold = 2;
    this->storage->SaveToLocal(purse);
    purse->Gold = 7;  // the record moves on before the write
    // The waiting text already answers reads: 2 from the second request, not the live record's 7.
    EXPECT_EQ(this->storage->Load().Value.Gold, 2);
    this->Seconds(0.2);
    EXPECT_EQ(this->Texts(), (std::vector<std::string>{R"({"Version":1,"Gold":2})"}));
    this->Restart();
    EXPECT_EQ(this->storage->Load().Value.Gold, 2);
}

TYPED_TEST(StoreDataStorageTest, AValueHandedDuringAWriteIsWrittenAfterIt) {
    this->holdWorker = true;
    this->storage->SaveToLocal(this->Purse(1));
    // Past the quiet time, the queue has handed over its job, but the fixture keeps it instead of
    // running it.
    this->Seconds(0.2);
    ASSERT_EQ(this->held.size(), 1u);
    // Runs inside the first write and lets a full quiet time pass there, so the second value comes
    // due while the first is still being written.
    this->recording->duringApply = [this] {
        this->storage->SaveToLocal(this->Purse(2));
        this->Seconds(0.2);
        EXPECT_EQ(this->storage->Load().Value.Gold, 2);  // reads see the newest request
    };
    // This is the one job run, with the worker still held, yet both texts are recorded: the
    // running job goes on to the value that came in during its write.
    this->held[0]();
    EXPECT_EQ(this->Texts(),
              (std::vector<std::string>{R"({"Version":1,"Gold":1})", R"({"Version":1,"Gold":2})"}));
    this->Restart();
    EXPECT_EQ(this->storage->Load().Value.Gold, 2);
}

TYPED_TEST(StoreDataStorageTest, AMissingKeyAndDelete) {
    // An absent key is an empty success for LoadRaw, but a failure for Load and SavedVersion.
    EXPECT_EQ(this->storage->LoadRaw().Value, "");
    EXPECT_FALSE(this->storage->LoadRaw().IsErr());
    EXPECT_EQ(this->storage->Load().Message, "Data not found");
    EXPECT_EQ(this->storage->SavedVersion().Message, "Data not found");

    this->storage->SaveToLocal(this->Purse(4));
    this->Seconds(0.2);
    // Now 4 is in the store and 5 is waiting; Delete must remove the one and cancel the other, or
    // the record would come back after the quiet time.
    this->storage->SaveToLocal(this->Purse(5));
    this->storage->Delete();  // cancels the waiting save
    this->Seconds(0.2);
    EXPECT_FALSE(this->storage->IsHasData());
    this->Restart();
    EXPECT_FALSE(this->storage->IsHasData());
    EXPECT_EQ(this->Texts(), (std::vector<std::string>{}));  // a new recording after the restart
}

TYPED_TEST(StoreDataStorageTest, SavedVersionReadsTheStoredText) {
    struct Case {
        const char* text;
        std::optional<int32_t> version;
        const char* error;
    };
    // Where two names are present the backing-field name wins, giving 1 and not 5. "VERSION" is
    // not found, since names match in exact case.
    const Case cases[] = {
        {R"({"Version":3})", 3, nullptr},
        {R"({"version":2})", 2, nullptr},
        {R"({"<Version>k__BackingField":1,"Version":5})", 1, nullptr},
        {R"({"Version":"7"})", 7, nullptr},
        {R"({"level":3})", std::nullopt, "Version not found in saved data"},
        {R"({"VERSION":3})", std::nullopt, "Version not found in saved data"},
        {R"({"Version":{"n":1}})", std::nullopt, "Can not convert Object to Int32."},
        {R"({"Version":[1]})", std::nullopt, "Can not convert Array to Int32."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Written without the quiet time, so the next read sees it with no frames run.
        this->queue->WriteNow("PurseData", c.text);
        auto result = this->storage->SavedVersion();
        if (c.version) {
            EXPECT_FALSE(result.IsErr()) << result.Message.value_or("");
            EXPECT_EQ(result.Value, *c.version);
        } else {
            EXPECT_EQ(result.Message, c.error);
        }
    }
    // Text that is no JSON object, or a version that is no number, raises.
    for (const char* text : {"[1]", "not json", R"({"Version":"three"})"}) {
        this->queue->WriteNow("PurseData", text);
        // SavedVersion lets these exceptions through, while the cases above come back as error
        // results.
        EXPECT_THROW(this->storage->SavedVersion(), Exception) << text;
    }
}

TYPED_TEST(StoreDataStorageTest, AfterDisposeNothingMoreIsWritten) {
    this->storage->SaveToLocal(this->Purse(1));
    this->storage->Dispose();  // what was waiting is written first
    // The storage ignores this save, though the queue under it is still working; the flush below
    // would write it if it had been queued.
    this->storage->SaveToLocal(this->Purse(2));
    this->Seconds(0.5);
    this->queue->Flush();
    EXPECT_EQ(this->Texts(), (std::vector<std::string>{R"({"Version":1,"Gold":1})"}));
}

TYPED_TEST(StoreDataStorageTest, KeysNoSlotIsBoundToStayInTheStore) {
    // Shares its beginning with the bound key, so it also shows that keys are matched whole.
    this->queue->WriteNow("PurseData.bad.20260101T000000Z", "kept");
    this->queue->WriteNow("FutureData", "{}");
    this->storage->SaveToLocal(this->Purse(1));
    this->Seconds(0.2);
    this->Restart();
    // Both backends list their keys sorted, whatever the order of writing.
    EXPECT_EQ(this->queue->Store().Keys(),
              (std::vector<std::string>{"FutureData", "PurseData", "PurseData.bad.20260101T000000Z"}));
}

}  // namespace
}  // namespace Quendar::Core::Testing
