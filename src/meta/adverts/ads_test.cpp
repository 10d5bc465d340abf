/*
 * Plays the watch-advert flow from start-up to reward, mostly on the fixture's simulated advert
 * service, and on a scripted SDK where the timing of load retries matters. A typical test installs
 * the manager, lets the first advert fill, calls Show, then presses a popup button by calling the
 * handler in the popup's last state. Time moves only when a test runs seconds or frames, so checks
 * just before and just after a deadline are exact. Rewards, toasts, open popups and load counts
 * are the evidence.
 */
#include "meta/adverts/ads_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/testing/store_fixture.h"
#include "platform/console.h"

namespace Game::Ads {
namespace {

using GameSystem::PopupIndex;
using platform::AdErrorCode;
using platform::ConsoleLevel;
using platform::SimulatedAdOutcome;
using Quendar::Ads::RewardAds;
using AdsApi = Quendar::Ads::API<RewardAds>;
using AdsManager = Quendar::Ads::Manager<RewardAds>;

// An advert SDK that answers only when a test tells it to.
class ScriptedSdk final : public platform::IRewardedAdSdk {
public:
    // Counts load requests, whatever their result; the retry tests compare it before and after a
    // wait.
    int32_t loads = 0;
    bool ready = false;
    void Initialize(const std::string&) override {}
    void LoadRewardedAd(const std::string&) override { ++loads; }
    bool IsRewardedAdReady(const std::string&) const override { return ready; }
    void ShowRewardedAd(const std::string&, const std::string&, const std::string&) override {}
    // Reports a successful start, on which the manager asks for its first advert.
    void Started() { OnSdkInitialized.Invoke({true}); }
    void LoadFails() { OnAdLoadFailed.Invoke("unit", {AdErrorCode::NoFill, ""}); }
    void Loads() { OnAdLoaded.Invoke("unit", {}); }
};

class AdsTest : public RetentionLayer::Testing::StoreFixture {
protected:
    // The start-up's step, then the simulated advert service's start and first fill.
    void StartAdverts() {
        AdvertSettings::InstallRewardedAdverts();
        // Covers the simulated fill, so a watch click straight afterwards finds an advert loaded.
        Seconds(1.1);
    }
    std::shared_ptr<WatchAdsConfirmationPopup::State> Confirmation() const {
        return popups->LastState<WatchAdsConfirmationPopup::State>(PopupIndex::WatchAdsConfirm);
    }
    bool ConfirmationOpen() const { return popups->GetTopPopup() == PopupIndex::WatchAdsConfirm; }
};

// The wait doubles from 2 s to 64 s and then stays there; a successful load puts it back to 2 s.
TEST_F(AdsTest, FailedLoadsWaitTwiceAsLongEachTimeUpToAMinuteAndALoadStartsOver) {
    auto scripted = std::make_shared<ScriptedSdk>();
    platform::IRewardedAdSdk::Install(scripted);
    AdvertSettings::InstallRewardedAdverts();
    scripted->Started();
    ASSERT_EQ(scripted->loads, 1);
    // The retry delay is not on the facade, so the test casts to the concrete manager.
    auto& ads = dynamic_cast<AdsManager*>(AdsApi::Manager())->Ads();
    std::vector<double> waits;
    // Seven failures are needed to see 64 twice, which shows the cap and not just the doubling.
    for (int i = 0; i < 7; ++i) {
        scripted->LoadFails();
        waits.push_back(ads.PendingRetryDelay());
        const int32_t before = scripted->loads;
        // Stops 0.1 s short of the retry, then goes 0.1 s past it: for a wait of 2 s the checks
        // fall at 1.9 s and 2.1 s.
        Seconds(waits.back() - 0.1);
        EXPECT_EQ(scripted->loads, before) << "not before its time";
        Seconds(0.2);
        EXPECT_EQ(scripted->loads, before + 1) << "one retry after " << waits.back() << " s";
        // After the waits 2, 4 and 8, a load in the middle of the run must start the count over.
        if (i == 2) {
            scripted->Loads();
            scripted->LoadFails();
            EXPECT_EQ(ads.PendingRetryDelay(), 2) << "a load resets the wait";
            Seconds(2.1);
            scripted->Loads();
            // Another load has reset the wait, so three failures of 2, 4 and 8 s bring it back to
            // where the outer loop left off, and its next wait is 16.
            for (int j = 0; j < 3; ++j) {
                scripted->LoadFails();
                Seconds(ads.PendingRetryDelay() + 0.1);
            }
        }
    }
    EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));

    // A newer failure replaces the pending retry: one load, after the newer wait.
    scripted->LoadFails();
    scripted->LoadFails();
    const int32_t before = scripted->loads;
    // Both failures ask for 64 s, so if the older retry had survived, the count would be two
    // higher.
    Seconds(64.2);
    EXPECT_EQ(scripted->loads, before + 1);
    // The application's quit ends the pending retry.
    scripted->LoadFails();
    platform::FrameLoop::Main().RunQuitPath();
    // Longer than the 64 s cap, so a retry still pending would have fired by now.
    Seconds(65);
    EXPECT_EQ(scripted->loads, before + 1);
}

TEST_F(AdsTest, ADisposedManagerEndsItsPendingRetry) {
    auto scripted = std::make_shared<ScriptedSdk>();
    platform::IRewardedAdSdk::Install(scripted);
    AdvertSettings::InstallRewardedAdverts();
    scripted->Started();
    const int32_t before = scripted->loads;
    // Disposed, the pending retry ends too.
    scripted->LoadFails();
    AdsApi::Dispose();
    // The first failure waits only 2 s, so this is ample time for a retry that outlived its
    // manager to show up.
    Seconds(65);
    EXPECT_EQ(scripted->loads, before);
}

TEST_F(AdsTest, AnAdvertFreePlayerGetsTheRewardWithoutThePopup) {
    cards->owned = RetentionLayer::PrivilegeType::AdFree;
    StartAdverts();
    int rewards = 0;
    // The service is a temporary, which is enough here because the reward is paid inside Show
    // itself.
    Service::Create("watch_ads_to_gain_energy")->Show([&] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(popups->shown.empty());
}

// The confirmation popup's outcomes on the simulated advert service at 1/60 s frames.
TEST_F(AdsTest, TheConfirmationGrantsOnTheRewardAndSaysWhyOtherwise) {
    // One outcome of the advert service and what the player should get from it; fields a case
    // leaves out expect no reward, no toast and a closed popup.
    struct Case {
        const char* name;
        SimulatedAdOutcome outcome;
        bool offline = false;
        int rewards = 0;
        std::vector<std::string> toasts;
        // The popup closes on a reward or a failed display, but stays when the player closes the
        // advert early or none was loaded, because those paths do not hide it.
        bool leftOpen = false;
    };
    // NoFill at display becomes the NoAds toast, and both network codes become
    // NoInternetConnection. Code 500 maps to no known reason, so the popup closes without a toast.
    const Case cases[] = {
        {"rewarded", SimulatedAdOutcome::Reward(), false, 1, {}},
        {"closed early", SimulatedAdOutcome::Closed(), false, 0, {}, true},
        {"no fill",
         SimulatedAdOutcome::DisplayFailed(AdErrorCode::NoFill),
         false,
         0,
         {"Failed to watch ad, NoAds"}},
        {"no network",
         SimulatedAdOutcome::DisplayFailed(AdErrorCode::NoNetwork),
         false,
         0,
         {"Failed to watch ad, NoInternetConnection"}},
        {"time-out",
         SimulatedAdOutcome::DisplayFailed(AdErrorCode::NetworkTimeout),
         false,
         0,
         {"Failed to watch ad, NoInternetConnection"}},
        {"another code", SimulatedAdOutcome::DisplayFailed(static_cast<AdErrorCode>(500)), false, 0, {}},
        {"offline", SimulatedAdOutcome::Reward(), true, 0, {"Failed to watch ad, NoInternetConnection"}},
        {"no advert loaded",
         SimulatedAdOutcome::LoadFails(AdErrorCode::NoFill),
         false,
         0,
         {"Ad unavailable."},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh fixture; the calls stay paired, as the framework runs SetUp
        // before the test body and TearDown after it.
        TearDown();
        SetUp();
        // Set before the adverts start, because the load-failure case has to hit the first fill.
        sdk->outcome = c.outcome;
        if (c.offline) RetentionLayer::StoreLinks::isConnectedToInternet = [] { return false; };
        StartAdverts();
        int rewards = 0;
        auto service = Service::Create("watch_ads_to_gain_energy");
        service->Show([&] { ++rewards; });
        ASSERT_TRUE(ConfirmationOpen());
        const auto state = Confirmation();
        EXPECT_EQ(state->keyDescription, "watch_ads_to_gain_energy");
        // The price without a purchase API start-up in this test; the buy test, which initialises
        // it, expects "6.99 USD".
        EXPECT_EQ(state->productPrice, "$6.99");
        EXPECT_TRUE(state->isProductAvailable);
        state->onClickWatchAds();
        // With the 0.2 s below this makes 3.1 s, so the reward has to fall around the 3 s end of
        // the advert.
        Seconds(2.9);
        EXPECT_EQ(rewards, 0) << "the advert plays 3 s";
        Seconds(0.2);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(Toasts(), c.toasts);
        EXPECT_EQ(ConfirmationOpen(), c.leftOpen);
    }
}

TEST_F(AdsTest, ASecondShowReplacesTheRewardAndTheNextAdvertIsLoadedAfterTheHiddenOne) {
    StartAdverts();
    auto service = Service::Create("watch_ads_to_gain_gold_pack");
    std::vector<std::string> granted;
    service->Show([&] { granted.push_back("first"); });
    service->Show([&] { granted.push_back("second"); });
    Confirmation()->onClickWatchAds();
    Seconds(3.1);
    EXPECT_EQ(granted, std::vector<std::string>{"second"});
    // The first fill and the one requested once the advert was hidden.
    EXPECT_EQ(sdk->Loads(), 2);
    Seconds(1.1);
    EXPECT_TRUE(AdsApi::IsAdAvailable(""));
}

TEST_F(AdsTest, TwoStartUpsGrantOncePerAdvert) {
    StartAdverts();
    // An old manager still listening to the SDK would grant or load a second time for one advert.
    AdvertSettings::InstallRewardedAdverts();  // a sign-in runs the start-up again without disposing
    Seconds(1.1);
    int rewards = 0;
    auto service = Service::Create("watch_ads_to_claim_idle_reward");
    service->Show([&] { ++rewards; });
    Confirmation()->onClickWatchAds();
    Seconds(3.1);
    EXPECT_EQ(rewards, 1);
    service->Show([&] { ++rewards; });
    // Gives the replacement advert time to fill before the second click.
    Seconds(1.1);
    Confirmation()->onClickWatchAds();
    Seconds(3.1);
    EXPECT_EQ(rewards, 2);
    // Two hidden adverts account for two loads, which leaves one for both start-ups together.
    EXPECT_EQ(sdk->Loads(), 3) << "each hidden advert loads the next once";
}

TEST_F(AdsTest, TheFacadeAndTheManagerRefuseWhatTheyCannotDo) {
    // Runs before any manager is installed. The inner catch checks that the message names the
    // facade, then rethrows so the outer macro still sees the exception.
    EXPECT_THROW(
        {
            try {
                (void)AdsApi::IsAdAvailable("");
            } catch (const platform::Exception& e) {
                EXPECT_NE(std::string(e.what()).find("Ads.API<RewardAds>"), std::string::npos) << e.what();
                throw;
            }
        },
        platform::Exception);
    StartAdverts();
    platform::ConsoleCapture console;
    EXPECT_FALSE(AdsApi::ShowAd("x", ""));
    EXPECT_TRUE(console.Contains(ConsoleLevel::Error, "There no ad provider for x"));

    auto provider = std::make_shared<Quendar::Ads::DefaultProvider>();
    int shown = 0;
    provider->onAdDisplayedEvent = [&] { ++shown; };
    AdsApi::AddProvider(provider, "energy");
    // A key takes one provider; adding a second throws and leaves the first in place, as the next
    // show proves.
    EXPECT_THROW(AdsApi::AddProvider(provider, "energy"), platform::Exception);
    EXPECT_TRUE(AdsApi::ShowAd("energy", ""));
    // The displayed event needs a frame to arrive after ShowAd has returned.
    Frames(1);
    EXPECT_EQ(shown, 1);
    AdsApi::RemoveProvider("energy");
    EXPECT_FALSE(AdsApi::ShowAd("energy", ""));
}

TEST_F(AdsTest, AMalformedAdUnitIdLeavesEveryAdvertUnavailable) {
    // Has capitals and hyphens and only 15 characters. It must be set before the start-up, which
    // reads the id.
    AdvertSettings::SetAdUnitId("NOT-HEX-0123456");
    platform::ConsoleCapture console;
    StartAdverts();
    EXPECT_TRUE(console.Contains(ConsoleLevel::Error, "init ads failed"));
    auto service = Service::Create("watch_ads_to_gain_equipment");
    service->Show([] {});
    // The failed start throws nothing: the popup still opens, and the click answers with the toast
    // at once, with no time run.
    Confirmation()->onClickWatchAds();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Ad unavailable."});
}

TEST_F(AdsTest, TheAdvertFreeCardMustBeInBothTables) {
    // Changes a copy of the current tables, leaving out the advert-free row from the privilege
    // cards only, so the error must name that table.
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    set->PrivilegeCardConfig = RetentionLayer::Testing::CsvTable<Config::PrivilegeCardConfig>(
        "productKey,isFree,goldPrivileges,privileges,instantRewards,dailyRewards,privilegeTypes,duration,"
        "cardVisualId\n"
        "card_free_daily,true,,,,0~1~10,,0,0\n");
    Config::Loader::Install(set);
    // Caught by hand, since both the kind and the exact text are checked; reaching the next
    // statement means nothing was thrown.
    try {
        (void)Service::Create("watch_ads_to_gain_energy");
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::InvalidOperation);
        EXPECT_EQ(std::string(e.what()), "Configuration/PrivilegeCard has no record priviledge_card_ad_free");
    }
}

TEST_F(AdsTest, TheBuyButtonBuysTheCardWhileItCanBeBought) {
    RetentionLayer::IAPs::API::Initialize();
    StartAdverts();
    auto service = Service::Create("watch_ads_to_gain_energy");
    service->Show([] {});
    EXPECT_EQ(Confirmation()->productPrice, "6.99 USD");
    Confirmation()->onClickBuyCard();
    Frames(2);
    // Stops the test if no mail came, as the next line reads the first one.
    ASSERT_EQ(mails->Mails().size(), 1u);
    EXPECT_EQ(mails->Mails()[0].description, "com.quendar.clawrun.priviledge_card_ad_free\nsim-1");
    // Changed while the popup is open: its state still says available, so the toast proves that
    // the click asks again.
    RetentionLayer::StoreLinks::isProductAvailable = [](const std::string&) { return false; };
    Confirmation()->onClickBuyCard();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Out of Stock!"});
}

// The day loop's advert port on the game's service: one service per key, the popup, the watch,
// the reward 3 s later.
TEST_F(AdsTest, TheDayLoopsAdvertPortShowsTheConfirmationAndRewardsAfterTheAdvert) {
    StartAdverts();
    // The port owns the service and the handlers hold it only weakly, so the port has to live
    // until the reward is paid.
    AdsServicePort port;
    int rerolls = 0;
    port.Show("watch_ads_to_run_reward_stage_event_state_reroll", [&] { ++rerolls; });
    ASSERT_TRUE(ConfirmationOpen());
    Confirmation()->onClickWatchAds();
    Seconds(2.9);
    EXPECT_EQ(rerolls, 0);
    Seconds(0.2);
    EXPECT_EQ(rerolls, 1);
    EXPECT_FALSE(ConfirmationOpen());
}

}  // namespace
}  // namespace Game::Ads
