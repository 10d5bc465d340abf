/*
 * Drives the simulated advert SDK on the frame loop at 60 frames a second and writes the events it
 * hears into one list of words. Comparing that list checks both which events came and their order,
 * and stepping to just before and just after a delay checks its length.
 */
#include "platform/ads/rewarded_ad_sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frame_loop.h"

namespace platform {
namespace {

class SimulatedAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        subscriptions.push_back(sdk.OnSdkInitialized.Subscribe([this](AdSdkConfiguration c) {
            heard.push_back(c.isSuccessfullyInitialized ? "started" : "failed");
        }));
        subscriptions.push_back(
            sdk.OnAdLoaded.Subscribe([this](std::string, AdInfo) { heard.push_back("loaded"); }));
        subscriptions.push_back(sdk.OnAdLoadFailed.Subscribe(
            [this](std::string, AdErrorInfo e) { heard.push_back("load failed " + EnumName(e.code)); }));
        subscriptions.push_back(
            sdk.OnAdDisplayed.Subscribe([this](std::string, AdInfo) { heard.push_back("displayed"); }));
        subscriptions.push_back(sdk.OnAdDisplayFailed.Subscribe([this](std::string, AdErrorInfo e, AdInfo) {
            heard.push_back("display failed " + EnumName(e.code));
        }));
        subscriptions.push_back(sdk.OnAdReceivedReward.Subscribe(
            [this](std::string, AdReward, AdInfo) { heard.push_back("reward"); }));
        subscriptions.push_back(
            sdk.OnAdHidden.Subscribe([this](std::string, AdInfo) { heard.push_back("hidden"); }));
    }
    void TearDown() override {
        subscriptions.clear();
        FrameLoop::ResetForTesting();
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting down: 0.9 s gives 54.5 and so 54
    // frames, and 1/60 s gives 1.5 and so 1.
    static void Seconds(double s) { FrameLoop::Main().RunFrames(static_cast<int>(s * 60 + 0.5), 1.0 / 60); }

    SimulatedRewardedAdSdk sdk;
    std::vector<std::string> heard;
    std::vector<Subscription> subscriptions;
    const std::string unit = "0123456789abcdef";
};

TEST_F(SimulatedAdsTest, StartsForAWellFormedUnitLoadsInASecondAndPlaysThreeSeconds) {
    sdk.Initialize(unit);
    // Nothing may be heard inside the call; the start is reported a frame later.
    EXPECT_TRUE(heard.empty());
    Seconds(1.0 / 60);
    sdk.LoadRewardedAd(unit);
    // 0.9 s, then 1.1 s in all, lie either side of the one-second load; 2.9 s and 3.1 s do the
    // same for the show below.
    Seconds(0.9);
    EXPECT_FALSE(sdk.IsRewardedAdReady(unit));
    Seconds(0.2);
    EXPECT_TRUE(sdk.IsRewardedAdReady(unit));
    sdk.ShowRewardedAd(unit, "", "");
    Seconds(2.9);
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "loaded", "displayed"}));
    Seconds(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "loaded", "displayed", "reward", "hidden"}));
    EXPECT_FALSE(sdk.IsRewardedAdReady(unit)) << "one advert at a time";
}

TEST_F(SimulatedAdsTest, AMalformedUnitFailsToStart) {
    // In turn: capital letters, 15 characters, a letter past f, and no characters.
    for (const char* id : {"0123456789ABCDEF", "0123456789abcde", "0123456789abcdeg", ""}) {
        EXPECT_FALSE(SimulatedRewardedAdSdk::IsValidAdUnitId(id)) << id;
    }
    sdk.Initialize("not-an-id");
    Seconds(0.1);
    EXPECT_EQ(heard, std::vector<std::string>{"failed"});
}

TEST_F(SimulatedAdsTest, OutcomesAsTold) {
    sdk.Initialize(unit);
    Seconds(0.1);
    sdk.outcome = SimulatedAdOutcome::LoadFails(AdErrorCode::NoNetwork);
    sdk.LoadRewardedAd(unit);
    Seconds(1.1);
    sdk.outcome = SimulatedAdOutcome::DisplayFailed(AdErrorCode::NoFill);
    // DisplayFailed leaves the load alone, so this one fills and only the show fails. That spends
    // the advert, which is why the Closed case loads again.
    sdk.LoadRewardedAd(unit);
    Seconds(1.1);
    sdk.ShowRewardedAd(unit, "", "");
    Seconds(0.1);
    sdk.outcome = SimulatedAdOutcome::Closed();
    sdk.LoadRewardedAd(unit);
    Seconds(1.1);
    sdk.ShowRewardedAd(unit, "", "");
    Seconds(3.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "load failed NoNetwork", "loaded",
                                               "display failed NoFill", "loaded", "displayed", "hidden"}));
}

}  // namespace
}  // namespace platform
