// The meta start-up's purchase and advert steps on the simulated store and advert service.
#include <gtest/gtest.h>

#include <memory>

#include "config/loader/loader.h"
#include "meta/adverts/ads_service.h"
#include "meta/purchases/iaps_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/testing/meta_start_fixture.h"
#include "platform/ads/rewarded_ad_sdk.h"
#include "platform/frame_loop.h"
#include "platform/purchasing/simulated_purchasing_service.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/service_port.h"

namespace Game::Api {
namespace {

using AdsApi = Quendar::Ads::API<Quendar::Ads::RewardAds>;

// Adds a simulated store and a simulated advert SDK to the meta fixture, together with the shipped
// purchase and privilege card tables. Both simulations are members as well as installed services,
// so a test can ask them what the start-up did.
class StoreWiringTest : public RetentionLayer::Testing::MetaStartFixture {
protected:
    void SetUp() override {
        MetaStartFixture::SetUp();
        // The base set-up must come first, because its installed table set is the one copied and
        // extended here.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        set->IAPConfig = RetentionLayer::Testing::CsvTable<Config::IAPConfig>(
            RetentionLayer::Testing::ShippedTableText("Configuration/IAPs/IAPConfig"));
        set->PrivilegeCardConfig = RetentionLayer::Testing::CsvTable<Config::PrivilegeCardConfig>(
            RetentionLayer::Testing::ShippedTableText("Configuration/PrivilegeCard"));
        Config::Loader::Install(set);
        platform::IPurchasingService::Install(store);
        platform::IRewardedAdSdk::Install(sdk);
    }
    void TearDown() override {
        // The services are static, so they are removed before the base fixture takes down the
        // rest.
        platform::IPurchasingService::ResetForTesting();
        platform::IRewardedAdSdk::ResetForTesting();
        GameSystem::Port<GameSystem::IAdsService>::ResetForTesting();
        MetaStartFixture::TearDown();
    }
    std::shared_ptr<platform::SimulatedPurchasingService> store =
        std::make_shared<platform::SimulatedPurchasingService>();
    std::shared_ptr<platform::SimulatedRewardedAdSdk> sdk =
        std::make_shared<platform::SimulatedRewardedAdSdk>();
};

TEST_F(StoreWiringTest, TheStartUpStartsTheStoreAndTheAdvertsAndTheQuitDisposesTheAdverts) {
    RuntimeApi::Initialize();
    RunPortAdapters::Install();
    // The store and the adverts finish starting over later frames. Seventy frames of 1/60 second
    // give them about 1.17 seconds of simulated time.
    platform::FrameLoop::Main().RunFrames(70, 1.0 / 60);
    EXPECT_TRUE(store->IsReady());
    ASSERT_NE(AdsApi::Manager(), nullptr);
    EXPECT_TRUE(AdsApi::IsAdAvailable(""));
    EXPECT_NE(dynamic_cast<Ads::AdsServicePort*>(&GameSystem::Port<GameSystem::IAdsService>::Get()), nullptr)
        << "the game's service in place of the stand-in";

    RuntimeApi::Initialize();  // after a sign-in: a new manager replaces the old one
    // The same store object was asked to initialize once by each start-up, which makes 2.
    EXPECT_EQ(store->Initializations(), 2);
    RuntimeApi::Disposable();
    EXPECT_EQ(AdsApi::Manager(), nullptr);
    RuntimeApi::Disposable();  // each start-up registered it once more
}

}  // namespace
}  // namespace Game::Api
