#pragma once

#include <memory>
#include <string>

#include "core/time/date_time.h"

#include "meta_ui/rewards/campaign/idle_reward_popup.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Preferences;
}

namespace Game::Frontend::UI::Popup {

// The two quick claims of an hour's idle rewards: energy (asked first unless the player silenced
// the question, which lapses on the eighth date) and a rewarded advert.
class QuickClaimService {
public:
    static constexpr const char* TIME_QUICK_CLAIM_LOCAL_SAVE = "time_quick_claim_local_save";
    static constexpr const char* kAdsDescriptionKey = "watch_ads_to_claim_idle_reward";
    static constexpr int kRemindSilenceDates = 8;

    void OnClickQuickClaim(QuickClaimType type);
    // The confirmation's answer: a ticked toggle silences the question from now.
    void QuickClaim(bool isTickRemind);
    static void ClaimWithEnergy();
    void ClaimWithAds();

    // The round-trip ("o") text of a time: seven fraction digits and "Z" ("2025-06-01T15:00:00.0000000Z"),
    // which DateTime::TryParse reads back.
    static std::string RoundTripText(const Quendar::Core::DateTime& time);
    // The player's preferences; tests give their own file.
    static platform::Preferences& Preferences();
#ifndef CLAWRUN_RELEASE
    static void UsePreferencesForTesting(platform::Preferences* preferences) {
        preferences_ = preferences;
    }
#endif

private:
    void ConfirmQuickClaim();
    inline static platform::Preferences* preferences_ = nullptr;
};

// Builds, opens and refreshes the idle reward popup over the idle facade, and claims everything
// banked.
class IdleRewardOperations {
public:
    IdleRewardOperations() = delete;
    // A fresh popup, or the one on top refreshed with the new state.
    static void ShowPopup();
    static std::shared_ptr<IdleRewardPopup::State> GetPopupState();
    // The loaded popup refreshed, shown or not; nothing when it has no view.
    static platform::Task<> RefreshPopupAsync(platform::CancellationToken token);
    static void ClaimIdleRewards();
    static QuickClaimService& quickClaimService();
};

// Fills the campaign view's idle and chapter-clear openers; the app's start-up and tests call it.
void RegisterCampaignRewardLinks();

}  // namespace Game::Frontend::UI::Popup
