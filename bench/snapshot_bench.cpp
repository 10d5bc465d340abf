#include <benchmark/benchmark.h>

#include <memory>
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
#include "core/utilities/gzip_helper.h"
#include "meta/equipment/equipments_api.h"
#include "meta/notification/noti_system.h"
#include "meta/quests/quest_systems_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/testing/meta_testing.h"
#include "meta/time/timer.h"
#include "online/testing/loopback_game_server.h"
#include "platform/assets/file_asset_store.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/json/record_json.h"
#include "platform/prefs/preferences.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/testing/temp_folder.h"
#include "run/services/settings/audio_shortcut.h"

namespace {

namespace Accounts = Game::Accounts;
namespace RL = Game::RetentionLayer;

// A veteran's records in memory: every slot bound by the registry and filled, 500 equipment
// items, a run, purchase counters.
struct Veteran {
    platform::testing::TempFolder folder;
    platform::MemorySaveDataStore store;
    platform::SaveQueue queue{store};
    platform::Preferences prefs{folder / "preferences.json"};

    Veteran() {
        RL::Testing::InstallStaminaTable();
        // Every player record stored (its constructor's values), read back by the registry.
        for (const char* key :
             {"GameplayData", "ChapterPackData", "EnergyRechargeData", "FeatureFlagsData", "GachaData",
              "PrivilegeCardData", "ClassData", "EquipmentData", "CampaignData", "IdleData",
              "ProgressionData", "RotatingChestData", "SevenDaysQuestData", "ShopData", "TimerData",
              "TutorialsData", "UserDataCollections", "MailData"})
            queue.WriteNow(key, R"({"Version":1})");
        Accounts::RuntimeDatabase::Initialize(queue, &prefs);
        RL::Accounts::Slot::CreateNew();
        RL::Accounts::Slot::Get()->id = "p-1";
        RL::Accounts::Slot::Get()->iapCounter = {{"Account_pack_chap_000", 2},
                                                 {"LimitedEvent_battle_pass_7d_event", 1}};
        auto inventory = std::make_shared<Accounts::InventoryRecord>();
        inventory->SetDefaultValue();
        Quendar::Core::Rune<Accounts::InventoryRecord>::CreateNew(inventory);
        auto& equipment = *RL::Progressions::Equipments::API::GetData();
        for (int i = 0; i < 500; ++i)
            equipment.resources.emplace_back(i, ((i % 6) + 1) * 100 + (i / 6) % 8 + 1,
                                             RL::EquipmentRarity::Common);
    }
    ~Veteran() {
        Accounts::RuntimeDatabase::Dispose();
        Quendar::Core::SaveGroup::ResetForTesting();
        Quendar::Core::StaticDisposer::ResetForTesting();
        Game::Config::Loader::ResetForTesting();
    }
};

// The snapshot of a veteran built and compressed, as the save and a backup make it. Budget 4 ms.
void BM_SnapshotVeteran(benchmark::State& state) {
    Veteran veteran;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = Accounts::SaveOperations::GetSerializedSaveData();
        const std::string compressed = Quendar::Core::GzipHelper::CompressToString(text);
        bytes = text.size();
        benchmark::DoNotOptimize(compressed);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["records"] = Accounts::SaveOperations::CountSnapshotRecords();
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
    platform::FileAssetStore assets(platform::FileAssetStore::FindDefaultRoot());
    Game::Config::Loader::Install(Game::Config::Loader::BuildSet(assets));
    Game::App::RegisterAllBindings();
    platform::NullSoundManager sound;
    Game::GameSystem::Audio::AudioShortcut::Initialize(sound);
    platform::testing::TempFolder folder;
    platform::MemorySaveDataStore store;
    platform::SaveQueue queue{store};
    platform::Preferences prefs{folder / "preferences.json"};
    Accounts::RuntimeDatabase::Initialize(queue, &prefs);
    RL::Accounts::Slot::CreateNew();
    Game::Api::RunPortAdapters::InstallStandIns();
    Game::Api::RuntimeApi::Initialize();
    Game::Api::RunPortAdapters::Install();
    auto& equipment = *RL::Progressions::Equipments::API::GetData();
    for (int i = 0; i < 500; ++i)
        equipment.resources.emplace_back(i, ((i % 6) + 1) * 100 + (i / 6) % 8 + 1,
                                         RL::EquipmentRarity::Common);
    const std::string body = Quendar::Online::Testing::LoopbackGameServer::LoadDataOf(
        Accounts::SaveOperations::GetSerializedSaveData());
    for (auto _ : state) {
        Accounts::LoadData load;
        platform::json::FromJson(body, load, platform::json::JsonSettings::Defaults());
        const auto staged = Accounts::LoadOperations::StageLoadData(load);
        Accounts::LoadOperations::ApplyServerLoad(*staged);
    }
    queue.Flush();
    Game::Api::RuntimeApi::Disposable();
    Accounts::RuntimeDatabase::Dispose();
    RL::QuestSystems::API::ResetForTesting();
    RL::Notification::NotiSystem::ResetForTesting();
    RL::Timers::Timer::ResetForTesting();
    Quendar::Core::SaveGroup::ResetForTesting();
    Quendar::Core::StaticDisposer::ResetForTesting();
    Game::GameSystem::Audio::AudioShortcut::ResetForTesting();
    Game::Config::Loader::ResetForTesting();
}
BENCHMARK(BM_LoadRestore)->Unit(benchmark::kMillisecond);

}  // namespace
