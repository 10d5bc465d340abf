/*
 * Pins down the events as they reach a service: names, parameter order and whether a value is text
 * or a number. The fixture installs a service that writes to a file in a temporary folder, the
 * first test calls the API, and Events reads the file back for an exact comparison. The last test
 * swaps in a recording service and looks at the parameters in memory.
 */
#include "meta/progression/analytics_api.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/analytics_service.h"
#include "platform/storage/testing/temp_folder.h"

namespace Game::RetentionLayer::Analytics {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::IAnalyticsService::Install(
            std::make_shared<platform::JsonLinesAnalyticsService>(folder.Path()));
    }
    void TearDown() override { platform::IAnalyticsService::ResetForTesting(); }
    // Each logged line without its time: name and parameters.
    std::vector<std::string> Events() const {
        std::ifstream in(folder.Path() / "analytics.jsonl");
        std::vector<std::string> events;
        for (std::string line; std::getline(in, line);) {
            // ordered_json keeps the keys in file order, so the dumped line also checks the order
            // of the parameters.
            auto json = nlohmann::ordered_json::parse(line);
            EXPECT_TRUE(json.contains("time"));
            // The time differs from run to run and would break the exact comparison.
            json.erase("time");
            events.push_back(json.dump());
        }
        return events;
    }
    platform::testing::TempFolder folder;
};

TEST_F(AnalyticsTest, TheFourEventsAsLines) {
    BaseGameplayModeData run;
    run.chapterId = 3;
    run.stage = 7;
    // 125.5 has an exact binary form, so widening the float to double still prints 125.5.
    run.bonusPlayerData.power = 125.5f;
    API::CampaignRunStarted(run);
    run.combatData = std::make_shared<CombatStateData>();
    // The 8 shows up in no expected line: quantity is the run's own stage, 7.
    run.combatData->battleResult = BattleResult(BattleResultOutcome::Lose, 8);
    API::CampaignRunCompeted(run);
    run.bonusPlayerData.equipmentModels = {{3001, EquipmentRarity::Rare, 4}};
    run.combatData->battleResult.reset();
    API::CampaignRunCompeted(run);  // no result to tell
    API::OpenGacha("standard", 10);
    API::UnlockTalent(TalentType::Perk, 12);
    // None and -1 go out like other values; nothing is filtered.
    API::UnlockTalent(TalentType::None, -1);
    EXPECT_EQ(
        Events(),
        (std::vector<std::string>{
            R"({"name":"level_start","parameters":{"level_name":"Campaign_3","cp":125.5}})",
            R"({"name":"level_end","parameters":{"level_name":"Campaign_3","success":"Lose","quantity":"7","equipments":"[]"}})",
            R"({"name":"level_end","parameters":{"level_name":"Campaign_3","success":"Exception","quantity":"7","equipments":"[{\"configId\":3001,\"rarity\":2,\"level\":4}]"}})",
            R"({"name":"open_gacha","parameters":{"gacha_type":"standard","open_times":10}})",
            R"({"name":"unlock-talent-tree","parameters":{"talent_type":"Perk","id":12}})",
            R"({"name":"unlock-talent-tree","parameters":{"talent_type":"None","id":-1}})",
        }));
}

TEST_F(AnalyticsTest, WithoutBattleDataTheRunEndsAsAnException) {
    auto recording = std::make_shared<platform::RecordingAnalyticsService>();
    platform::IAnalyticsService::Install(recording);
    BaseGameplayModeData run;
    API::CampaignRunCompeted(run);
    ASSERT_EQ(recording->events.size(), 1u);
    // Index 1, as level_name comes first.
    EXPECT_EQ(recording->events[0].parameters[1],
              (platform::AnalyticsParameter{"success", std::string("Exception")}));
}

}  // namespace
}  // namespace Game::RetentionLayer::Analytics
