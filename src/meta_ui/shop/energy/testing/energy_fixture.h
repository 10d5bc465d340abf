#pragma once

// The main menu's meta start-up with the shipped refill table, the navigation root's real popup
// controller on the energy recharge, watch-advert and obtained-rewards popups, the simulated
// advert service started, a recording mailbox and a recording main-menu port over the real
// chrome: what the energy recharge's tests share.
#include <memory>
#include <string>
#include <vector>

#include "meta_ui/home/main_menu/testing/main_menu_fixture.h"
#include "meta_ui/shop/energy/energy_recharge_popup.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "platform/ads/rewarded_ad_sdk.h"
#include "run/mode/ports/main_menu.h"

namespace Game::RetentionLayer::Mails {
class RecordingMails;
}

namespace Game::MetaUI::Shop::Testing {

class EnergyFixture : public Home::Testing::MainMenuFixture {
protected:
    using PopupIndex = Navigation::Popup::PopupIndex;

    void SetUp() override;
    void TearDown() override;

    // The refill table from these rows (the header is added).
    static void InstallRefillRows(const std::string& rows);
    static void SetEnergy(int32_t amount);
    // Seconds on the device and on the meta clock's one-second tick alike.
    void Pass(int seconds);
    static int32_t Owned(ResourceType type, int32_t id);
    static int32_t Diamonds() { return Owned(ResourceType::Currency, 1); }
    static int32_t Energy() { return Owned(ResourceType::Stamina, 0); }
    // The header's refreshes go to the recording port from here on.
    void RecordMenu();

    // Shown through the operations' opener, its motion run to its end.
    void OpenPopup();
    EnergyRechargePopup* Popup();
    bool Stacked(PopupIndex index) const;
    void Tap(platform::Component* part);
    void Tap(platform::GameObject* node);
    std::vector<std::string> Toasts() const;
    // The resources the obtained-rewards popup was last shown with.
    std::vector<Resource> LastRewards() const;
    // The watch-advert confirmation's watch button, then the simulated advert to its end.
    void WatchAdvert();

    Navigation::Common::Testing::ShippedPopupRoot shipped;
    Navigation::Popup::PopupController* popups = nullptr;
    std::shared_ptr<platform::SimulatedRewardedAdSdk> sdk;
    std::shared_ptr<RetentionLayer::Mails::RecordingMails> mails;
    std::shared_ptr<::Game::RecordingMainMenu> recordingMenu;
};

}  // namespace Game::MetaUI::Shop::Testing
