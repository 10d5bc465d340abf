#pragma once

// The privilege cards over the offers' records, the shipped card table and a manual device clock,
// the simulated store behind the purchase facade, the shipped navigation root's real popup
// controller holding the card popup, its purchase motion and the obtained-rewards popup, and taps
// through the input system: what the privilege card tests share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/testing/offers_fixture.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_elements.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_operations.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_popup.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "navigation/popup/popup_controller.h"
#include "platform/prefs/preferences.h"
#include "platform/purchasing/simulated_purchasing_service.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/ui/scripted_pointer.h"

namespace Game::Frontend::UI::Popup::Testing {

class PrivilegeCardsFixture : public RetentionLayer::Testing::OffersFixture {
protected:
    using Index = Navigation::Popup::PopupIndex;
    static constexpr const char* kFree = "card_free_daily";
    static constexpr const char* kAdFree = "priviledge_card_ad_free";
    static constexpr const char* kMonthly = "priviledge_card_monthly";

    void SetUp() override;
    void TearDown() override;

    // The card table from this text instead of the shipped one (before the cards start).
    void UseCardTable(const std::string& csv);
    void StartCards();
    void Step(int frames = 1);
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    // Opens the popup as the campaign view's button does.
    PrivilegeCardPopup* OpenPopup();
    PrivilegeCardPopup* Loaded() const;
    Index Top() const { return controller->GetTopPopup(); }
    void Tap(platform::Component& component);
    void TapNode(platform::GameObject& node);
    std::vector<std::string> ToastTexts() const;
    int32_t Diamonds() const;
    int32_t Gold() const;

    Navigation::Common::Testing::ShippedPopupRoot shipped;
    Navigation::Popup::PopupController* controller = nullptr;
    platform::ScriptedPointer pointer;
    std::shared_ptr<platform::SimulatedPurchasingService> purchases;
    platform::testing::TempFolder prefsFolder;
    std::unique_ptr<platform::Preferences> prefs;
};

}  // namespace Game::Frontend::UI::Popup::Testing
