#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "accounts/persistence/load_operations.h"
#include "accounts/persistence/save_data.h"
#include "accounts/persistence/save_operations.h"
#include "accounts/record_store/account_records.h"
#include "accounts/record_store/runtime_database.h"
#include "app/register_all_bindings.h"
#include "config/loader/loader.h"
#include "core/data/save_group.h"
#include "core/json/json_convert_data.h"
#include "core/singletons/static_disposer.h"
#include "core/time/device_clock.h"
#include "core/utilities/gzip_helper.h"
#include "meta/equipment/equipments_api.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/progression_links.h"
#include "meta/quests/quest_systems_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "meta/time/timer.h"
#include "online/testing/loopback_game_server.h"
#include "platform/assets/file_asset_store.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/json/record_json.h"
#include "platform/prefs/preferences.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/testing/temp_folder.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/guid_provider.h"
#include "run/random_state.h"
#include "run/services/settings/audio_shortcut.h"
#include "stage_events/headless/new_run_record.h"

namespace {

namespace Accounts = Game::Accounts;
namespace RL = Game::RetentionLayer;

// A veteran's records in memory, on a fixed device time over the shipped tables: the meta start-up
// run on them, the idle rewards and the fifteen-day event started, so that every record of the
// snapshot is there; 500 owned equipment pieces, a run in play and purchase counters.
struct Veteran {
    Quendar::Core::ManualDeviceClock device{Quendar::Core::DateTime::FromUtc(2025, 6, 1, 10)};
    platform::testing::TempFolder folder;
    platform::MemorySaveDataStore store;
    platform::SaveQueue queue{store};
    platform::Preferences prefs{folder / "preferences.json"};
    platform::NullSoundManager sound;

    Veteran() {
        platform::FileAssetStore assets(platform::FileAssetStore::FindDefaultRoot());
        Game::Config::Loader::Install(Game::Config::Loader::BuildSet(assets));
        Game::App::RegisterAllBindings();
        Game::GameSystem::Audio::AudioShortcut::Initialize(sound);
        // The idle rewards seed their stream from the time since the start: fixed here.
        Game::RandomState::SetClockForTesting([] { return 12345; });
        // A new player's run of class 1 on a fixed seed, built before the game's own ports go in.
        namespace Headless = Game::Gameplay::StageEvents::Headless;
        Headless::InstallNewPlayerMetaServices(1);
        Game::GuidProvider::Restart();
        const auto run = Headless::NewRunRecord({1, 7, 0, 4});
        Headless::ResetNewPlayerMetaServices();

        Accounts::RuntimeDatabase::Initialize(queue, &prefs);
        RL::Accounts::Slot::CreateNew();
        RL::Accounts::Slot::Get()->id = "p-1";
        RL::Accounts::Slot::Get()->iapCounter = {{"Account_pack_chap_000", 2},
                                                 {"LimitedEvent_battle_pass_7d_event", 1}};
        Game::Api::RunPortAdapters::InstallStandIns();
        Game::Api::RuntimeApi::Initialize();
        Game::Api::RunPortAdapters::Install();
        RL::ProgressionLinks::startIdleRewards();
        RL::ProgressionLinks::startSevenDaysQuest();
        Game::BaseGameplayModeApi::SetData(run);
        auto& equipment = *RL::Progressions::Equipments::API::GetData();
        for (int i = 0; i < 500; ++i)
            equipment.resources.emplace_back(i, ((i % 6) + 1) * 100 + (i / 6) % 8 + 1,
                                             RL::EquipmentRarity::Common);
    }
    ~Veteran() {
        queue.Flush();
        Game::Api::RuntimeApi::Disposable();
        Accounts::RuntimeDatabase::Dispose();
        RL::SevenDaysQuestSystems::API::ResetForTesting();
        RL::QuestSystems::API::ResetForTesting();
        RL::Notification::NotiSystem::ResetForTesting();
        RL::Timers::Timer::ResetForTesting();
        Quendar::Core::SaveGroup::ResetForTesting();
        Quendar::Core::StaticDisposer::ResetForTesting();
        Game::GameSystem::Audio::AudioShortcut::ResetForTesting();
        Game::RandomState::SetClockForTesting(nullptr);
        Game::Config::Loader::ResetForTesting();
    }
};

// The snapshot of a veteran built and compressed, as the save and a backup make it. Budget 4 ms.
void BM_SnapshotVeteran(benchmark::State& state) {
    Veteran veteran;
    size_t bytes = 0;
    size_t compressedBytes = 0;
    for (auto _ : state) {
        const std::string text = Accounts::SaveOperations::GetSerializedSaveData();
        const std::string compressed = Quendar::Core::GzipHelper::CompressToString(text);
        bytes = text.size();
        compressedBytes = compressed.size();
        benchmark::DoNotOptimize(compressed);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["compressed"] = static_cast<double>(compressedBytes);
    state.counters["records"] = Accounts::SaveOperations::CountSnapshotRecords();
    // The pieces the snapshot carries, read back from its text.
    const auto snapshot = nlohmann::json::parse(Accounts::SaveOperations::GetSerializedSaveData());
    state.counters["items"] = static_cast<double>(snapshot["player"]["equipments"]["resources"].size());
}
BENCHMARK(BM_SnapshotVeteran)->Unit(benchmark::kMillisecond);

// The server's load body of that snapshot read and staged (every member checked and read into its
// record), as a load does before it changes anything.
void BM_LoadStage(benchmark::State& state) {
    Veteran veteran;
    const std::string body = Quendar::Online::Testing::LoopbackGameServer::LoadDataOf(
        Accounts::SaveOperations::GetSerializedSaveData());
    for (auto _ : state) {
        Accounts::LoadData load;
        platform::json::FromJson(body, load, platform::json::JsonSettings::Defaults());
        auto staged = Accounts::LoadOperations::StageLoadData(load);
        benchmark::DoNotOptimize(staged);
    }
}
BENCHMARK(BM_LoadStage)->Unit(benchmark::kMillisecond);

// The same body staged and applied as the server load does it: the nineteen records in one
// commit, the releases and the meta start-up on them, over the shipped tables. Budget 16 ms.
void BM_LoadRestore(benchmark::State& state) {
    Veteran veteran;
    const std::string body = Quendar::Online::Testing::LoopbackGameServer::LoadDataOf(
        Accounts::SaveOperations::GetSerializedSaveData());
    for (auto _ : state) {
        Accounts::LoadData load;
        platform::json::FromJson(body, load, platform::json::JsonSettings::Defaults());
        const auto staged = Accounts::LoadOperations::StageLoadData(load);
        Accounts::LoadOperations::ApplyServerLoad(*staged);
    }
}
BENCHMARK(BM_LoadRestore)->Unit(benchmark::kMillisecond);

}  // namespace
