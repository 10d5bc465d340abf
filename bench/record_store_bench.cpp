#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"

namespace {

// The 22 record keys of the save file; "GameplayData" (the run save) is the large one.
const char* const kKeys[] = {
    "EquipmentData",      "ProgressionData",  "CampaignData",      "InventoryData",
    "IdleData",           "GachaData",        "RotatingChestData", "UserDataCollections",
    "SevenDaysQuestData", "FeatureFlagsData", "ClassData",         "EnergyRechargeData",
    "PrivilegeCardData",  "ChapterPackData",  "GameplayData",      "TimerData",
    "AccountData",        "ExperienceData",   "TutorialsData",     "ShopData",
    "BackupData",         "MailData"};

std::string Text(size_t bytes, int seed) {
    std::string text(bytes, 'x');
    for (size_t i = 0; i < bytes; i += 7)
        text[i] = static_cast<char>('a' + (i + static_cast<size_t>(seed)) % 26);
    return text;
}

// One commit of every record at once (a meta save point): 21 records of 1 KB and a 200 KB run.
void BM_CommitTwentyTwoRecords(benchmark::State& state) {
    platform::testing::TempFolder folder;
    platform::SqliteSaveDataStore store(folder.Path());
    int round = 0;
    for (auto _ : state) {
        std::vector<platform::StoreChange> changes;
        for (const char* key : kKeys)
            changes.push_back({key, Text(std::string(key) == "GameplayData" ? 200 * 1024 : 1024, round)});
        store.Apply(changes);
        ++round;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (21 * 1024 + 200 * 1024));
}
BENCHMARK(BM_CommitTwentyTwoRecords)->Unit(benchmark::kMillisecond);

// One commit of one small record: the floor every commit pays (the syncs).
void BM_CommitOneRecord(benchmark::State& state) {
    platform::testing::TempFolder folder;
    platform::SqliteSaveDataStore store(folder.Path());
    int round = 0;
    for (auto _ : state) store.Write("ShopData", Text(1024, round++));
}
BENCHMARK(BM_CommitOneRecord)->Unit(benchmark::kMillisecond);

// A save request as a feature makes it on the main thread: the hand-over only (the debounce
// restarts; a frame now and then lets the cancelled waits go, and is counted).
void BM_RequestSave(benchmark::State& state) {
    platform::FrameLoop::ResetForTesting();
    auto& loop = platform::FrameLoop::Main();
    platform::MemorySaveDataStore store;
    {
        platform::SaveQueue queue(store);
        auto record = std::make_shared<std::string>(Text(1024, 0));
        size_t i = 0;
        for (auto _ : state) {
            queue.RequestSave(kKeys[i % 22], [record] { return *record; });
            if (++i % 1024 == 0) loop.Step(0);
        }
    }
    platform::FrameLoop::ResetForTesting();
}
BENCHMARK(BM_RequestSave);

}  // namespace

namespace {

// The first request of a burst, which starts the key's debounce wait (a request every 0.2 s of
// frames, so every one of them starts a new wait; the writes are not timed).
void BM_RequestSaveStartingABurst(benchmark::State& state) {
    platform::FrameLoop::ResetForTesting();
    auto& loop = platform::FrameLoop::Main();
    platform::MemorySaveDataStore store;
    {
        platform::SaveQueue queue(store, [](std::function<void()> job) { job(); });
        auto record = std::make_shared<std::string>(Text(64, 0));
        size_t i = 0;
        for (auto _ : state) {
            queue.RequestSave(kKeys[i % 22], [record] { return *record; });
            if (++i % 22 == 0) {
                state.PauseTiming();
                loop.RunFrames(11, 0.02);  // every wait runs out and is serialised
                state.ResumeTiming();
            }
        }
    }
    platform::FrameLoop::ResetForTesting();
}
BENCHMARK(BM_RequestSaveStartingABurst);

}  // namespace
