/*
 * Drives the shop counters, top-ups, chapter packs and privilege cards through their static calls,
 * starting at 10:00 on 1 June 2025. A test starts the features it needs, then buys, passes time or
 * restarts, and reads back the getters, the stored text, the mails and the toasts. Pass moves time
 * while the game runs, so midnight tasks and offer timers fire on the way; setting or advancing
 * the device clock and then calling Restart stands for time spent with the game closed. After a
 * Restart a feature must be initialized again before it is read, and it then continues from its
 * stored record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/save_group.h"
#include "meta/energy/stamina_api.h"
#include "meta/testing/offers_fixture.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/campaign_links.h"

namespace Game::RetentionLayer {
namespace {

using Config::ChestType;
using Quendar::Core::DateTime;
using Quendar::Core::Result;
using Quendar::Core::TickSpan;
using namespace std::chrono_literals;

constexpr const char* kPack0 = "pack_chap_000";
constexpr const char* kPack1 = "pack_chap_001";
constexpr const char* kAdFree = "priviledge_card_ad_free";
constexpr const char* kMonthly = "priviledge_card_monthly";

// ---- Shop counters and top-ups ----

class ShopsTest : public Testing::OffersFixture {};

// A default record holds 1 for the gold pack, so its first day reads as already used; the reset on
// a later date sets 0.
TEST_F(ShopsTest, AFreshRecordHasTheGoldPackUsedAndTheLimitsByChestType) {
    Shops::API::Initialize();
    EXPECT_EQ(Shops::API::GetCurrentWatchAdsForTopUpGoldPack(), 1);
    const struct {
        ChestType type;
        int32_t limit;
    } rows[] = {{ChestType::Gold, 3},
                {ChestType::Silver, 3},
                {ChestType::Legendary, 0},
                {ChestType::Limited, 0},
                {ChestType::None, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::EnumName(row.type));
        EXPECT_EQ(Shops::API::GetMaxWatchAds(row.type), row.limit);
        // This getter inserts a missing counter, which is why the stored text checked below holds
        // a zero for a chest that no ad was watched for.
        EXPECT_EQ(Shops::API::GetCurrentWatchAdsWithChestType(row.type), 0);
    }
    // Reading a chest counter adds it and saves; the counters pass the limits.
    EXPECT_NE(Stored("ShopData")->find("\"Legendary\":0"), std::string::npos) << *Stored("ShopData");
    // Four ads against a limit of 3: counting does not check GetMaxWatchAds, so the comparison is
    // left to whoever offers the ad.
    for (int i = 0; i < 4; ++i) Shops::API::WatchAdsWithChestType(ChestType::Gold);
    EXPECT_EQ(Shops::API::GetCurrentWatchAdsWithChestType(ChestType::Gold), 4);
}

TEST_F(ShopsTest, OnlyALaterDateResetsTheCountersAtMidnightAtStartAndNeverBack) {
    Shops::API::Initialize();
    Shops::API::WatchAdsWithChestType(ChestType::Silver);
    // 14 hours to the midnight of the meta clock: the task ends its cycle there.
    Pass(14h);
    EXPECT_EQ(Shops::API::GetCurrentWatchAdsWithChestType(ChestType::Silver), 0);
    // Down from the default 1 to 0, which shows that a reset is not the same as a new default
    // record.
    EXPECT_EQ(Shops::API::GetCurrentWatchAdsForTopUpGoldPack(), 0);
    // The task fired exactly 14 hours after 10:00, so the stored moment is midnight itself, and
    // later starts compare their date with this one.
    EXPECT_EQ(Shops::API::GetLastLoginDateTime(), DateTime::FromUtc(2025, 6, 2));
    Shops::API::WatchAdsWithChestType(ChestType::Silver);
    Shops::API::WatchAdsForTopUpGoldPack();
    Shops::API::RefreshData();  // the same date: nothing
    EXPECT_EQ(Shops::API::GetCurrentWatchAdsWithChestType(ChestType::Silver), 1);
    // The clock set back a day resets nothing at the next start.
    device.Set(DateTime::FromUtc(2025, 6, 1, 9));
    Restart();
    Shops::API::Initialize();
    // The stored date, 2 June, is later than the clock's 1 June, so the counter raised before the
    // restart survives.
    EXPECT_EQ(Shops::API::GetCurrentWatchAdsWithChestType(ChestType::Silver), 1);
    // A start on a later date does.
    device.Set(DateTime::FromUtc(2025, 6, 3, 8));
    Restart();
    Shops::API::Initialize();
    // 3 June is later than the stored 2 June, so the start itself resets both counters without
    // waiting for the midnight task.
    EXPECT_EQ(Shops::API::GetCurrentWatchAdsWithChestType(ChestType::Silver), 0);
    EXPECT_EQ(Shops::API::GetCurrentWatchAdsForTopUpGoldPack(), 0);
}

TEST_F(ShopsTest, TopUpsGrantTheirRowOnceAndIgnoreEveryOtherPurchase) {
    // Granted goods arrive as mail, so the mails start first. Their own "Welcome!" mail takes
    // index 0, which puts the first purchase at index 1.
    Mails::API::Initialize();
    TopUps::API::Initialize();
    // The second call replaces the first subscription; were both alive, the purchase below would
    // post two mails.
    TopUps::API::Initialize();  // once however often
    Buy("top_up_gold_02");
    EXPECT_EQ(MailTitles(), (std::vector<std::string>{"Welcome!", "top_up_gold_02"}));
    EXPECT_EQ(Mails::API::GetAllMails()[1]->resources,
              std::vector<Resource>{Resource::Currency(CurrencyType::Gold, 20000)});
    // The three foreign events: an error, another feature's key, a key the table lacks that
    // merely contains a prefix (an error line, nothing granted, nothing raised).
    IAPs::API::OnPurchase.Invoke(Result<std::string>::Err("#unexpected_error"));
    Buy(kPack0);
    EXPECT_NO_THROW(IAPs::API::OnPurchase.Invoke(Result<std::string>::Ok("old_top_up_diamond_09")));
    // Still the welcome mail and the one top-up: none of the three events added a mail.
    EXPECT_EQ(Mails::API::GetAllMails().size(), 2u);
    // The check finds the prefix anywhere in the key, so passing it does not prove that the
    // purchase table has a row.
    EXPECT_TRUE(TopUps::API::CanClaimResources("x_top_up_gold_9"));
    EXPECT_FALSE(TopUps::API::CanClaimResources(kAdFree));
}

// ---- Chapter packs ----

class ChapterPacksTest : public Testing::OffersFixture {
protected:
    void SetUp() override {
        OffersFixture::SetUp();
        Mails::API::Initialize();
    }
    // Reduces the records to their keys, so one comparison checks both which packs are listed and
    // their order.
    static std::vector<std::string> Keys(const std::vector<Config::ChapterPackRecord>& records) {
        std::vector<std::string> keys;
        for (const auto& r : records) keys.push_back(r.productKey);
        return keys;
    }
    // The live record, dereferenced without a check: call it only after Initialize, and again
    // after each Restart rather than keeping the reference.
    static ChapterPacks::Data& Data() { return *ChapterPacks::API::GetData(); }
};

TEST_F(ChapterPacksTest, AFirstStartUnlocksAndTimesChapterZerosPack) {
    ChapterPacks::API::Initialize();
    EXPECT_TRUE(Data().initChapterOne);
    EXPECT_EQ(Data().packUnlocked, std::vector<std::string>{kPack0});
    // The offer lasts 72 hours: 10:00 on 1 June plus three days is 10:00 on 4 June.
    EXPECT_EQ(Data().packTimers.at(kPack0), DateTime::FromUtc(2025, 6, 4, 10));
    EXPECT_TRUE(ChapterPacks::API::HasPacks());
    EXPECT_EQ(ChapterPacks::API::GetPackLeastRemainingTime(), 72h);
    // The campaign's pack button reads the same through its links, until the packs go.
    ASSERT_TRUE(GameSystem::CampaignLinks::hasChapterPacks &&
                GameSystem::CampaignLinks::packLeastRemainingTime);
    EXPECT_TRUE(GameSystem::CampaignLinks::hasChapterPacks());
    EXPECT_EQ(GameSystem::CampaignLinks::packLeastRemainingTime(), 72h);
    // Pack 1 is not unlocked yet, so it has no offer and reads as zero even though another pack's
    // offer is running.
    EXPECT_EQ(ChapterPacks::API::GetPackRemainingTime(kPack1), TickSpan::zero());
    EXPECT_EQ(Keys(ChapterPacks::API::GetCurrentPacks()), std::vector<std::string>{kPack0});
    // The stack limit of 3 less no purchases.
    EXPECT_EQ(ChapterPacks::API::GetProductRemainingPack(kPack0), 3);
    EXPECT_EQ(campaignRefreshes, 1);
    EXPECT_NE(Stored("ChapterPackData")->find("\"initChapterOne\":true"), std::string::npos);
    // The campaign's next chapter opens its pack through the link.
    ProgressionLinks::Call(ProgressionLinks::unlockChapterPack, 1);
    EXPECT_EQ(Keys(ChapterPacks::API::GetTimerPacks()), (std::vector<std::string>{kPack0, kPack1}));
    ChapterPacks::API::Dispose();
    // Dispose must empty the link as well, or the campaign's button would go on asking a feature
    // that has ended.
    EXPECT_FALSE(GameSystem::CampaignLinks::hasChapterPacks);
}

TEST_F(ChapterPacksTest, ARestartBeforeTheEndCountsDownTheRestAndAfterItClearsWithoutRefreshing) {
    ChapterPacks::API::Initialize();
    device.Advance(70h);
    Restart();
    int popups = 0;
    ChapterPacks::Links::refreshPopup = [&] { ++popups; };
    ChapterPacks::API::Initialize();
    // 72 hours less the 70 that passed while closed: the stored end decides, and a restart does
    // not begin the offer anew.
    EXPECT_EQ(ChapterPacks::API::GetPackRemainingTime(kPack0), 2h);
    // The running timer must be set to the same rest, since it is what ends the offer below.
    EXPECT_EQ(Timer::Instance().GetCurrentTime(kPack0), 2h);
    // Stops one second short, so that the two passes together pin the end to the exact second.
    Pass(2h - 1s);
    EXPECT_TRUE(ChapterPacks::API::HasPacks());
    Pass(1s);
    EXPECT_TRUE(Data().packTimers.empty());
    EXPECT_EQ(Data().packTimersClear, std::vector<std::string>{kPack0});
    EXPECT_EQ(popups, 1);
    // HasPacks turns false although the pack is still for sale, as GetCurrentPacks shows below: it
    // follows the running offers, not the stock.
    EXPECT_FALSE(ChapterPacks::API::HasPacks());
    EXPECT_EQ(ChapterPacks::API::GetPackLeastRemainingTime(), TickSpan::zero());
    // Still listed while it has stock; a later unlock changes nothing.
    ChapterPacks::API::UnlockChapterPack(0);
    EXPECT_EQ(Keys(ChapterPacks::API::GetCurrentPacks()), std::vector<std::string>{kPack0});
    // The key in the cleared list is what keeps a repeated unlock from starting a second offer.
    EXPECT_TRUE(Data().packTimers.empty());

    // A second pack whose end passed while the game was closed moves at start, no screen told.
    ChapterPacks::API::UnlockChapterPack(1);
    device.Advance(73h);
    Restart();
    ChapterPacks::Links::refreshPopup = [&] { ++popups; };
    // Taken before Initialize, so that the equality below covers the start alone.
    const int refreshes = campaignRefreshes;
    ChapterPacks::API::Initialize();
    EXPECT_EQ(Data().packTimersClear, (std::vector<std::string>{kPack0, kPack1}));
    // Still the 1 from the first pack's end, which came while the game ran.
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(campaignRefreshes, refreshes);
}

TEST_F(ChapterPacksTest, TheLastUnitSoldKeepsTheOfferUntilTheSweepAndOneStartUpTwiceGrantsOnce) {
    ChapterPacks::API::Initialize();
    // The second start must replace the purchase subscription, or the first Buy would post its
    // mail twice.
    ChapterPacks::API::Initialize();
    Buy(kPack0);
    ASSERT_EQ(MailTitles(), (std::vector<std::string>{"Welcome!", kPack0}));
    // The pack's three goods share one mail.
    EXPECT_EQ(Mails::API::GetAllMails()[1]->resources.size(), 3u);
    Buy(kPack0);
    Buy(kPack0);
    // Three purchases use up the stack limit of 3. The pack leaves the current list at once, but
    // its timed offer runs on because GetTimerPacks does not look at the stock.
    EXPECT_EQ(ChapterPacks::API::GetProductRemainingPack(kPack0), 0);
    EXPECT_TRUE(ChapterPacks::API::GetCurrentPacks().empty());
    EXPECT_EQ(Keys(ChapterPacks::API::GetTimerPacks()), std::vector<std::string>{kPack0});
    // The sweep takes the packs whose stock is used up, here pack 0, and moves them to the cleared
    // list.
    ChapterPacks::API::RemoveTimerPack();
    EXPECT_TRUE(ChapterPacks::API::GetTimerPacks().empty());
    EXPECT_EQ(Data().packTimersClear, std::vector<std::string>{kPack0});
    // The timer answers the maximum span for a key it no longer counts, where GetPackRemainingTime
    // would answer zero.
    EXPECT_EQ(Timer::Instance().GetCurrentTime(kPack0), TickSpan::max());
    // The clearing list takes duplicates.
    ChapterPacks::API::RemoveTimerPack(kPack0);
    EXPECT_EQ(Data().packTimersClear, (std::vector<std::string>{kPack0, kPack0}));
    // A failed purchase: one line, half a second.
    IAPs::API::OnPurchase.Invoke(Result<std::string>::Err("#declined"));
    ASSERT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(toasts->shown[0].Description, "#declined");
    EXPECT_EQ(toasts->shown[0].Duration, 0.5f);
    EXPECT_EQ(toasts->shown[0].Style, ToastStyle::OneLine);
}

TEST_F(ChapterPacksTest, KeysTheTableLacksAreSkippedAndAPackWithoutAPurchaseRowIsSoldOut) {
    ChapterPacks::Data stored;
    // Marks chapter zero's first unlock as done, so what the start does below comes from the
    // stored lists.
    stored.initChapterOne = true;
    stored.packUnlocked = {"pack_chap_099", kPack0};
    // This end is still 14 hours ahead, so the key is left out for having no table row and not for
    // having run out.
    stored.packTimers.insert_or_assign("pack_chap_099", DateTime::FromUtc(2025, 6, 2));
    ChapterPacks::API::Slot::CreateNew(std::move(stored));
    ChapterPacks::API::Initialize();
    // Pack 0 was stored as unlocked with neither a running nor a cleared offer, and the start
    // gives it one.
    EXPECT_EQ(Keys(ChapterPacks::API::GetTimerPacks()), std::vector<std::string>{kPack0});
    EXPECT_EQ(Keys(ChapterPacks::API::GetCurrentPacks()), std::vector<std::string>{kPack0});
    // Without a purchase row the limit counts as -1, so -1 less 0 purchases is -1, which is no
    // stock.
    EXPECT_EQ(ChapterPacks::API::GetProductRemainingPack("pack_chap_099"), -1);
    // Unlocking a key the table lacks saves nothing.
    const auto before = Stored("ChapterPackData");
    ChapterPacks::API::UnlockChapterPack("pack_chap_777");
    EXPECT_EQ(Stored("ChapterPackData"), before);
}

// ---- Privilege cards ----

class PrivilegeCardsTest : public Testing::OffersFixture {
protected:
    // Stamina is set up before a test initializes the cards, because their start adds the energy
    // bonus to its capacity.
    void SetUp() override {
        OffersFixture::SetUp();
        Mails::API::Initialize();
        Timers::Initialize();
        StaminaAPI::Initialize();
        StaminaAPI::Setup();
    }
    static int32_t Capacity() {
        return static_cast<int32_t>(StaminaAPI::GetStamina(StaminaType::Energy).GetCapacity());
    }
    // Reads the published property rather than computing the answer, so it also shows whether the
    // cards updated it.
    static bool Dot() { return Noti::PrivilegeCards::HasDailyRewardsProperty().Value(); }
};

TEST_F(PrivilegeCardsTest, PrivilegesComeFromOneOwnedCardNeverCombined) {
    PrivilegeCards::API::Initialize();
    EXPECT_TRUE(PrivilegeCards::API::HasPrivilege(PrivilegeType::None));
    EXPECT_FALSE(PrivilegeCards::API::HasPrivilege(PrivilegeType::X3));
    // Raises the account's counters directly with no purchase event, which shows that ownership
    // follows the counter alone.
    ++counts["Account_" + std::string(kAdFree)];
    ++counts["Account_" + std::string(kMonthly)];
    // A combination holds only if a single card carries all its flags. X3 and SkipIdle are each
    // held here, but by different cards, so asking for both at once fails.
    const struct {
        PrivilegeType type;
        bool held;
    } rows[] = {{PrivilegeType::X3, true},
                {PrivilegeType::AdFree, true},
                {PrivilegeType::X3 | PrivilegeType::AdFree, true},
                {PrivilegeType::SkipIdle | PrivilegeType::Max20Energy, true},
                {PrivilegeType::X3 | PrivilegeType::SkipIdle, false},
                {PrivilegeType::X4, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::EnumName(row.type));
        EXPECT_EQ(PrivilegeCards::API::HasPrivilege(row.type), row.held);
    }
    EXPECT_FALSE(PrivilegeCards::API::IsProductAvailable(kAdFree));
}

TEST_F(PrivilegeCardsTest, TheMonthlyCardLastsThroughItsThirtiethDayAndLapsesAtTheNextStart) {
    PrivilegeCards::API::Initialize();
    // 30 without the card; the bonus of 20 makes it 50 as soon as the purchase is handled.
    EXPECT_EQ(Capacity(), 30);
    Buy(kMonthly);
    EXPECT_EQ(Capacity(), 50);
    // Midnight of 1 June plus 30 + 1 days is 2 July; one tick less is the last instant of 1 July.
    EXPECT_EQ(PrivilegeCards::API::GetData()->timerPackAmounts.at(kMonthly),
              DateTime::FromUtc(2025, 7, 2) - TickSpan(1));
    EXPECT_EQ(MailTitles(), (std::vector<std::string>{"Welcome!", kMonthly}));
    // At 23:00 on 1 June, 30 days and almost an hour are left, so 30. At 22:00 on 1 July almost
    // two hours are left, so 0 and still owned. At 10:00 on 2 July the end is ten hours past,
    // which floors to -1.
    const struct {
        DateTime now;
        int32_t days;
        bool owned;
    } rows[] = {{DateTime::FromUtc(2025, 6, 1, 23), 30, true},
                {DateTime::FromUtc(2025, 7, 1, 22), 0, true},
                {DateTime::FromUtc(2025, 7, 2, 10), -1, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.now.ToString());
        device.Set(row.now);
        Restart();
        Timers::Initialize();
        StaminaAPI::Initialize();
        StaminaAPI::Setup();
        PrivilegeCards::API::Initialize();
        EXPECT_EQ(PrivilegeCards::API::GetRemainingDayTimerPack(kMonthly), row.days);
        EXPECT_EQ(PrivilegeCards::API::HasPrivilege(PrivilegeType::Max20Energy), row.owned);
        EXPECT_EQ(PrivilegeCards::API::IsProductAvailable(kMonthly), !row.owned);
        // The lapsed count is cleared before the start adds benefits, so the third start stays at
        // 30.
        EXPECT_EQ(Capacity(), row.owned ? 50 : 30);
        // The end stays stored after the lapse.
        EXPECT_TRUE(PrivilegeCards::API::GetData()->timerPackAmounts.contains(kMonthly));
    }
    // Of the three starts only the one after the end cleared the purchase count.
    EXPECT_EQ(cleared, 1);
    // This card never had an end stored, so its -1 means no end rather than a lapse.
    EXPECT_EQ(PrivilegeCards::API::GetRemainingDayTimerPack(kAdFree), -1);
}

TEST_F(PrivilegeCardsTest, MidnightResetsTheClaimsAndTheDotAndALaterCardWaitsForTheNextRefresh) {
    PrivilegeCards::API::Initialize();
    EXPECT_TRUE(Dot());  // the free card's daily gift
    PrivilegeCards::API::ClaimDailyRewards("card_free_daily");
    EXPECT_FALSE(Dot());
    EXPECT_FALSE(PrivilegeCards::API::CanClaimDailyRewards("card_free_daily"));
    // A key without an entry in today's claims is refused, the same answer as for a card already
    // claimed.
    EXPECT_FALSE(PrivilegeCards::API::CanClaimDailyRewards("no_such_card"));
    // A card added to the table now is not claimable until the next refresh.
    Testing::InstallOfferTables(
        {}, Testing::ShippedTableText("Configuration/PrivilegeCard") + "card_new,true,,,,0~1~1,,0,0\n");
    EXPECT_FALSE(PrivilegeCards::API::CanClaimDailyRewards("card_new"));
    // A start on the same date keeps the claims.
    Restart();
    PrivilegeCards::API::Initialize();
    // The claims are stored and the date has not changed, so the start does not rebuild them.
    EXPECT_FALSE(PrivilegeCards::API::CanClaimDailyRewards("card_free_daily"));
    int popups = 0;
    PrivilegeCards::Links::refreshPopup = [&] { ++popups; };
    Pass(14h);
    EXPECT_TRUE(PrivilegeCards::API::CanClaimDailyRewards("card_free_daily"));
    // The midnight refresh rebuilds the claims from the current table, which gives the added card
    // its entry.
    EXPECT_TRUE(PrivilegeCards::API::CanClaimDailyRewards("card_new"));
    EXPECT_TRUE(Dot());
    EXPECT_EQ(popups, 1);
}

TEST_F(PrivilegeCardsTest, AFailedPurchaseToastsBoxedAndEachOwnerToastsItsOwn) {
    PrivilegeCards::API::Initialize();
    ChapterPacks::API::Initialize();
    IAPs::API::OnPurchase.Invoke(Result<std::string>::Err("#declined"));
    // One failure, two toasts: both features listen to the same event and show errors before
    // looking at any key. The cards subscribed first, so theirs comes first.
    ASSERT_EQ(toasts->shown.size(), 2u);
    EXPECT_EQ(toasts->shown[0].Style, ToastStyle::Box);
    EXPECT_EQ(toasts->shown[0].Duration, 0.5f);
    EXPECT_EQ(toasts->shown[1].Style, ToastStyle::OneLine);
    EXPECT_EQ(MailTitles(), std::vector<std::string>{"Welcome!"});
}

}  // namespace
}  // namespace Game::RetentionLayer
