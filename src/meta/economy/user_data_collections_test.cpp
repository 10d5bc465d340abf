/*
 * Runs the counters against the wallet fixture's record store: reading and adding, what a reset
 * leaves after a restart, the key texts built by the counting operations, and overwriting with
 * null. The tests look at the record in memory through GetData and at its saved text through
 * Stored, since the two can differ until a save is flushed.
 */
#include "meta/economy/user_data_collections.h"

#include <gtest/gtest.h>

#include <limits>

#include "meta/economy/counters.h"
#include "meta/testing/wallet_fixture.h"

namespace Game::RetentionLayer::UserDataCollections {
namespace {

namespace Ops = GameSystem::Operations::UserDataCollections;

class CountersTest : public Testing::WalletFixture {};

TEST_F(CountersTest, CountersReadZeroUntilCountedAndTakeAnySign) {
    Start();
    EXPECT_EQ(API::GetCounter("never"), 0);
    int32_t value = 99;
    EXPECT_FALSE(API::TryGetCounter("never", value));
    EXPECT_TRUE(API::GetData()->counters.empty());
    API::IncreaseCounter("k", 3);
    // 3 - 5 gives -2, so a counter may go below zero; the DEBUG_Count of 2 further down brings it
    // back to 0.
    API::IncreaseCounter("k", -5);
    EXPECT_TRUE(API::TryGetCounter("k", value));
    EXPECT_EQ(value, -2);
    EXPECT_EQ(API::DEBUG_Count("k", 2), 0);
    API::IncreaseCounter("big", std::numeric_limits<int32_t>::max());
    API::IncreaseCounter("big", 1);
    EXPECT_EQ(API::GetCounter("big"), std::numeric_limits<int32_t>::max());
}

TEST_F(CountersTest, ResetCounterIsNotSaved) {
    Start();
    API::IncreaseCounter("complete-campaign-chapter_3", 4);
    queue->Flush();  // the count is written
    EXPECT_EQ(API::ResetCounter("complete-campaign-chapter_3"), 0);
    EXPECT_EQ(API::ResetCounter("missing"), 0);
    // ResetCounter looks the key up with find, so asking for a missing one does not insert it.
    EXPECT_FALSE(API::GetData()->counters.contains("missing"));
    // The reset asked for no save, so the stored record still holds 4 and the restart reads that
    // back.
    queue->Flush();
    Bind();  // a restart before any other change
    API::Initialize();
    EXPECT_EQ(API::GetCounter("complete-campaign-chapter_3"), 4);
}

TEST_F(CountersTest, TheCounterKeys) {
    Start();
    Ops::ChestOpened::CountEquipmentChestOpened(2);
    Ops::CompleteCampaignChapter::Count(3, 1);
    Ops::PurchaseShop::Daily::Count(5);
    // The 99 is the resource's own amount and is not counted; the second argument, 5, is what the
    // counter takes.
    Ops::ResourcesSpent::CountSpendResource(Resource::Stamina(StaminaType::Energy, 99), 5);
    Ops::TalentsUnlocked::Count(TalentType::Perk, 1);
    EXPECT_EQ(API::GetData()->counters, (std::map<std::string, int32_t>{{"equipment_chest_opened", 2},
                                                                        {"complete-campaign-chapter_3", 1},
                                                                        {"purchase-daily-shop", 5},
                                                                        {"resource_spent_Stamina_0", 5},
                                                                        {"talent-unlocked_Perk", 1}}));
    EXPECT_EQ(Ops::ChestOpened::GetEquipmentChestOpenedCount(), 2);
    EXPECT_EQ(Ops::CompleteCampaignChapter::GetCount(3), 1);
    EXPECT_EQ(Ops::PurchaseShop::Daily::GetCount(), 5);
    EXPECT_EQ(Ops::TalentsUnlocked::Get(TalentType::Perk), 1);
    EXPECT_EQ(Ops::TalentsUnlocked::GetKey(TalentType::Core), "talent-unlocked_Core");
    // A resource with a composite id puts the whole id into the key, its parts joined by "~".
    EXPECT_EQ(Ops::ResourcesSpent::GetSpendResourceKey(
                  Resource::EquipmentStandardChest(StandardChestsType::Golden, 1)),
              "resource_spent_Gacha_0~0~1");
}

TEST_F(CountersTest, OverwriteDataWithNullLeavesSavedDefaults) {
    Start();
    API::IncreaseCounter("k", 1);
    API::OverwriteData(nullptr);
    EXPECT_TRUE(API::GetData()->counters.empty());
    EXPECT_EQ(API::GetData()->Version, 1);
    // The stored text has lost "k" too, so the defaults replaced the record in the store and not
    // just in memory.
    EXPECT_EQ(Stored("UserDataCollections"), std::optional<std::string>(R"({"Version":1,"counters":{}})"));
}

}  // namespace
}  // namespace Game::RetentionLayer::UserDataCollections
