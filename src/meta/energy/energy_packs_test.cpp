/*
 * Plays the daily pack limits through purchases and restarts on one store with a clock the test
 * sets. Each restart binds the store again and runs the feature's start, which is where the day is
 * compared and the flags are computed. The further cases change the table during the day,
 * overwrite the data with null and start from a record that cannot be parsed.
 */
#include "meta/energy/energy_packs.h"

#include <gtest/gtest.h>

#include "meta/testing/wallet_fixture.h"

namespace Game::RetentionLayer::Stamina {
namespace {

using Quendar::Core::DateTime;

class EnergyPacksTest : public Testing::WalletFixture {
protected:
    static bool DailyDot() { return Noti::EnergyRecharge::HasDailyPackProperty().Value(); }
    static bool AdsDot() { return Noti::EnergyRecharge::HasAdsPackProperty().Value(); }
    // A new start of the game on the same store.
    void Restart() {
        // Pending saves must reach the store before Bind, or the restart would read an older
        // record.
        queue->Flush();
        Bind();
        Noti::Initialize();
        API::Initialize();
    }
};

TEST_F(EnergyPacksTest, TheDailyLimitsLightTheDotsAndResetOnlyOnALaterUtcDay) {
    API::Initialize();
    EXPECT_EQ(API::FreePackId, 3);
    EXPECT_EQ(API::AdsPackId, 1);
    EXPECT_TRUE(DailyDot());
    EXPECT_TRUE(AdsDot());
    EXPECT_EQ(API::GetData()->lastLoginDateTime, DateTime::FromUtc(2025, 6, 1, 10));
    EXPECT_EQ(API::GetData()->resourcePackAmounts, (std::map<int32_t, int32_t>{{1, 0}, {2, 0}, {3, 0}}));

    ASSERT_TRUE(API::CanBuyPack(3));
    API::BuyPack(3);
    // Pack 3 allows one purchase a day, so the first one puts its dot out. Pack 1 allows more, and
    // its dot stays on after one.
    EXPECT_FALSE(DailyDot());
    EXPECT_FALSE(API::CanBuyPack(3));
    API::BuyPack(1);
    EXPECT_TRUE(AdsDot());
    // Pack 99 has no row, which counts as not for sale.
    EXPECT_FALSE(API::CanBuyPack(99));

    // Later the same day: the counts stay.
    device.Set(DateTime::FromUtc(2025, 6, 1, 23, 59, 59));
    Restart();
    EXPECT_EQ(API::GetUsedPackAmount(3), 1);
    EXPECT_EQ(API::GetUsedPackAmount(1), 1);
    EXPECT_FALSE(DailyDot());

    // After midnight: cleared, and saved only with the next purchase.
    const auto stored = Stored("EnergyRechargeData");
    // Two seconds after the last restart, but on the next date.
    device.Set(DateTime::FromUtc(2025, 6, 2, 0, 0, 1));
    Restart();
    EXPECT_EQ(API::GetUsedPackAmount(3), 0);
    EXPECT_TRUE(DailyDot());
    EXPECT_EQ(Stored("EnergyRechargeData"), stored);
    API::BuyPack(2);
    EXPECT_NE(Stored("EnergyRechargeData"), stored);
}

TEST_F(EnergyPacksTest, APackAddedSinceTheLastResetCountsFromZeroAndTheLastMatchingRowWins) {
    API::Initialize();
    // Rows 1 and 4 carry no cost and rows 2 and 5 the advert cost, so the later of each pair, 4
    // and 5, is picked.
    Testing::InstallEnergyRefillTable("1,10,1\n2,10,3,101~0~1\n3,30,4,0~1~50,50\n4,5,2\n5,5,1,101~0~1\n");
    Restart();
    EXPECT_EQ(API::FreePackId, 4);
    EXPECT_EQ(API::AdsPackId, 5);
    // The day has not changed, so no reset added pack 4 to the counts; the lookup misses and gives
    // 0.
    EXPECT_EQ(API::GetUsedPackAmount(4), 0);
    EXPECT_TRUE(API::CanBuyPack(4));
    API::BuyPack(4);
    API::BuyPack(4);
    EXPECT_EQ(API::GetUsedPackAmount(4), 2);
    // Two purchases reach pack 4's limit of 2.
    EXPECT_FALSE(DailyDot());

    API::OverwriteData(nullptr);
    EXPECT_EQ(API::GetUsedPackAmount(4), 0);
    EXPECT_TRUE(DailyDot());
}

TEST_F(EnergyPacksTest, AnUnreadableRecordIsSetAsideForANewOne) {
    queue->WriteNow("EnergyRechargeData", "{not json");
    Bind();
    API::Initialize();
    EXPECT_EQ(API::GetUsedPackAmount(1), 0);
    EXPECT_TRUE(DailyDot());
    queue->Flush();
    bool kept = false;
    // The key is compared by its prefix alone, as the rest of it is not fixed here; the broken
    // text must be kept unchanged.
    for (const auto& key : store->Keys())
        kept = kept || (key.rfind("EnergyRechargeData.bad.", 0) == 0 &&
                        store->Read(key) == std::optional<std::string>("{not json"));
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace Game::RetentionLayer::Stamina
