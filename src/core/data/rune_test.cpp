/*
 * Drives the process-wide record slot, Rune, through its life: binding to a storage, loading,
 * creating defaults, saving, resetting, deleting and disposing. A save goes from the slot through
 * a StoreDataStorage into a debounced queue and, once frames have run, into an in-memory store
 * whose text the tests compare byte for byte. Damaged records are written straight into that
 * store, and the tests then check both the slot and the copy put aside. The preferences tests at
 * the end use folders on disk and no fixture, so each clears its folder before it starts.
 */
#include "core/data/rune.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/data/i_data.h"
#include "core/data/pref_data_storage.h"
#include "core/data/runtime_storage.h"
#include "core/data/store_data_storage_impl.h"
#include "core/json/json_convert_data.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/prefs/data_folder.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/tasks/worker_pool.h"

namespace Quendar::Core::Testing {

// Two starting states tell the paths apart: the constructor gives Version 2 and Gems 0, and
// SetDefaultValue then raises Gems to 5. Gems 5 in a test means the defaults were applied, Gems 0
// that they were not.
struct WalletData : IData {
    WalletData() { Version = 2; }
    int32_t Gold = 0;
    int32_t Gems = 0;
    std::string Owner;
    void SetDefaultValue() override { Gems = 5; }
};
// The order here is the order in the stored text, with the base's Version first. The tests compare
// whole strings, so moving a field changes what they must expect.
RECORD_FIELDS_DERIVED(WalletData, IData, FIELD(Gold), FIELD(Gems), FIELD(Owner))

namespace {
using platform::ConsoleCapture;
using platform::ConsoleLevel;

class RuneTest : public ::testing::Test {
protected:
    // Slot, frame loop and worker mode are shared by the whole process, so each test starts from
    // cleared ones. The inline worker makes writes finish on the test's own thread.
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        platform::WorkerPool::SetInline(true);
        Rune<WalletData>::ResetForTesting();
        queue = std::make_unique<platform::SaveQueue>(store);
    }
    // The slot is cleared before the queue goes, since a bound storage holds a plain reference to
    // that queue.
    void TearDown() override {
        Rune<WalletData>::ResetForTesting();
        queue.reset();
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
    }
    // Each call makes a new storage with its own memory of quarantined texts, but all of them
    // share the fixture's queue.
    std::shared_ptr<StoreDataStorage<WalletData>> Storage(const std::string& key = "WalletData") {
        return std::make_shared<StoreDataStorage<WalletData>>(key, converter, *queue);
    }
    std::vector<std::string> BadKeys() {
        std::vector<std::string> out;
        for (const auto& k : store.Keys())
            if (k.find(".bad.") != std::string::npos) out.push_back(k);
        return out;
    }
    // 10 frames of 0.02 s make 0.2 s, past the 0.1 s quiet time a save waits for.
    void Settle() { platform::FrameLoop::Main().RunFrames(10, 0.02); }

    // Declared before the queue, which refers to it, so that it is destroyed after it.
    platform::MemorySaveDataStore store;
    std::unique_ptr<platform::SaveQueue> queue;
    std::shared_ptr<IDataConverter> converter = std::make_shared<JsonConvertData>();
};

TEST_F(RuneTest, InitializeLoadsWhatTheStorageHolds) {
    // The result tells whether the storage held data, not whether a record was loaded: false here
    // for an empty store, but true in later tests for text that is null or unreadable.
    EXPECT_FALSE(Rune<WalletData>::Initialize(Storage()));
    EXPECT_FALSE(Rune<WalletData>::IsContains());

    store.Write("WalletData", R"({"Version":2,"Gold":40,"Owner":"kim"})");
    EXPECT_TRUE(Rune<WalletData>::Initialize(Storage()));
    ASSERT_TRUE(Rune<WalletData>::IsContains());
    EXPECT_EQ(Rune<WalletData>::Get()->Gold, 40);
    // The raw text is what was stored, not a new serialisation: it has no Gems member.
    EXPECT_EQ(Rune<WalletData>::GetRaw().Value, R"({"Version":2,"Gold":40,"Owner":"kim"})");

    // A second binding that holds nothing keeps the record, and saves go to it.
    EXPECT_FALSE(Rune<WalletData>::Initialize(Storage("Other")));
    EXPECT_EQ(Rune<WalletData>::Get()->Gold, 40);
    Rune<WalletData>::Save();
    Settle();
    // Gems was absent from the loaded text and is written as 0, so loading does not run
    // SetDefaultValue, which would give 5.
    EXPECT_EQ(store.Read("Other"), R"({"Version":2,"Gold":40,"Gems":0,"Owner":"kim"})");
}

TEST_F(RuneTest, CreateNewResetDeleteAndDispose) {
    Rune<WalletData>::Initialize(Storage());
    Rune<WalletData>::CreateNew();
    EXPECT_EQ(Rune<WalletData>::Get()->Gems, 5);  // constructor, then SetDefaultValue
    EXPECT_EQ(Rune<WalletData>::Get()->Version, 2);
    Settle();
    // CreateNew fills the slot without asking for a save, so nothing is written even after the
    // quiet time.
    EXPECT_EQ(store.WriteCount(), 0);

    // Moved off the current 2 so that a Reset taking effect would show.
    Rune<WalletData>::Get()->Version = 1;
    Rune<WalletData>::Reset();  // nothing stored: nothing happens
    EXPECT_EQ(Rune<WalletData>::Get()->Version, 1);

    Rune<WalletData>::Delete();
    EXPECT_FALSE(Rune<WalletData>::IsContains());
    // Saving an empty slot is allowed and stores the JSON text null; the next Initialize finds
    // data, yet leaves the slot empty and logs no error.
    Rune<WalletData>::Save();
    Settle();
    EXPECT_EQ(store.Read("WalletData"), "null");
    {
        ConsoleCapture capture;
        EXPECT_TRUE(Rune<WalletData>::Initialize(Storage()));
        EXPECT_FALSE(Rune<WalletData>::IsContains());
        EXPECT_TRUE(BadKeys().empty());  // the text null is no record to keep
        EXPECT_EQ(capture.Count(ConsoleLevel::Error), 0u);
    }
    Rune<WalletData>::Dispose();
    // After Dispose a save throws instead of being dropped silently.
    EXPECT_THROW(Rune<WalletData>::Save(), Exception);
}

TEST_F(RuneTest, AnUnreadableRecordIsKeptAsideBeforeDefaultsAreWritten) {
    // Cut off right after the colon, so the parse fails as a whole and no member is recovered.
    const std::string broken = R"({"Version":2,"Gold":)";
    store.Write("WalletData", broken);
    ConsoleCapture capture;
    EXPECT_TRUE(Rune<WalletData>::Initialize(Storage()));
    EXPECT_FALSE(Rune<WalletData>::IsContains());
    auto bad = BadKeys();
    ASSERT_EQ(bad.size(), 1u);
    // Searching backwards from position 0 is a prefix test; the rest of the key is generated and
    // not compared.
    EXPECT_EQ(bad[0].rfind("WalletData.bad.", 0), 0u);
    EXPECT_EQ(store.Read(bad[0]), broken);
    auto errors = capture.Texts(ConsoleLevel::Error);
    ASSERT_EQ(errors.size(), 2u);  // the reader's entry, then the quarantine's
    EXPECT_EQ(errors[1],
              "Stored record WalletData could not be read (Failed to deserialize object); its text was kept "
              "under " +
                  bad[0] + ".");

    // The owner's start-up now writes defaults; the original text stays.
    Rune<WalletData>::CreateNew();
    // This overwrites the damaged text under its own key, which is why the copy has to exist by
    // the end of Initialize.
    Rune<WalletData>::Save();
    Settle();
    EXPECT_EQ(store.Read(bad[0]), broken);
    EXPECT_EQ(store.Read("WalletData"), R"({"Version":2,"Gold":0,"Gems":5,"Owner":""})");
}

TEST_F(RuneTest, MemberErrorsAndVersionResetsKeepTheOldTextToo) {
    // One text serves two cases: Gold is a string that is no number, which leaves the other
    // members readable, and Version 1 differs from the class's 2, which makes the later Reset act.
    const std::string partly = R"({"Version":1,"Gold":"many","Owner":"kim"})";
    store.Write("WalletData", partly);
    ConsoleCapture capture;
    EXPECT_TRUE(Rune<WalletData>::Initialize(Storage()));
    ASSERT_TRUE(Rune<WalletData>::IsContains());
    EXPECT_EQ(Rune<WalletData>::Get()->Owner, "kim");
    ASSERT_EQ(BadKeys().size(), 1u);
    EXPECT_EQ(capture.Texts(ConsoleLevel::Error).back(),
              "Stored record WalletData was read with 1 member error; its text was kept under " +
                  BadKeys()[0] + ".");

    // The stored version differs from the current one: the owner resets. That text is kept
    // already, and one copy of it is enough.
    Rune<WalletData>::Reset();
    Settle();
    auto bad = BadKeys();
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(store.Read(bad[0]), partly);
    EXPECT_EQ(Rune<WalletData>::Get()->Version, 2);
    // Another text is kept again.
    store.Write("WalletData", R"({"Version":2,"Gold":"few"})");
    // Reload goes through the same bound storage, whose memory is of the text and not of the key:
    // this text is new to it and gets a copy under a second key.
    Rune<WalletData>::Reload();
    EXPECT_EQ(BadKeys().size(), 2u);
}

TEST_F(RuneTest, AStorageFailureIsAFailedStepNotNoData) {
    store.Write("WalletData", R"({"Gold":1})");
    // From here a read throws, unlike a missing key, which reads as no text. Initialize lets the
    // exception through, so a failing store can't be taken for a first start and have defaults
    // saved over it.
    store.FailReads(true);
    try {
        Rune<WalletData>::Initialize(Storage());
        // Reached when Initialize returns normally, which would mean the failure was swallowed.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Kind(), ExceptionKind::IO);
    }
    // LoadRaw turns the same exception into an error result that carries its message.
    auto raw = Storage()->LoadRaw();
    EXPECT_EQ(raw.Message, "The save-data store could not be read.");
}

TEST_F(RuneTest, SavesAreDebouncedCancelledByDeleteAndFlushedAtQuit) {
    Rune<WalletData>::Initialize(Storage());
    Rune<WalletData>::CreateNew();
    Rune<WalletData>::Save();
    Rune<WalletData>::Get()->Gold = 1;
    Rune<WalletData>::Save();
    // This is a new storage object, yet it sees the request, because the waiting save lives in the
    // shared queue.
    EXPECT_TRUE(Storage()->IsHasData());  // the waiting save answers reads
    EXPECT_EQ(Storage()->Load().Value.Gold, 1);
    Rune<WalletData>::Delete();  // a deleted run must not come back
    Settle();
    EXPECT_FALSE(store.Has("WalletData"));
    // Both requests fell inside the quiet time, so Delete dropped them before a write started.
    EXPECT_EQ(store.WriteCount(), 0);

    Rune<WalletData>::CreateNew();
    Rune<WalletData>::Save();
    Rune<WalletData>::Get()->Gold = 9;  // changed after the request: the live record is written
    // No frame has run since the request: the quit path itself writes what is waiting, and it
    // comes before Dispose.
    platform::FrameLoop::Main().RunQuitPath();
    Rune<WalletData>::Dispose();
    EXPECT_EQ(store.Read("WalletData"), R"({"Version":2,"Gold":9,"Gems":5,"Owner":""})");
    EXPECT_EQ(store.WriteCount(), 1);
}

TEST_F(RuneTest, ANameCutInsideACharacterSavesAndReadsBack) {
    Rune<WalletData>::Initialize(Storage());
    Rune<WalletData>::CreateNew();
    Rune<WalletData>::Get()->Owner = "Kim\xC3";  // cut in the middle of a two-byte character
    ConsoleCapture capture;
    Rune<WalletData>::Save();
    Settle();
    EXPECT_EQ(capture.Texts(ConsoleLevel::Warning),
              std::vector<std::string>{
                  "Invalid UTF-8 in record WalletData: 1 byte sequence was written as U+FFFD."});

    // Drops the live record, which still holds the stray byte, so that the checks below see what
    // was stored.
    Rune<WalletData>::ResetForTesting();
    EXPECT_TRUE(Rune<WalletData>::Initialize(Storage()));
    ASSERT_TRUE(Rune<WalletData>::IsContains());
    // EF BF BD is U+FFFD in UTF-8, so the one stray byte comes back as three.
    EXPECT_EQ(Rune<WalletData>::Get()->Owner, "Kim\xEF\xBF\xBD");
    EXPECT_TRUE(BadKeys().empty());
    EXPECT_EQ(capture.Count(ConsoleLevel::Error), 0u);
}

TEST_F(RuneTest, ARecordOverTheSizeLimitIsNeitherReadNorWritten) {
    const size_t limit = platform::ISaveDataStore::kMaxRecordBytes;
    // The 22 bytes before the run of x and the 2 after it put the text 24 bytes over the limit; a
    // text of exactly the limit would still be read.
    const std::string huge = R"({"Version":2,"Owner":")" + std::string(limit, 'x') + R"("})";
    store.Write("WalletData", huge);
    {
        ConsoleCapture capture;
        EXPECT_TRUE(Rune<WalletData>::Initialize(Storage()));
        EXPECT_FALSE(Rune<WalletData>::IsContains());
        ASSERT_EQ(BadKeys().size(), 1u);
        EXPECT_EQ(store.Read(BadKeys()[0]), huge);  // kept aside whole
        EXPECT_EQ(capture.Texts(ConsoleLevel::Error).back(),
                  "Stored record WalletData could not be read (the text is " + std::to_string(huge.size()) +
                      " bytes, over the limit of 16 MiB); its text was kept under " + BadKeys()[0] + ".");
    }

    // Replaces the oversized text with a small valid one, which the refused save below must leave
    // as it is.
    store.Write("WalletData", R"({"Version":2,"Gold":1})");
    Rune<WalletData>::CreateNew();
    // The name alone fills the limit, so the JSON around it takes the record over.
    Rune<WalletData>::Get()->Owner = std::string(limit, 'y');
    ConsoleCapture capture;
    Rune<WalletData>::Save();
    Settle();
    EXPECT_EQ(store.Read("WalletData"), R"({"Version":2,"Gold":1})");
    auto errors = capture.Texts(ConsoleLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The start and the end of the message are compared; the byte count between them is left open.
    EXPECT_EQ(errors[0].rfind("Could not save WalletData: the record is ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("over the limit of 16 MiB; the stored copy was kept."), std::string::npos);
}

TEST_F(RuneTest, RuntimeStorageMirrorsTheSlot) {
    auto storage = std::make_shared<RuntimeStorage<WalletData>>();
    EXPECT_FALSE(Rune<WalletData>::Initialize(storage));
    EXPECT_FALSE(storage->IsHasData());
    Rune<WalletData>::CreateNew();
    // The storage has written nothing: IsHasData asks the slot, so filling the slot is what turns
    // it true.
    EXPECT_TRUE(storage->IsHasData());
    Rune<WalletData>::Save();
    EXPECT_EQ(storage->Load().Message, "");
    // Comes from the base class, as RuntimeStorage has no LoadRaw of its own.
    EXPECT_EQ(storage->LoadRaw().Message, "Not implemented");
}

TEST(PrefDataStorageTest, KeepsTheRecordInThePreferences) {
    auto folder = platform::UserDataFolder() / "pref-storage";
    // Clears what an earlier run left, or the first Load would find data.
    std::filesystem::remove_all(folder);
    platform::Preferences prefs(folder / "preferences.json");
    auto converter = std::make_shared<JsonConvertData>();
    PrefDataStorage<WalletData> storage("SettingData", converter, &prefs);
    EXPECT_EQ(storage.Load().Message, "Data not found");
    auto wallet = std::make_shared<WalletData>();
    wallet->Gold = 3;
    storage.SaveToLocal(wallet);  // written at once
    // A second Preferences object reads the file afresh, so this shows the text is on disk and not
    // just held by prefs.
    EXPECT_EQ(platform::Preferences(folder / "preferences.json").GetString("SettingData"),
              R"({"Version":2,"Gold":3,"Gems":0,"Owner":""})");
    EXPECT_EQ(storage.Load().Value.Gold, 3);
    EXPECT_EQ(storage.LoadRaw().Message, "Not implemented");
    {
        ConsoleCapture capture;
        wallet->Owner = "Kim\xC3";
        storage.SaveToLocal(wallet);
        EXPECT_EQ(capture.Texts(ConsoleLevel::Warning),
                  std::vector<std::string>{
                      "Invalid UTF-8 in record SettingData: 1 byte sequence was written as U+FFFD."});
        EXPECT_EQ(platform::Preferences(folder / "preferences.json").GetString("SettingData"),
                  "{\"Version\":2,\"Gold\":3,\"Gems\":0,\"Owner\":\"Kim\xEF\xBF\xBD\"}");
    }

    prefs.SetString("SettingData", "{oops");
    ConsoleCapture capture;
    storage.Quarantine("could not be read");
    bool kept = false;
    // The copy's key is generated, so the file is parsed and its entries are searched by prefix.
    std::ifstream file(folder / "preferences.json");
    const auto saved = nlohmann::json::parse(file);
    for (const auto& entry : saved.items())
        if (entry.key().rfind("SettingData.bad.", 0) == 0) kept = entry.value() == "{oops";
    EXPECT_TRUE(kept);
    storage.Delete();
    EXPECT_FALSE(storage.IsHasData());
}

// A damaged record too large to be copied into the preferences (their file has a size limit)
// is copied into a file beside them instead; the start goes on with the record's fallbacks.
TEST(PrefDataStorageTest, ACopyBeyondThePreferencesLimitGoesIntoAFileBesideThem) {
    auto folder = platform::UserDataFolder() / "pref-storage-large";
    std::filesystem::remove_all(folder);
    platform::Preferences prefs(folder / "preferences.json");
    // 3 << 20 is 3145728 bytes of name, and a copy under a second key would double what the
    // preferences file has to hold.
    const std::string damaged = R"({"Version":2,"Gold":"many","Owner":")" + std::string(3 << 20, 'k') + "\"}";
    prefs.SetString("SettingData", damaged);
    Rune<WalletData>::ResetForTesting();
    ConsoleCapture capture;
    EXPECT_TRUE(Rune<WalletData>::Initialize(std::make_shared<PrefDataStorage<WalletData>>(
        "SettingData", std::make_shared<JsonConvertData>(), &prefs)));
    ASSERT_TRUE(Rune<WalletData>::IsContains());
    // The damaged member keeps its constructor value, while the long name after it is still read
    // in full.
    EXPECT_EQ(Rune<WalletData>::Get()->Gold, 0);
    EXPECT_EQ(Rune<WalletData>::Get()->Owner.size(), size_t{3} << 20);
    std::vector<std::filesystem::path> beside;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("preferences.json.SettingData.bad.", 0) == 0)
            beside.push_back(entry.path());
    ASSERT_EQ(beside.size(), 1u);
    // Binary mode keeps the bytes as they are, so the comparison is exact.
    std::ifstream file(beside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), damaged);
    EXPECT_TRUE(
        capture.Contains(ConsoleLevel::Error,
                         "Stored record SettingData was read with 1 member error; its text was kept under " +
                             beside[0].filename().string() + "."));
    // Lets go of the storage while prefs still exists, since the storage was given a plain pointer
    // to it.
    Rune<WalletData>::ResetForTesting();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Quendar::Core::Testing
