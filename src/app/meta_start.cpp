#include "app/meta_start.h"

#include <iostream>

#include "accounts/record_store/runtime_database.h"
#include "app/game_start.h"
#include "app/save_store_startup.h"
#include "meta/economy/inventories_api.h"
#include "meta/economy/user_data_collections.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "platform/analytics/analytics_service.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/prefs/data_folder.h"

namespace Game::App {
namespace {

using Inventories = RetentionLayer::Economy::Inventories::API;
using Counters = RetentionLayer::UserDataCollections::API;
using Accounts::RuntimeDatabase;

template <class Facade>
void PrintRecord(const char* key) {
    const auto data = Facade::GetData();
    std::cout << key << " Version " << (data ? std::to_string(data->Version) : std::string("(none)")) << "\n";
}

// What the player has achieved: the account level, each chapter, the open features and the
// finished tutorials.
void PrintProgression() {
    namespace RL = RetentionLayer;
    const auto level = RL::Experiences::API::GetAccountLevelInfo();
    std::cout << "account level " << level.level << " (" << level.currentExp << "/" << level.nextExp
              << " exp)\n";
    const auto& chapters = RL::Campaigns::API::GetData()->campaignMaps;
    for (size_t id = 0; id < chapters.size(); ++id) {
        const auto& chapter = chapters[id];
        std::string claimed;
        for (const int32_t milestone : chapter.claimedRewardMilestones)
            claimed += (claimed.empty() ? "" : ", ") + std::to_string(milestone);
        std::cout << "chapter " << id << " " << platform::EnumName(chapter.state) << ", highest stage "
                  << chapter.highestStage << ", milestones claimed: " << (claimed.empty() ? "none" : claimed)
                  << "\n";
    }
    std::string features;
    for (const auto& [type, status] : RL::Features::API::GetData()->features)
        if (status == Status::Active)
            features += (features.empty() ? "" : ", ") + std::string(platform::EnumName(type));
    std::cout << "open features: " << (features.empty() ? "none" : features) << "\n";
    std::string tutorials;
    for (const auto& [type, status] : RL::Tutorials::API::GetData()->tutorialKeys)
        if (status == Status::Claimed)
            tutorials += (tutorials.empty() ? "" : ", ") + std::string(platform::EnumName(type));
    std::cout << "finished tutorials: " << (tutorials.empty() ? "none" : tutorials) << "\n";
}

}  // namespace

void StartMeta() {
    platform::IAnalyticsService::Install(
        std::make_shared<platform::JsonLinesAnalyticsService>(platform::UserDataFolder()));
    Api::RunPortAdapters::InstallStandIns();
    Api::RuntimeApi::Initialize();
    Api::RunPortAdapters::Install();
}

void ReadMetaCommand(const CommandLine&) {}

int RunMetaCommand(const CommandLine& line) {
    ReadMetaCommand(line);
    PrepareStartUp();
    auto& loop = platform::FrameLoop::Main();
    if (!LoadTables(loop, false)) {
        loop.RunQuitPath();
        return 1;
    }
    auto saves = clawrun::SaveStore::Open();
    if (!saves) {
        loop.RunQuitPath();
        return 1;
    }
    try {
        StartMeta();
    } catch (const std::exception& e) {
        std::cerr << "clawrun: the meta start-up failed: " << e.what() << "\n";
        loop.RunQuitPath();
        return 1;
    }
    PrintRecord<Inventories>(RuntimeDatabase::INVENTORY_PATH);
    PrintRecord<Counters>(RuntimeDatabase::USER_DATA_COLLECTIONS_PATH);
    for (const auto& resource : Inventories::GetResources())
        std::cout << platform::EnumName(resource.type) << "~" << resource.id.ToString() << " "
                  << resource.amount << "\n";
    const auto& counters = Counters::GetData()->counters;
    std::cout << counters.size() << (counters.size() == 1 ? " counter" : " counters") << "\n";
    for (const auto& [key, count] : counters) std::cout << key << " " << count << "\n";
    PrintProgression();
    loop.RunQuitPath();
    return 0;
}

}  // namespace Game::App
