#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/values/resource.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_popup.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_purchase_motion_popup.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::Frontend::UI::Popup {

// The privilege cards' logic: the card records from the table and the feature, opening and
// refreshing the popup, the card button (buy, or claim the day's reward). Keeps nothing.
class PrivilegeCardOperations {
public:
    PrivilegeCardOperations() = delete;

    // One record per table row, in table order.
    static std::vector<PrivilegeCardElementState> GetPrivilegePopupState();
    static void OpenPrivilegeCardPopup();
    // The store purchase when the card can still be bought, else "Out of Stock!".
    static void BuyCard(const std::string& productKey);
    static bool IsProductAvailable(const std::string& productKey);
    static std::string GetProductPrices(const std::string& productKey);
    static bool IsDailyRewardAvailable(const std::string& productKey);
    static void ClaimDailyReward(const std::string& productKey);
    // Marks the claim before anything is awaited, pays each daily reward into the wallet, then
    // shows them merged while the popup is refreshed.
    static platform::Task<> ClaimDailyRewardAsync(std::string productKey, platform::CancellationToken token);
    // Lays the popup's cards out afresh, loading the popup when needed without showing it.
    static platform::Task<> RefreshPrivilegeCardPopupAsync(platform::CancellationToken token);
    // The purchase motion from the monthly card's icon, then the rewards.
    static platform::Task<> ShowResultPurchaseAsync(std::vector<Resource> rewards,
                                                    platform::CancellationToken token);
};

// The motion's start read from a card icon: world position, local Euler degrees each in
// [0, 360), local scale and the rectangle's size.
std::shared_ptr<PrivilegeCardPurchaseMotionPopup::State> MotionStateOf(const platform::RectTransform& icon);

// Fills the card popup's refresh link of the feature, the adverts' card purchase and the campaign
// view's privilege card opener. The app's start-up and tests call it.
void RegisterPrivilegeCardLinks();

}  // namespace Game::Frontend::UI::Popup
