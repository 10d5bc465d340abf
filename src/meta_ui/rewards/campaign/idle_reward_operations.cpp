/*
 * Connects the idle reward popup and the quick claims to the idle rewards API. Each opening or
 * refresh builds a new state through GetPopupState, whose callbacks lead back to ClaimIdleRewards
 * or to the QuickClaimService. A quick claim is first checked, then goes to an advert, to a
 * confirm popup or straight to the energy claim, depending on its type and a stored reminder time.
 * Claims come before the refresh, so that the popup's new state is read from what the claim left
 * behind.
 */
#include "meta_ui/rewards/campaign/idle_reward_operations.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/types/meta_resource_kinds.h"
#include "core/time/date_time.h"
#include "meta/progression/campaigns_api.h"
#include "meta/rewards/idles_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/time/timer.h"
#include "meta_ui/rewards/campaign/chapter_clear_reward_operations.h"
#include "meta_ui/rewards/campaign/confirm_quick_claim_popup.h"
#include "navigation/popup/base_popup.h"
#include "platform/prefs/preferences.h"
#include "platform/tasks/detached.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/campaign_links.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Idles = RetentionLayer::Idles::API;
using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Quendar::Core::DateTime;

void Toast(const std::string& message) {
    ToastNotification::Show(IToastNotification::State(message, 0.5f, ToastStyle::Box));
}

// The amount of the first rate of that kind with main id 0; 0 when there is none.
int32_t RateOf(const std::vector<Resource>& rates, ResourceType type) {
    // The first match wins and nothing is summed: with Currency rates of 10 under main id 5 and 60
    // under main id 0, the result is 60.
    for (const auto& rate : rates)
        if (rate.type == type && rate.id.MainId() == 0) return rate.amount;
    return 0;
}

void ShowMerged(std::vector<Resource> granted) {
    // The lambda is mutable so that it can move the list out, which makes it good for a single
    // run. Callers do not wait for the display.
    platform::StartLoggingFailures([granted = std::move(granted)]() mutable {
        return Operations::ShowMergedRewardsAsync(std::move(granted), nullptr, {});
    });
}

void Refresh() {
    platform::StartLoggingFailures([] { return IdleRewardOperations::RefreshPopupAsync({}); });
}

}  // namespace

// ---- IdleRewardOperations ----

QuickClaimService& IdleRewardOperations::quickClaimService() {
    // Built on first use and kept until the program ends. ConfirmQuickClaim puts this into a popup
    // callback, so the service has to outlive that popup.
    static QuickClaimService service;
    return service;
}

// More than a getter: each call banks the current rewards, so building a state just to look at it
// has an effect too. The callbacks capture nothing and stay valid however long the popup keeps the
// state.
std::shared_ptr<IdleRewardPopup::State> IdleRewardOperations::GetPopupState() {
    auto state = std::make_shared<IdleRewardPopup::State>();
    // The window is read before the banking moves its start.
    state->idleTime = Idles::GetElapsedIdleTime();
    state->maxIdleTime = Idles::GetMaxIdleTime();
    Idles::MaterializeCurrentRewards();
    const auto rates = Idles::TryGetGuaranteeResourcesRate();
    state->moneyRate = RateOf(rates, ResourceType::Currency);
    state->expRate = RateOf(rates, ResourceType::Experience);
    state->chapterId = RetentionLayer::Campaigns::API::GetHighestUnlockedCampaignChapter();
    state->quickClaimEnergyResource = Idles::GetQuickClaimEnergyGoods();
    state->quickClaimAdsLeft = Idles::GetQuickClaimByAdsCount();
    state->onClickClaim = [] { ClaimIdleRewards(); };
    state->onClickQuickClaim = [](QuickClaimType type) { quickClaimService().OnClickQuickClaim(type); };
    return state;
}

void IdleRewardOperations::ShowPopup() {
    auto state = GetPopupState();
    platform::StartLoggingFailures([state = std::move(state)] {
        return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::IdleReward, state, {});
    });
}

platform::Task<> IdleRewardOperations::RefreshPopupAsync(platform::CancellationToken token) {
    auto state = GetPopupState();
    // The state was built before this wait, so its times date from the call and not from the
    // popup's arrival.
    std::shared_ptr<GameSystem::IPopupView> popup =
        co_await Popups::Get().GetPopupAsync(GameSystem::PopupIndex::IdleReward, token);
    // The cast gives null for a missing popup or one of another type; then nothing is refreshed,
    // though the rewards have been banked. The local shared_ptr keeps the view alive during the
    // refresh.
    if (auto* idle = dynamic_cast<Navigation::Popup::BasePopup*>(popup.get()))
        co_await idle->RefreshAsync(std::move(state), token);
}

void IdleRewardOperations::ClaimIdleRewards() {
    if (Idles::GetUnclaimedResources().empty()) {
        Toast("No rewards to claim");
        return;
    }
    auto granted = Idles::ClaimAllResources();
    // The popup is still on top: this refreshes it with the restarted window.
    ShowPopup();
    ShowMerged(std::move(granted));
}

// ---- QuickClaimService ----

std::string QuickClaimService::RoundTripText(const Quendar::Core::DateTime& time) {
    // A time ending in 10:00:00Z becomes 10:00:00.0000000Z: the zeros go in before the last
    // character, so the text must end in a one-letter zone. Text with a fraction stays as it is,
    // and the empty check keeps size() - 1 from wrapping.
    std::string text = time.ToString();
    // A whole second's text has no fraction ("...:00Z"): the round-trip form always has seven digits.
    if (text.find('.') == std::string::npos && !text.empty()) text.insert(text.size() - 1, ".0000000");
    return text;
}

platform::Preferences& QuickClaimService::Preferences() {
    return preferences_ ? *preferences_ : platform::Preferences::Shared();
}

void QuickClaimService::OnClickQuickClaim(QuickClaimType type) {
    // Both kinds pass this check before anything opens or is claimed; a refusal shows its message
    // and ends here. The reminder below concerns energy claims only.
    const auto allowed = Idles::CanQuickClaim(type);
    if (allowed.IsErr()) {
        Toast(allowed.Message.value_or(""));
        return;
    }
    if (type == QuickClaimType::Ads) {
        ClaimWithAds();
        return;
    }
    const DateTime now = RetentionLayer::Timers::Timer::Instance().Now();
    const std::string stored = Preferences().GetString(TIME_QUICK_CLAIM_LOCAL_SAVE, "");
    if (stored.empty()) {
        ConfirmQuickClaim();
        return;
    }
    const std::optional<DateTime> silencedAt = DateTime::TryParse(stored);
    // An unreadable reminder, or one from a clock set back, claims without asking.
    if (!silencedAt) {
        ClaimWithEnergy();
        return;
    }
    // Counts calendar dates, not spans of 24 hours: a tick at 23:50 is one day old at 00:10. A
    // stored time later than now gives a negative count, which is below the limit as well.
    const auto days = (now.Date() - silencedAt->Date()) / std::chrono::days(1);
    if (days < kRemindSilenceDates) {
        ClaimWithEnergy();
        return;
    }
    // The silence has run out, so the old time is dropped before asking. A new one is stored only
    // if the player ticks the toggle and confirms.
    Preferences().SetString(TIME_QUICK_CLAIM_LOCAL_SAVE, "");
    ConfirmQuickClaim();
}

void QuickClaimService::ConfirmQuickClaim() {
    const auto offer = Idles::GetQuickClaimEnergyGoods();
    // The cast drops the minutes and the remainder keeps the hours within a day: 5 h 30 min gives
    // 5.
    const auto hours =
        std::chrono::duration_cast<std::chrono::hours>(Idles::QuickClaimByEnergyTimeSpan).count() % 24;
    // The quantity and the hours are neighbouring integers in the constructor, attempts first;
    // swapping them would still compile.
    auto state = std::make_shared<ConfirmQuickClaimPopup::State>(
        offer.GetFinalCost(), offer.quantity, static_cast<int32_t>(hours),
        [this](bool isTickRemind) { QuickClaim(isTickRemind); });
    platform::StartLoggingFailures([state = std::move(state)] {
        return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::ConfirmQuickClaim, state, {});
    });
}

void QuickClaimService::QuickClaim(bool isTickRemind) {
    // The time comes from the same timer that OnClickQuickClaim later subtracts it from. Without a
    // tick the stored value is left alone.
    if (isTickRemind)
        Preferences().SetString(TIME_QUICK_CLAIM_LOCAL_SAVE,
                                RoundTripText(RetentionLayer::Timers::Timer::Instance().Now()));
    ClaimWithEnergy();
}

void QuickClaimService::ClaimWithEnergy() {
    // Claim first, as Refresh reads the idle state anew. Refresh and the reward display are both
    // started without waiting for either to finish.
    auto granted = Idles::QuickClaimResourcesByEnergy();
    Refresh();
    ShowMerged(std::move(granted));
}

void QuickClaimService::ClaimWithAds() {
    // The advert service calls back only after a rewarded advert was watched to its end.
    GameSystem::Port<GameSystem::IAdsService>::Get().Show(kAdsDescriptionKey, [] {
        // The claim sits inside the callback, so unless the service calls back nothing is granted
        // or refreshed.
        auto granted = Idles::QuickClaimResourcesByAds();
        Refresh();
        ShowMerged(std::move(granted));
    });
}

// Fills two shared function slots through which other code can open these popups. The lambdas
// capture nothing, and a second call just assigns the same behaviour again.
void RegisterCampaignRewardLinks() {
    GameSystem::CampaignLinks::showIdleRewardPopup = [] { IdleRewardOperations::ShowPopup(); };
    GameSystem::CampaignLinks::showChapterRewardPopup = [] {
        ChapterClearRewardOperations::ShowChapterRewardPopup();
    };
}

}  // namespace Game::Frontend::UI::Popup
