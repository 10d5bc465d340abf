// The tables of chests, offers, quests and chapter rewards load their shipped files clean and keep
// the rules their readers rely on. The numbers themselves are tuned freely, so no test holds one.
#include <gtest/gtest.h>

#include <cstdio>

#include "config/records/testing/shipped_table.h"
#include "config/tables/meta/chapter_pack_config.h"
#include "config/tables/meta/chapter_reward_config.h"
#include "config/tables/meta/days_config.h"
#include "config/tables/meta/energy_refill_config.h"
#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "config/tables/meta/privilege_card_config.h"
#include "config/tables/meta/quest_config.h"
#include "config/tables/meta/rewards_config.h"
#include "config/tables/meta/rotating_chest_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"

namespace {

using namespace Game;
using namespace Game::Config;
using Game::Config::Testing::ImportShipped;

// Every chapter has its rewards, its milestones ascend within its stages and every rate is a
// probability.
TEST(ChapterRewardConfigTest, ShippedRewardsLoadPerChapter) {
    ChapterRewardConfig table;
    ImportShipped(table, "Configuration/Campaigns/ChapterReward");
    // The loop runs over the chapters and not over the reward rows, so a chapter that lacks
    // rewards fails instead of being passed over.
    CampaignChapterConfig chapters;
    ImportShipped(chapters, "Configuration/Campaigns/Chapter");
    for (const auto& [id, chapter] : chapters.Records()) {
        SCOPED_TRACE("chapter " + std::to_string(id));
        const auto* rewards = table[id];
        ASSERT_NE(rewards, nullptr);
        EXPECT_FALSE(rewards->guaranteeResources.empty());
        for (const auto& resource : rewards->guaranteeResources) EXPECT_GT(resource.value.amount, 0);
        // The list holds addresses, so the rates are not copied; each one is a wrapper whose value
        // member is the rate, which in turn holds the number.
        for (const auto* rate : {&rewards->diamondDropDropRate, &rewards->chestKeyDropRate,
                                 &rewards->equipEnhanceMaterialDropRate}) {
            EXPECT_GE(rate->value.value, 0);
            EXPECT_LE(rate->value.value, 1);
        }
        for (const auto& weight : rewards->chestKeyWeights) EXPECT_GT(weight.weight, 0);
        ASSERT_FALSE(rewards->milestoneRewards.empty());
        // Starting from 0 makes the first milestone begin at stage 1 or later, and each later one
        // must begin strictly after the one before.
        int32_t previous = 0;
        for (const auto& milestone : rewards->milestoneRewards) {
            EXPECT_GT(milestone.startFromStage, previous);
            EXPECT_FALSE(milestone.rewards.empty()) << milestone.startFromStage;
            previous = milestone.startFromStage;
        }
        // The milestones ascend, so checking the last one bounds them all: 5, 10, 15 fits a
        // timespan of 15, while 5, 10, 16 does not.
        EXPECT_LE(previous, chapter.timespan);
    }
}

TEST(EnergyRefillConfigTest, ShippedPacksHoldTheFreeAndTheAdvertPack) {
    EnergyRefillConfig table;
    ImportShipped(table, "Configuration/EnergyRefillConfig");
    // Each flag is set once any row qualifies and then stays set, so the order and the number of
    // packs do not matter.
    bool free = false, advert = false;
    for (const auto& [id, pack] : table.Records()) {
        SCOPED_TRACE("pack " + std::to_string(id));
        EXPECT_GT(pack.energyAmount, 0);
        EXPECT_GT(pack.maxStack, 0);
        // A free cost is not enough by itself: a pack that also lists amounts per purchase does
        // not count as the free one.
        free |= pack.cost == Resource::Free && pack.costAmounts.empty();
        advert |= pack.cost.type == ResourceType::Ads;
        // Each purchase of the day costs at least as much as the one before.
        for (size_t i = 1; i < pack.costAmounts.size(); ++i)
            EXPECT_GE(pack.costAmounts[i], pack.costAmounts[i - 1]);
    }
    EXPECT_TRUE(free);
    EXPECT_TRUE(advert);
    // The default key here is one past the row count, so four packs give 5; the chest, rotation
    // and reward track tables use the count itself.
    EXPECT_EQ(table.DefaultKey(), table.Records().Count() + 1);
}

TEST(PrivilegeCardConfigTest, ShippedCardsLoad) {
    PrivilegeCardConfig table;
    ImportShipped(table, "Configuration/PrivilegeCard");
    using RetentionLayer::PrivilegeType;
    const auto* adFree = table["priviledge_card_ad_free"];
    ASSERT_NE(adFree, nullptr);
    // Masks before comparing, so the card may grant other privileges besides this one.
    EXPECT_TRUE((adFree->privilegeTypes & PrivilegeType::AdFree) == PrivilegeType::AdFree);
    int freeCards = 0;
    for (const auto& [key, card] : table.Records()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(card.productKey, key);
        if (card.isFree) {
            ++freeCards;
            EXPECT_EQ(card.privilegeTypes, PrivilegeType::None);  // nothing bought, nothing granted
        }
        EXPECT_FALSE(card.dailyRewards.empty());
    }
    // Exactly one card is free, so adding a second one fails here as surely as removing the first.
    EXPECT_EQ(freeCards, 1);
}

// A chapter's pack is found by the key made of its chapter id.
TEST(ChapterPackConfigTest, ShippedPacksLoadUnderTheChapterKeys) {
    ChapterPackConfig table;
    ImportShipped(table, "Configuration/ChapterPack");
    ASSERT_NE(table["pack_chap_000"], nullptr);
    for (const auto& [key, pack] : table.Records()) {
        SCOPED_TRACE(key);
        // The longest possible key is 10 characters of prefix, 11 for the lowest int32_t and the
        // terminator, 22 in all, so 32 is enough.
        char expected[32];
        // Pads the id to at least three digits: chapter 7 gives pack_chap_007 and chapter 1000
        // gives pack_chap_1000. Code that builds this key has to pad the same way.
        std::snprintf(expected, sizeof expected, "pack_chap_%03d", pack.chapterId);
        EXPECT_EQ(key, expected);
        EXPECT_GT(pack.duration.count(), 0);
        EXPECT_FALSE(pack.rewards.empty());
        EXPECT_FALSE(pack.profitValue.empty());
    }
}

// A chest's pity presets and pools are usable weight lists; the caches read like chests.
TEST(EquipmentChestGachaConfigTest, ShippedChestsAndCachesLoad) {
    // Shared by chests and caches, which use the same record type. The pools must not be empty,
    // but a chest may have no pity presets; a preset that exists needs a positive count and its
    // own weights.
    auto expectChest = [](const EquipmentChestGachaRecord& chest) {
        EXPECT_FALSE(chest.pools.empty());
        for (const auto& entry : chest.pools) EXPECT_GT(entry.weight, 0);
        for (const auto& pity : chest.pities) {
            EXPECT_GT(pity.pityTimes, 0);
            EXPECT_FALSE(pity.weights.empty());
            for (const auto& entry : pity.weights) EXPECT_GT(entry.weight, 0);
        }
        EXPECT_GE(chest.resourceErrorRange, 0);
    };
    EquipmentChestGachaConfig chests;
    ImportShipped(chests, "Configuration/Gacha/EquipmentChestGachaConfig");
    for (const auto& [id, chest] : chests.Records()) {
        SCOPED_TRACE("chest " + std::to_string(id));
        expectChest(chest);
        EXPECT_NE(chest.mainCost, Resource::Free);  // a chest is opened with a key
    }
    EXPECT_EQ(chests.DefaultKey(), chests.Records().Count());

    EquipmentChestGachaConfig random, selection;
    ImportShipped(random, "Configuration/Caches/RandomCache");
    ImportShipped(selection, "Configuration/Caches/SelectionCache");
    // Both rows must exist before the loop below reads through their pointers.
    ASSERT_NE(random[0], nullptr);
    ASSERT_NE(selection[1], nullptr);
    for (const auto* cache : {random[0], selection[1]}) {
        expectChest(*cache);
        EXPECT_EQ(cache->mainCost, Resource::Free);  // a cache is granted, never bought
    }
}

TEST(RotatingChestConfigTest, ShippedRotationNamesShippedChests) {
    RotatingChestConfig rotation;
    ImportShipped(rotation, "Configuration/Gacha/LimitedChest/RotatingChest");
    EquipmentChestGachaConfig chests;
    ImportShipped(chests, "Configuration/Gacha/EquipmentChestGachaConfig");
    for (const auto& step : rotation.Records().Values()) {
        // The rotation refers to chests by id in another table, so removing a chest there without
        // changing the rotation fails here.
        EXPECT_TRUE(chests.HasRecord(step.chestEquipmentConfigId)) << step.id;
        EXPECT_GT(step.duration.count(), 0) << step.id;
    }
    EXPECT_EQ(rotation.DefaultKey(), rotation.Records().Count());
}

TEST(QuestConfigTest, ShippedQuestsAndTheFifteenDaysLoad) {
    QuestConfig quests;
    ImportShipped(quests, "Configuration/Quests/Quest");
    for (const auto& [id, quest] : quests.Records()) {
        EXPECT_FALSE(quest.logic.empty()) << id;
        EXPECT_GT(quest.goal, 0) << id;
    }

    // Day n opens after day n - 1; the first is open from the start.
    DaysConfig days;
    ImportShipped(days, "Configuration/Quests/SevenDays/DaysConfig");
    // Counts the rows, which ties the ids to 1, 2, 3 and so on without a gap. Day 1 then has a
    // previousIndex of 0, which is no day's id.
    int32_t day = 0;
    for (const auto& record : days.Records().Values()) {
        SCOPED_TRACE("day " + std::to_string(record.id));
        EXPECT_EQ(record.id, ++day);
        EXPECT_EQ(record.previousIndex, record.id - 1);
        EXPECT_FALSE(record.quests.empty());
        for (const auto& quest : record.quests) {
            // A day lists quests by id, and each id must have a row in the quest table loaded
            // above.
            EXPECT_TRUE(quests.HasRecord(quest.id));
            EXPECT_GT(quest.xp, 0);
        }
    }

    // Each step of the track needs more event points than the one before.
    RewardsConfig track;
    ImportShipped(track, "Configuration/Quests/SevenDays/RewardsConfig");
    // The first step must need more than 0 points, and two steps may not need the same number.
    int32_t previous = 0;
    for (const auto& step : track.Records().Values()) {
        EXPECT_GT(step.xp, previous) << step.id;
        EXPECT_NE(step.standardReward, Resource::Free) << step.id;
        previous = step.xp;
    }
    EXPECT_EQ(track.DefaultKey(), track.Records().Count());
}

}  // namespace

namespace {

// A table whose cells decline to write still round-trips through its JSON form.
template <class Table>
void ExpectJsonRoundTrip(const std::string& assetPath) {
    // The ASSERT macros return from the function they stand in, which is why this one is void. A
    // failure ends the trip for this table, and the caller goes on to the next.
    Table table;
    ImportShipped(table, assetPath);
    // The format is switched after the import, so the shipped file is read in its own format and
    // the export is written as JSON.
    table.serializerType = SerializerType::Json;
    auto text = table.TryExport();
    ASSERT_FALSE(text.IsErr()) << *text.Message;
    Table copy;
    copy.serializerType = SerializerType::Json;
    auto result = copy.TryImport(text.Value);
    ASSERT_FALSE(result.IsErr()) << *result.Message;
    EXPECT_TRUE(result.Value.CellErrors.empty()) << assetPath;
    auto again = copy.TryExport();
    ASSERT_FALSE(again.IsErr());
    // Comparing the two exported texts covers every field that is written, without needing an
    // equality operator on each record type.
    EXPECT_EQ(again.Value, text.Value) << assetPath;
}

TEST(OfferTablesTest, JsonExportReadsBack) {
    ExpectJsonRoundTrip<ChapterRewardConfig>("Configuration/Campaigns/ChapterReward");
    ExpectJsonRoundTrip<EquipmentChestGachaConfig>("Configuration/Gacha/EquipmentChestGachaConfig");
    ExpectJsonRoundTrip<DaysConfig>("Configuration/Quests/SevenDays/DaysConfig");
    ExpectJsonRoundTrip<PrivilegeCardConfig>("Configuration/PrivilegeCard");
}

}  // namespace
