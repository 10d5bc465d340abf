/*
 * Extends the wallet fixture with campaign, feature, experience and tutorial records kept in the
 * same store. Tables are read from the source tree's data folder, parsed as CSV and merged into
 * the current table set, and each record is bound through its own storage on the shared save
 * queue. Set-up binds the records but does not start the wallet, so a test or a derived fixture
 * calls Start when its data is ready. Tear-down releases the records before the base class
 * destroys the queue they refer to.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "config/loader/loader.h"
#include "config/tables/meta/chapter_reward_config.h"
#include "config/tables/meta/user_level_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/progression_links.h"
#include "meta/progression/tutorials_api.h"
#include "meta/testing/wallet_fixture.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::Testing {

// Builds the path from the asset name: "Configuration/Users/LevelConfig" becomes
// data/Configuration/Users/LevelConfig.csv under the source directory. Binary mode keeps the line
// endings as they are in the file. A file that can't be opened gives an empty string, with no
// error raised here.
inline std::string ShippedTableText(const std::string& assetPath) {
    std::ifstream in(std::filesystem::path(CLAWRUN_SOURCE_DIR) / "data" / (assetPath + ".csv"),
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Works for a table type that has a serializerType with a Csv value and an Import taking text. The
// format is set before Import is called, and the text must bring its own header row.
template <class Table>
std::shared_ptr<Table> CsvTable(const std::string& text) {
    auto table = std::make_shared<Table>();
    table->serializerType = decltype(table->serializerType)::Csv;
    table->Import(text);
    return table;
}

// Puts the level, chapter and chapter-reward tables into the current set (the shipped ones when
// a text is empty).
inline void InstallProgressionTables(std::string levels = {}, std::string chapters = {},
                                     std::string rewards = {}) {
    // Empty means "not given", so a test can replace one table and keep the shipped text for the
    // others, but it can't ask for a blank table this way.
    if (levels.empty()) levels = ShippedTableText("Configuration/Users/LevelConfig");
    if (chapters.empty()) chapters = ShippedTableText("Configuration/Campaigns/Chapter");
    if (rewards.empty()) rewards = ShippedTableText("Configuration/Campaigns/ChapterReward");
    auto set = Config::Loader::Current() ? std::make_shared<Config::TableSet>(*Config::Loader::Current())
                                         : std::make_shared<Config::TableSet>();
    set->Users.LevelConfig = CsvTable<Config::UserLevelConfig>(levels);
    set->Campaigns.ChapterConfig = CsvTable<Config::CampaignChapterConfig>(chapters);
    set->Campaigns.RewardConfig = CsvTable<Config::ChapterRewardConfig>(rewards);
    Config::Loader::Install(set);
}

// The four progression facades back to the process start.
inline void ResetProgressionRecords() {
    // Campaigns and tutorials are reset through their slots alone, features and experiences
    // through their whole API.
    Campaigns::API::Slot::ResetForTesting();
    Features::API::ResetForTesting();
    Experiences::API::ResetForTesting();
    Tutorials::API::Slot::ResetForTesting();
}

// The wallet fixture with the four progression records bound to the same store, the shipped
// progression tables, the popup and overlay stand-ins, and the progression links recorded.
class ProgressionFixture : public WalletFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the queue that BindProgression
        // dereferences.
        WalletFixture::SetUp();
        InstallProgressionTables();
        // Needed even though the base has already bound its records: Bind is not virtual, so the
        // base's Fresh reaches only the wallet version. A test that calls Fresh itself must call
        // BindProgression afterwards, as the old queue is gone by then.
        BindProgression();
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        overlay = std::make_shared<GameSystem::RecordingTutorialsController>();
        GameSystem::Port<GameSystem::IPopupController>::Install(popups);
        GameSystem::Port<GameSystem::ITutorialsController>::Install(overlay);
        // These lambdas write into this fixture object, so the links must be reset in TearDown
        // before the object is destroyed.
        ProgressionLinks::startSevenDaysQuest = [this] { ++sevenDaysStarts; };
        ProgressionLinks::startIdleRewards = [this] { ++idleStarts; };
        ProgressionLinks::activeFooter = [this](MainMenuFooterType type) { footers.push_back(type); };
        ProgressionLinks::refreshCampaign = [this] { ++campaignRefreshes; };
    }
    void TearDown() override {
        ProgressionLinks::ResetForTesting();
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        GameSystem::Port<GameSystem::ITutorialsController>::ResetForTesting();
        ResetProgression();
        WalletFixture::TearDown();
    }
    static void ResetProgression() { ResetProgressionRecords(); }
    void Bind() {
        WalletFixture::Bind();
        BindProgression();
    }
    void BindProgression() {
        auto converter = std::make_shared<Quendar::Core::JsonConvertData>();
        using Quendar::Core::StoreDataStorage;
        // Slots are emptied before binding because Bind can run again in the middle of a test.
        // Only the slots are reset here, which is narrower than ResetProgressionRecords.
        Campaigns::API::Slot::ResetForTesting();
        Features::API::Slot::ResetForTesting();
        Experiences::API::Slot::ResetForTesting();
        Tutorials::API::Slot::ResetForTesting();
        Campaigns::API::Slot::Initialize(
            std::make_shared<StoreDataStorage<Campaigns::Data>>("CampaignData", converter, *queue));
        Features::API::Slot::Initialize(
            std::make_shared<StoreDataStorage<Features::Data>>("FeatureFlagsData", converter, *queue));
        Experiences::API::Slot::Initialize(
            std::make_shared<StoreDataStorage<Experiences::Data>>("ExperienceData", converter, *queue));
        Tutorials::API::Slot::Initialize(
            std::make_shared<StoreDataStorage<Tutorials::Data>>("TutorialsData", converter, *queue));
    }

    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    std::shared_ptr<GameSystem::RecordingTutorialsController> overlay;
    int sevenDaysStarts = 0, idleStarts = 0, campaignRefreshes = 0;
    std::vector<MainMenuFooterType> footers;
};

}  // namespace Game::RetentionLayer::Testing
