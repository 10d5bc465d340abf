/*
 * Builds the surroundings the energy popup tests run in and gives them short helpers to drive and
 * read it. SetUp installs the stand-alone services first, then opens the popup root, then starts
 * the adverts on a simulated SDK and enters the menu. Much of this lives in process-wide installs,
 * so TearDown resets them one by one before the base fixture goes. The helpers that open or tap
 * run enough frames afterwards for the caller to check the result at once.
 */
#include "meta_ui/shop/energy/testing/energy_fixture.h"

#include <algorithm>
#include <chrono>

#include "config/loader/loader.h"
#include "kit/audio/g_audio.h"
#include "meta/adverts/ads_service.h"
#include "meta/economy/inventories_api.h"
#include "meta/links/mails.h"
#include "meta/links/store_links.h"
#include "meta/rewards/resource_operations.h"
#include "meta/testing/meta_testing.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "meta_ui/shop/energy/energy_recharge_operations.h"
#include "meta_ui/shop/popups/watch_ads_confirmation_popup.h"
#include "meta_ui/shop/view/shop_layout_readers.h"
#include "platform/ui/rect_transform.h"

namespace Game::MetaUI::Shop::Testing {
namespace {

// Swallows the click sounds, so taps need no real audio player.
struct NoClickSounds final : Quendar::Audio::ISfxPlayer {
    void PlayAudio(Quendar::Audio::CoreSfxId) override {}
};

using Inventories = RetentionLayer::Economy::Inventories::API;

}  // namespace

void EnergyFixture::SetUp() {
    MainMenuFixture::SetUp();
    Quendar::Audio::GAudio::Initialize(std::make_shared<NoClickSounds>());
    RegisterShopLayoutReaders();
    Frontend::UI::Popup::RegisterAnnouncementsLayoutReaders();
    mails = std::make_shared<RetentionLayer::Mails::RecordingMails>();
    RetentionLayer::Mails::Links::Install(mails);
    // A fatal failure while opening the root ends SetUp here, before the controller pointer below
    // is taken from it.
    ASSERT_NO_FATAL_FAILURE(shipped.OpenShippedRoot(
        {PopupIndex::ObtainReward, PopupIndex::EnergyRecharge, PopupIndex::WatchAdsConfirm}, 1.0 / 60.0));
    popups = shipped.controller;
    sdk = std::make_shared<platform::SimulatedRewardedAdSdk>();
    // The simulated SDK has to be in place before the advert service is installed on the next
    // step.
    platform::IRewardedAdSdk::Install(sdk);
    // The advert service starts a frame later and fills its first advert a second after.
    Ads::AdvertSettings::InstallRewardedAdverts();
    // At 60 frames a second, 70 frames are about 1.17 seconds, just past the frame and the second
    // the service needs.
    Step(70);
    Enter();
}

void EnergyFixture::TearDown() {
    // One last step runs while the services and the popup root still exist.
    Step();
    EnergyRechargeOperations::ResetForTesting();
    Quendar::Ads::API<Quendar::Ads::RewardAds>::Dispose();
    Ads::AdvertSettings::ResetForTesting();
    platform::IRewardedAdSdk::ResetForTesting();
    RetentionLayer::StoreLinks::ResetForTesting();
    RetentionLayer::Economy::GResources::Operations::ResourceOperations::ResetForTesting();
    shipped.CloseShippedRoot();
    RetentionLayer::Mails::Links::ResetForTesting();
    Quendar::Audio::GAudio::ResetForTesting();
    MainMenuFixture::TearDown();
}

void EnergyFixture::InstallRefillRows(const std::string& rows) {
    RetentionLayer::Testing::InstallEnergyRefillTable(rows);
}

void EnergyFixture::SetEnergy(int32_t amount) {
    Inventories::SetResource(Resource(ResourceType::Stamina, Id(0), amount));
}

void EnergyFixture::Pass(int seconds) {
    // Time moves one second per frame instead of in a single jump, so Pass(3) gives the one-second
    // tick three chances to fire. The device clock advances first, so the frame already sees the
    // new time.
    for (int i = 0; i < seconds; ++i) {
        device.Advance(std::chrono::seconds(1));
        platform::FrameLoop::Main().RunFrames(1, 1.0);
    }
}

int32_t EnergyFixture::Owned(ResourceType type, int32_t id) {
    return Inventories::GetResource(type, Id(id));
}

void EnergyFixture::RecordMenu() {
    recordingMenu = std::make_shared<::Game::RecordingMainMenu>();
    ::Game::MainMenu::Install(recordingMenu);
}

void EnergyFixture::OpenPopup() {
    EnergyRechargeOperations::ShowEnergyRechargePopup();
    Step(30);
    ASSERT_EQ(popups->GetTopPopup(), PopupIndex::EnergyRecharge);
}

EnergyRechargePopup* EnergyFixture::Popup() {
    // Starts as null, so a lookup that finds nothing and leaves it alone yields null.
    EnergyRechargePopup* popup = nullptr;
    popups->TryGetPopup(PopupIndex::EnergyRecharge, popup);
    return popup;
}

// Also true for a popup covered by another one, unlike a comparison with the top popup.
bool EnergyFixture::Stacked(PopupIndex index) const {
    const auto s = popups->StackedIndices();
    return std::find(s.begin(), s.end(), index) != s.end();
}

void EnergyFixture::Tap(platform::Component* part) {
    Tap(&part->gameObject());
}

void EnergyFixture::Tap(platform::GameObject* node) {
    // The click lands on the centre of the node's rectangle through the scripted pointer instead
    // of calling a handler, so layout and input are exercised too.
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(node)));
    Step(30);
}

std::vector<std::string> EnergyFixture::Toasts() const {
    std::vector<std::string> out;
    // Every toast recorded so far is checked for the same duration and style, so callers only
    // compare the texts.
    for (const auto& toast : toasts->shown) {
        EXPECT_EQ(toast.Duration, 0.5f);
        EXPECT_EQ(toast.Style, ToastStyle::Box);
        out.push_back(toast.Description);
    }
    return out;
}

std::vector<Resource> EnergyFixture::LastRewards() const {
    auto state =
        std::dynamic_pointer_cast<RetentionLayer::ObtainRewardPopup::State>(popups->GetTopPopupState());
    // An empty list can also mean that the top popup is not the reward popup, since the cast then
    // gives null.
    return state ? state->resources : std::vector<Resource>{};
}

void EnergyFixture::WatchAdvert() {
    ASSERT_EQ(popups->GetTopPopup(), PopupIndex::WatchAdsConfirm);
    WatchAdsConfirmationPopup* confirm = nullptr;
    popups->TryGetPopup(PopupIndex::WatchAdsConfirm, confirm);
    ASSERT_NE(confirm, nullptr);
    Tap(confirm->settings.buttonWatchAds);
    // The tap has already run 30 steps; these 200 more carry the advert through to its reward.
    Step(200);
}

}  // namespace Game::MetaUI::Shop::Testing
