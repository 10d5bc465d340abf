#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "config/tables/stage_events/actor_config.h"
#include "config/tables/stage_events/alchemist_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "config/tables/stage_events/fixed_stage_event_config.h"
#include "config/tables/stage_events/fortune_type_pool_by_stage_range_config.h"
#include "config/tables/stage_events/fortune_type_pool_config.h"
#include "config/tables/stage_events/merchant_event_config.h"
#include "config/tables/stage_events/stage_event_group_pool_by_stage_range_config.h"
#include "config/tables/stage_events/stage_event_group_pool_config.h"
#include "config/tables/stage_events/stage_event_pool_by_stage_range_config.h"
#include "config/tables/stage_events/stage_event_pool_config.h"
#include "config/tables/stage_events/upgrade_item_service_config.h"
#include "platform/console.h"

namespace Game::Config {
namespace {

// Imports the shipped file of `assetPath` and fails the test on any cell error.
template <class Table>
void ImportShipped(Table& table, const std::string& assetPath) {
    const char* extension = table.serializerType == SerializerType::Csv ? ".csv" : ".json";
    std::ifstream file(std::string(CLAWRUN_SOURCE_DIR) + "/data/" + assetPath + extension, std::ios::binary);
    ASSERT_TRUE(file) << assetPath;
    std::stringstream text;
    text << file.rdbuf();
    table.SetAssetPath(assetPath);
    platform::ConsoleCapture capture;
    auto report = table.TryImport(text.str());
    ASSERT_FALSE(report.IsErr()) << *report.Message;
    for (const auto& error : report.Value.CellErrors)
        ADD_FAILURE() << assetPath << " row " << error.Row << " column " << error.Column << " ("
                      << error.Field << "): " << error.Message;
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 0u) << assetPath;
    EXPECT_GT(table.Records().Count(), 0u) << assetPath;
}

TEST(ShippedStageEventTables, FixedStageEvents) {
    FixedStageEventConfig table;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(table, "Configuration/FixedStageEvent"));
    const auto& chapter0 = *table[0];
    const FixedStageEvent* fixed = nullptr;
    ASSERT_TRUE(chapter0.TryGetDataByStage(0, fixed));
    EXPECT_EQ(fixed->data.eventEventType, StageEventType::BeginRun);
    ASSERT_TRUE(chapter0.TryGetDataByStage(20, fixed));
    EXPECT_EQ(fixed->data.eventEventType, StageEventType::BossBattle);
    EXPECT_EQ(fixed->data.specialIndices, (std::vector<int32_t>{301}));
    ASSERT_TRUE(chapter0.TryGetDataByStage(19, fixed));
    EXPECT_EQ(fixed->data.eventEventType, StageEventType::Campfire);
    EXPECT_FALSE(chapter0.TryGetDataByStage(3, fixed));
    ASSERT_NE(table[1], nullptr);
    EXPECT_FALSE(table[1]->TryGetDataByStage(0, fixed));
}

TEST(ShippedStageEventTables, Pools) {
    StageEventPoolConfig events;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(events, "Configuration/StageEventPool"));
    const auto& first = events[1]->pools;
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0].key, StageEventType::NormalBattle);
    EXPECT_FLOAT_EQ(first[0].initialWeight, 10);
    // The second chapter's pools leave the trial out.
    for (int32_t id : {4, 5})
        for (const auto& e : events[id]->pools) EXPECT_NE(e.key, StageEventType::TrialOfTheStrong) << id;

    StageEventGroupPoolConfig groups;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(groups, "Configuration/StageEventGroupPool"));
    ASSERT_EQ(groups[3]->pools.size(), 3u);
    EXPECT_EQ(groups[3]->pools[0].key, EventGroup::Combat);
    EXPECT_FLOAT_EQ(groups[3]->pools[0].initialWeight, 6);
    EXPECT_FLOAT_EQ(groups[3]->pools[0].weightFactor, 2);

    FortuneTypePoolConfig fortunes;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(fortunes, "Configuration/FortuneTypePool"));
    ASSERT_EQ(fortunes[2]->pools.size(), 3u);
    EXPECT_EQ(fortunes[2]->pools[1].key, FortuneType::Lucky);
    EXPECT_FLOAT_EQ(fortunes[2]->pools[1].initialWeight, 2.5f);
}

TEST(ShippedStageEventTables, StageRanges) {
    StageEventPoolByStageRangeConfig events;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(events, "Configuration/StageEventPoolByStageRange"));
    EXPECT_EQ(events[0]->pools, (std::vector<PoolIdByStageRange>{{1, 1}, {21, 2}, {41, 3}}));

    StageEventGroupPoolByStageRangeConfig groups;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(groups, "Configuration/StageEventGroupPoolByStageRange"));
    EXPECT_EQ(groups[1]->pools, (std::vector<PoolIdByStageRange>{{1, 2}, {31, 3}}));

    FortuneTypePoolByStageRangeConfig fortunes;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(fortunes, "Configuration/FortuneTypePoolByStageRange"));
    EXPECT_EQ(fortunes[0]->pools, (std::vector<PoolIdByStageRange>{{1, 1}, {31, 2}}));
}

TEST(ShippedStageEventTables, Chapters) {
    CampaignChapterConfig table;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(table, "Configuration/Campaigns/Chapter"));
    const auto& chapter0 = *table[0];
    EXPECT_EQ(chapter0.timespan, 60);
    EXPECT_EQ(chapter0.battlePools.size(), 4u);
    int32_t next = 0;
    EXPECT_EQ(PoolIdByStageRangeExtensions::GetPoolByStage(chapter0.battlePools, 20, next).poolId, 2);
    EXPECT_EQ(next, 31);
    ASSERT_EQ(chapter0.fixedStageEvents.size(), 12u);
    EXPECT_EQ(chapter0.fixedStageEvents.back().data.eventEventType, StageEventType::BossBattle);
    EXPECT_EQ(chapter0.merchantPerkRewardLevelPools, (std::vector<PoolIdByStageRange>{{1, 1}, {31, 2}}));
    EXPECT_FLOAT_EQ(chapter0.winRewardMultiplier, 2);
    EXPECT_FLOAT_EQ(chapter0.scaling.chapter, 1);
    EXPECT_FLOAT_EQ(table[1]->scaling.chapter, 1.6f);
    EXPECT_EQ(table[1]->merchantItemRewardLevelPools.front().poolId, 2);
}

TEST(ShippedStageEventTables, Services) {
    MerchantEventConfig merchant;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(merchant, "Configuration/MerchantEvent"));
    EXPECT_EQ(merchant[1]->BasePriceOf(Rarity::Common), 30);
    EXPECT_EQ(merchant[1]->BasePriceOf(Rarity::Mythic), 250);
    EXPECT_EQ(merchant[2]->BasePriceOf(Rarity::Rare), 2);
    EXPECT_EQ(merchant[2]->BasePriceOf(Rarity::None), std::nullopt);

    UpgradeItemServiceConfig upgrade;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(upgrade, "Configuration/UpgradeItemService"));
    EXPECT_EQ(upgrade[1]->BasePriceOf(Rarity::Common), 40);
    EXPECT_EQ(upgrade[1]->SuccessRateOf(Rarity::Common), 100.0f);
    EXPECT_EQ(upgrade[2]->SuccessRateOf(Rarity::Mythic), 25.0f);
    EXPECT_EQ(upgrade[2]->SuccessRateOf(static_cast<Rarity>(6)), std::nullopt);

    AlchemistConfig alchemist;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(alchemist, "Configuration/Alchemist"));
    EXPECT_EQ(alchemist.Records().Count(), 8u);
    const auto& forge = *alchemist[1];
    EXPECT_EQ(forge.name, "recipe-iron-forge");
    EXPECT_EQ(forge.item.id, Id::Invalid);
    EXPECT_EQ(forge.item.material, ItemEntityMaterial::Iron);
    EXPECT_EQ(forge.item.rarity, Rarity::Uncommon);
    ASSERT_EQ(forge.materials.size(), 2u);
    EXPECT_EQ(forge.materials[0].rarity, Rarity::Common);
    EXPECT_EQ(forge.price, 20);
    EXPECT_EQ(alchemist[4]->item.tags, ItemEntityTag::Sword);
    EXPECT_EQ(alchemist[7]->item.id, Id(1069));
    EXPECT_EQ(alchemist[7]->materials[2].id, Id(1058));
}

TEST(ShippedStageEventTables, Actors) {
    ActorConfig table;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(table, "Configuration/Actor"));
    EXPECT_EQ(table[501]->keyLocalize, "actor-blacksmith");
    auto speakers = table.SpeakerOptions();
    ASSERT_EQ(speakers.size(), 5u);
    EXPECT_EQ(speakers[0], (std::pair<std::string, int32_t>{"Player", 0}));
    EXPECT_EQ(speakers[1], (std::pair<std::string, int32_t>{"actor-hero", 1}));
}

}  // namespace
}  // namespace Game::Config
