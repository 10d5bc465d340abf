/*
 * Imports the shipped data files and checks rules that the values must keep, not the values' exact
 * tuning. ImportShipped loads one table and reports any cell error; each test then walks the
 * records, sometimes of two tables that must agree. Its fatal checks end only the helper, so the
 * tests wrap each call in ASSERT_NO_FATAL_FAILURE to stop as well. The stage-range rules match
 * what GetPoolByStage needs to pick the right entry.
 */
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
    // The extension follows the serializer the table chose in its constructor, so a table that
    // changes format needs its data file in the new one.
    const char* extension = table.serializerType == SerializerType::Csv ? ".csv" : ".json";
    std::ifstream file(std::string(CLAWRUN_SOURCE_DIR) + "/data/" + assetPath + extension, std::ios::binary);
    ASSERT_TRUE(file) << assetPath;
    std::stringstream text;
    text << file.rdbuf();
    table.SetAssetPath(assetPath);
    platform::ConsoleCapture capture;
    auto report = table.TryImport(text.str());
    ASSERT_FALSE(report.IsErr()) << *report.Message;
    // Bad cells do not make the import fail as a whole, so they are reported here one by one, each
    // with its place.
    for (const auto& error : report.Value.CellErrors)
        ADD_FAILURE() << assetPath << " row " << error.Row << " column " << error.Column << " ("
                      << error.Field << "): " << error.Message;
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 0u) << assetPath;
    // The tests mostly loop over records, and an empty table would pass those loops without
    // checking anything.
    EXPECT_GT(table.Records().Count(), 0u) << assetPath;
}

// The shipped tables are tuned freely; these tests hold only the rules every tuning keeps.

// A run starts at stage -1, so its first day is stage 0; the tutorial run plays chapter 0.
TEST(ShippedStageEventTables, EveryChapterOpensOnStageZeroAndChapterZeroWithTheTutorial) {
    FixedStageEventConfig table;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(table, "Configuration/FixedStageEvent"));
    CampaignChapterConfig chapters;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(chapters, "Configuration/Campaigns/Chapter"));
    // The loop below visits only the records that exist, so a missing chapter 0 has to be caught
    // here.
    ASSERT_TRUE(table.HasRecord(0));
    for (const auto& [id, record] : table.Records()) {
        SCOPED_TRACE("chapter " + std::to_string(id));
        const FixedStageEvent* fixed = nullptr;
        ASSERT_TRUE(record.TryGetDataByStage(0, fixed));
        // Chapter 0 has the tutorial at stage 0 and starts its run at stage 1. `fixed` is moved on
        // to stage 1 here, so the BeginRun check after the block serves every chapter.
        if (id == 0) {
            EXPECT_EQ(fixed->eventEventType, StageEventType::Tutorial);
            EXPECT_FALSE(fixed->specialIndices.empty());
            ASSERT_TRUE(record.TryGetDataByStage(1, fixed));
        }
        EXPECT_EQ(fixed->eventEventType, StageEventType::BeginRun);
        // The lookup gives the first event of the stage, and stages are listed in order.
        for (size_t i = 1; i < record.pools.size(); ++i)
            EXPECT_LT(record.pools[i - 1].stage, record.pools[i].stage);
        // Both tables say the same about the chapter.
        ASSERT_NE(chapters[id], nullptr);
        const auto& list = chapters[id]->fixedStageEvents;
        // A fatal check on the length, as the loop reads both lists by the same index.
        ASSERT_EQ(list.size(), record.pools.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].stage, record.pools[i].stage);
            EXPECT_EQ(list[i].eventEventType, record.pools[i].eventEventType);
            EXPECT_EQ(list[i].specialIndices, record.pools[i].specialIndices);
        }
        // The chapter's last stage is its boss.
        ASSERT_TRUE(record.TryGetDataByStage(chapters[id]->timespan, fixed));
        // The chapter's `timespan` is itself a stage number: with 60, the event at stage 60 must
        // be the boss.
        EXPECT_EQ(fixed->eventEventType, StageEventType::BossBattle);
    }
}

TEST(ShippedStageEventTables, PoolWeightsAreUsable) {
    StageEventPoolConfig events;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(events, "Configuration/StageEventPool"));
    for (const auto& [id, pool] : events.Records()) {
        // Single events may have weight 0 as long as the pool's sum is positive: weights 0 and 5
        // pass, 0 and 0 do not. The group and fortune pools below are held to more, a positive
        // weight for each element.
        float total = 0;
        for (const auto& e : pool.pools) {
            EXPECT_GE(e.initialWeight, 0) << id;
            total += e.initialWeight;
        }
        EXPECT_GT(total, 0) << "stage-event pool " << id;
    }
    StageEventGroupPoolConfig groups;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(groups, "Configuration/StageEventGroupPool"));
    for (const auto& [id, pool] : groups.Records())
        for (const auto& e : pool.pools) {
            EXPECT_GT(e.initialWeight, 0) << "group pool " << id;
            EXPECT_NE(e.key, EventGroup::Specific) << "group pool " << id;  // never drawn
        }
    FortuneTypePoolConfig fortunes;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(fortunes, "Configuration/FortuneTypePool"));
    for (const auto& [id, pool] : fortunes.Records())
        for (const auto& e : pool.pools) EXPECT_GT(e.initialWeight, 0) << "fortune pool " << id;
}

TEST(ShippedStageEventTables, StageRangesStartOnTheFirstDrawnDayAndAscend) {
    // A generic lambda, since the three tables are different types whose records share `pools` and
    // `stageRange`.
    auto expectRanges = [](const auto& table, const char* what) {
        for (const auto& [id, record] : table.Records()) {
            // Stops before front() is called on an empty list. The return leaves only the lambda,
            // so the tables after this one are still checked.
            ASSERT_FALSE(record.pools.empty()) << what << " " << id;
            // GetPoolByStage would also give the first entry to earlier stages; a start of 1 or
            // less means that no drawn day relies on that.
            EXPECT_LE(record.pools.front().stageRange, 1) << what << " " << id;
            for (size_t i = 1; i < record.pools.size(); ++i)
                EXPECT_LT(record.pools[i - 1].stageRange, record.pools[i].stageRange) << what << " " << id;
        }
    };
    StageEventPoolByStageRangeConfig events;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(events, "Configuration/StageEventPoolByStageRange"));
    expectRanges(events, "events");
    StageEventGroupPoolByStageRangeConfig groups;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(groups, "Configuration/StageEventGroupPoolByStageRange"));
    expectRanges(groups, "groups");
    FortuneTypePoolByStageRangeConfig fortunes;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(fortunes, "Configuration/FortuneTypePoolByStageRange"));
    expectRanges(fortunes, "fortunes");
}

TEST(ShippedStageEventTables, ChaptersHaveSixtyStagesAndAPoolForEachOfThem) {
    CampaignChapterConfig table;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(table, "Configuration/Campaigns/Chapter"));
    ASSERT_TRUE(table.HasRecord(0));
    for (const auto& [id, chapter] : table.Records()) {
        SCOPED_TRACE("chapter " + std::to_string(id));
        EXPECT_EQ(chapter.timespan, 60);
        EXPECT_GT(chapter.winRewardMultiplier, 1);
        EXPECT_GE(chapter.scaling.chapter, 1);
        // GetPoolByStage throws on an empty list, so the chapter must have a pool before the
        // stages are walked.
        ASSERT_FALSE(chapter.battlePools.empty());
        // Every drawn day finds its range: the last one starting at or before it.
        for (int32_t stage = 1; stage <= chapter.timespan; ++stage) {
            int32_t next = 0;
            const auto& range =
                PoolIdByStageRangeExtensions::GetPoolByStage(chapter.battlePools, stage, next);
            // Together the two checks place the stage inside its range, from the entry's start up
            // to but not including the next start. After the last entry `next` is INT32_MAX, so
            // the second still holds.
            EXPECT_LE(range.stageRange, stage);
            EXPECT_GT(next, stage);
        }
    }
    // A later chapter is at least as hard.
    for (const auto& [id, chapter] : table.Records())
        if (table.HasRecord(id + 1)) {
            // Compares neighbouring ids only; equal scaling passes, and a chapter without a
            // successor is left out.
            EXPECT_GE(table[id + 1]->scaling.chapter, chapter.scaling.chapter) << id;
        }
}

TEST(ShippedStageEventTables, ServicesPriceRarerThingsHigherAndUpgradeThemLessSurely) {
    // Listed from Common up to Mythic, because the checks below compare each rarity with the one
    // before it.
    const Rarity rarities[] = {Rarity::Common, Rarity::Uncommon,  Rarity::Rare,
                               Rarity::Epic,   Rarity::Legendary, Rarity::Mythic};
    MerchantEventConfig merchant;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(merchant, "Configuration/MerchantEvent"));
    UpgradeItemServiceConfig upgrade;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(upgrade, "Configuration/UpgradeItemService"));
    for (int32_t row : {1, 2}) {
        SCOPED_TRACE("row " + std::to_string(row));
        ASSERT_NE(merchant[row], nullptr);
        ASSERT_NE(upgrade[row], nullptr);
        EXPECT_EQ(merchant[row]->BasePriceOf(Rarity::None), std::nullopt);
        EXPECT_EQ(upgrade[row]->SuccessRateOf(static_cast<Rarity>(6)), std::nullopt);  // past the list
        // Running bounds: each price must be at least the last one seen and each rate at most the
        // last. Prices 10, 10, 25 pass, while 10, 8 fails. Starting the rate at 100 also caps the
        // first one.
        int32_t price = 0;
        float rate = 100;
        for (Rarity rarity : rarities) {
            // A rarity past the end of the list has no price and is skipped, leaving the bound as
            // it was.
            if (auto p = merchant[row]->BasePriceOf(rarity)) {
                EXPECT_GE(*p, price) << platform::EnumName(rarity);
                price = *p;
            }
            if (auto r = upgrade[row]->SuccessRateOf(rarity)) {
                EXPECT_LE(*r, rate) << platform::EnumName(rarity);
                EXPECT_GT(*r, 0) << platform::EnumName(rarity);
                rate = *r;
            }
        }
        // `price` now holds the last listed price; it is still 0 if the list was empty or held
        // only zeros.
        EXPECT_GT(price, 0);
    }

    AlchemistConfig alchemist;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(alchemist, "Configuration/Alchemist"));
    for (const auto& [id, recipe] : alchemist.Records()) {
        SCOPED_TRACE("recipe " + std::to_string(id));
        EXPECT_FALSE(recipe.name.empty());
        EXPECT_GE(recipe.materials.size(), 2u);
        EXPECT_GT(recipe.price, 0);
        // An ingredient without an item id is any item of its material, rarity or tags.
        if (recipe.item.id == Id::Invalid) {
            // A result without an id must name a material or tags. Unlike for the ingredients
            // below, a rarity alone is not enough.
            EXPECT_TRUE(recipe.item.material != ItemEntityMaterial::None ||
                        recipe.item.tags != ItemEntityTag::None);
        }
        for (const auto& material : recipe.materials)
            if (material.id == Id::Invalid) {
                EXPECT_TRUE(material.material != ItemEntityMaterial::None ||
                            material.rarity != Rarity::None || material.tags != ItemEntityTag::None);
            }
    }
}

TEST(ShippedStageEventTables, ActorsOfferThePlayerFirstAndEveryActorAfter) {
    ActorConfig table;
    ASSERT_NO_FATAL_FAILURE(ImportShipped(table, "Configuration/Actor"));
    for (int32_t actor : {1, 500, 501, 502}) EXPECT_TRUE(table.HasRecord(actor)) << actor;
    auto speakers = table.SpeakerOptions();
    // One more than the actors, for the player's entry at the front; it is fatal because the
    // options are read by index below.
    ASSERT_EQ(speakers.size(), static_cast<size_t>(table.Records().Count()) + 1);
    EXPECT_EQ(speakers[0], (std::pair<std::string, int32_t>{"Player", 0}));
    // Starts past the player's entry. The options must follow the order in which Records() is
    // walked, each with the actor's localisation key and id.
    size_t i = 1;
    for (const auto& [id, actor] : table.Records()) {
        EXPECT_FALSE(actor.keyLocalize.empty()) << id;
        EXPECT_EQ(speakers[i++], (std::pair<std::string, int32_t>{actor.keyLocalize, id}));
    }
}

}  // namespace
}  // namespace Game::Config
