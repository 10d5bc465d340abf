// The tables of chests, offers, quests and chapter rewards load their shipped files clean.
#include <gtest/gtest.h>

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

namespace {

using namespace Game;
using namespace Game::Config;
using Game::Config::Testing::ImportShipped;

TEST(ChapterRewardConfigTest, ShippedRewardsLoadPerChapter) {
    ChapterRewardConfig table;
    ImportShipped(table, "Configuration/Campaigns/ChapterReward");
    const auto* first = table[0];
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->guaranteeResources.size(), 2u);
    EXPECT_EQ(first->guaranteeResources[0].value.amount, 12);  // gold per stage
    EXPECT_FLOAT_EQ(first->guaranteeResources[0].a, 60);
    EXPECT_FLOAT_EQ(first->diamondDropDropRate.value.value, 0.1f);
    EXPECT_FLOAT_EQ(first->diamondDropDropRate.a, 0);
    EXPECT_EQ(first->chestKeyWeights.size(), 3u);
    ASSERT_EQ(first->milestoneRewards.size(), 6u);
    EXPECT_EQ(first->milestoneRewards[0].startFromStage, 10);
    EXPECT_EQ(first->milestoneRewards[5].startFromStage, 60);
    EXPECT_EQ(first->milestoneRewards[5].rewards.size(), 3u);
    EXPECT_EQ(first->classXp.value, 4);
    EXPECT_FLOAT_EQ(first->classXp.a, 10);
    EXPECT_TRUE(table.HasRecord(1));
}

TEST(EnergyRefillConfigTest, ShippedPacksHoldTheFreeAndTheAdvertPack) {
    EnergyRefillConfig table;
    ImportShipped(table, "Configuration/EnergyRefillConfig");
    EXPECT_EQ(table[1]->cost, Resource::Free);  // no cost cell
    EXPECT_EQ(table[1]->maxStack, 1);
    EXPECT_TRUE(table[1]->costAmounts.empty());
    EXPECT_EQ(table[2]->cost.type, ResourceType::Ads);
    EXPECT_EQ(table[3]->costAmounts, (std::vector<int32_t>{50, 80, 120, 160}));
    EXPECT_EQ(table.DefaultKey(), 4);
}

TEST(PrivilegeCardConfigTest, ShippedCardsLoad) {
    PrivilegeCardConfig table;
    ImportShipped(table, "Configuration/PrivilegeCard");
    using RetentionLayer::PrivilegeType;
    EXPECT_TRUE(table["card_free_daily"]->isFree);
    EXPECT_EQ(table["card_free_daily"]->privilegeTypes, PrivilegeType::None);
    const auto* adFree = table["priviledge_card_ad_free"];
    ASSERT_NE(adFree, nullptr);
    EXPECT_EQ(adFree->privilegeTypes, PrivilegeType::AdFree | PrivilegeType::X3);
    EXPECT_EQ(adFree->privileges.size(), 2u);
    EXPECT_EQ(adFree->instantRewards[0].amount, 300);
    const auto* monthly = table["priviledge_card_monthly"];
    ASSERT_NE(monthly, nullptr);
    EXPECT_EQ(monthly->duration, 30);
    EXPECT_EQ(monthly->dailyRewards.size(), 2u);
}

TEST(ChapterPackConfigTest, ShippedPacksLoadUnderTheChapterKeys) {
    ChapterPackConfig table;
    ImportShipped(table, "Configuration/ChapterPack");
    const auto* pack = table["pack_chap_000"];
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->chapterId, 0);
    EXPECT_EQ(pack->duration, std::chrono::hours(72));
    ASSERT_EQ(pack->rewards.size(), 3u);
    EXPECT_EQ(pack->rewards[2].id, (Id{0, 0, 1}));  // a chest key, composite id
    EXPECT_EQ(pack->profitValue, "500%");
    EXPECT_EQ(table["pack_chap_001"]->chapterId, 1);
}

TEST(EquipmentChestGachaConfigTest, ShippedChestsAndCachesLoad) {
    EquipmentChestGachaConfig chests;
    ImportShipped(chests, "Configuration/Gacha/EquipmentChestGachaConfig");
    for (int32_t id : {11, 12, 13, 21, 22, 23}) EXPECT_TRUE(chests.HasRecord(id)) << id;
    const auto* legendary = chests[13];
    ASSERT_NE(legendary, nullptr);
    ASSERT_EQ(legendary->pities.size(), 1u);
    EXPECT_EQ(legendary->pities[0].pityTimes, 30);
    EXPECT_EQ(legendary->pities[0].weights.size(), 24u);
    EXPECT_EQ(legendary->pities[0].weights[23].data.id, (Id{604, 3}));
    EXPECT_FLOAT_EQ(legendary->pities[0].weights[23].weight, 0.0417f);
    EXPECT_EQ(legendary->pools[0].data.id, (Id{101, 2}));
    EXPECT_FLOAT_EQ(legendary->pools[0].weight, 2.9167f);
    EXPECT_EQ(legendary->subCost.amount, 450);
    EXPECT_EQ(chests[21]->rateUps.size(), 2u);
    EXPECT_EQ(chests.DefaultKey(), 6);

    EquipmentChestGachaConfig random, selection;
    ImportShipped(random, "Configuration/Caches/RandomCache");
    ImportShipped(selection, "Configuration/Caches/SelectionCache");
    ASSERT_NE(random[0], nullptr);
    EXPECT_TRUE(random[0]->pities.empty());
    EXPECT_EQ(random[0]->mainCost, Resource::Free);
    EXPECT_EQ(random[0]->resourceErrorRange, 10);
    ASSERT_NE(selection[1], nullptr);
    EXPECT_EQ(selection[1]->pools.size(), 6u);
}

TEST(RotatingChestConfigTest, ShippedRotationNamesShippedChests) {
    RotatingChestConfig rotation;
    ImportShipped(rotation, "Configuration/Gacha/LimitedChest/RotatingChest");
    EquipmentChestGachaConfig chests;
    ImportShipped(chests, "Configuration/Gacha/EquipmentChestGachaConfig");
    EXPECT_EQ(rotation.Records().Count(), 3);
    for (const auto& step : rotation.Records().Values()) {
        EXPECT_TRUE(chests.HasRecord(step.chestEquipmentConfigId)) << step.id;
        EXPECT_GT(step.duration.count(), 0) << step.id;
    }
    EXPECT_EQ(rotation[1]->chestEquipmentConfigId, 21);
    EXPECT_EQ(rotation.DefaultKey(), 3);
}

TEST(QuestConfigTest, ShippedQuestsAndTheFifteenDaysLoad) {
    QuestConfig quests;
    ImportShipped(quests, "Configuration/Quests/Quest");
    EXPECT_EQ(quests[1]->logic, "quest_complete_chapter_x");
    EXPECT_EQ(quests[1]->parameters, (std::vector<int32_t>{0}));
    EXPECT_EQ(quests[10]->stackingType, StackingType::Set);
    EXPECT_FLOAT_EQ(quests[13]->goal, 1200);
    EXPECT_TRUE(quests[2]->parameters.empty());

    DaysConfig days;
    ImportShipped(days, "Configuration/Quests/SevenDays/DaysConfig");
    EXPECT_EQ(days.Records().Count(), 15);
    const auto* last = days[15];
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->quests.size(), 3u);
    EXPECT_EQ(last->quests[0].id, 18);
    EXPECT_EQ(last->quests[0].xp, 25);
    ASSERT_EQ(last->quests[2].rewards.size(), 1u);
    EXPECT_EQ(last->quests[2].rewards[0].amount, 25);
    EXPECT_EQ(last->previousIndex, 14);
    EXPECT_EQ(days[1]->previousIndex, 0);
    for (const auto& day : days.Records().Values())
        for (const auto& quest : day.quests) EXPECT_TRUE(quests.HasRecord(quest.id)) << "day " << day.id;

    RewardsConfig track;
    ImportShipped(track, "Configuration/Quests/SevenDays/RewardsConfig");
    EXPECT_EQ(track.Records().Count(), 12);
    EXPECT_EQ(track[12]->xp, 480);
    EXPECT_EQ(track[12]->standardReward.type, ResourceType::Gacha);
    EXPECT_EQ(track[12]->premiumRewards.size(), 2u);
    EXPECT_EQ(track.DefaultKey(), 12);
}

}  // namespace

namespace {

// A table whose cells decline to write still round-trips through its JSON form.
template <class Table>
void ExpectJsonRoundTrip(const std::string& assetPath) {
    Table table;
    ImportShipped(table, assetPath);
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
    EXPECT_EQ(again.Value, text.Value) << assetPath;
}

TEST(OfferTablesTest, JsonExportReadsBack) {
    ExpectJsonRoundTrip<ChapterRewardConfig>("Configuration/Campaigns/ChapterReward");
    ExpectJsonRoundTrip<EquipmentChestGachaConfig>("Configuration/Gacha/EquipmentChestGachaConfig");
    ExpectJsonRoundTrip<DaysConfig>("Configuration/Quests/SevenDays/DaysConfig");
    ExpectJsonRoundTrip<PrivilegeCardConfig>("Configuration/PrivilegeCard");
}

}  // namespace
