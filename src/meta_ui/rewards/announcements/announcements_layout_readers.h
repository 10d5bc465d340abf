#pragma once

namespace Game::Frontend::UI::Popup {

// The readers of the announcement popups (obtained rewards, level-up, new feature, daily reward).
void RegisterAnnouncementsLayoutReaders();

// The popups' layouts.
inline constexpr const char* kObtainRewardPopupAddress = "layouts/popups/obtain_reward_popup";
inline constexpr const char* kLevelUpPopupAddress = "layouts/popups/level_up_popup";
inline constexpr const char* kNewFeaturePopupAddress = "layouts/popups/new_feature_popup";
inline constexpr const char* kDailyRewardPopupAddress = "layouts/popups/daily_reward_popup";

}  // namespace Game::Frontend::UI::Popup
