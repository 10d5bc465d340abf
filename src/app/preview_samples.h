#pragma once

#include <functional>
#include <map>
#include <memory>

#include "navigation/popup/popup_index.h"
#include "navigation/view/view_index.h"
#include "platform/tasks/task.h"

namespace Game::GameSystem {
class IPopupState;
}

namespace Game::App {

// What `clawrun --popup NAME` and `--view NAME` open: a screen's owner registers one row per
// popup or view; its factory calls the owner's opener, or opens it with a sample state, through
// the installed ports, and completes once it is shown.
using PreviewFactory = std::function<platform::Task<>()>;

void RegisterPopupSample(Navigation::Popup::PopupIndex index, PreviewFactory factory);
void RegisterViewSample(Navigation::View::ViewIndex index, PreviewFactory factory);
const std::map<Navigation::Popup::PopupIndex, PreviewFactory>& PopupSamples();
const std::map<Navigation::View::ViewIndex, PreviewFactory>& ViewSamples();
// Shows a popup with a sample state through the installed popup controller: a factory's usual body.
platform::Task<> OpenSamplePopup(Navigation::Popup::PopupIndex index,
                                 std::shared_ptr<GameSystem::IPopupState> state);

// The rows of the shared popups (the common dialog with both buttons, the loading overlay); once a
// process.
void RegisterBuiltInPreviewSamples();
// The stage-event popups' samples (a battle's reward); called by RegisterBuiltInPreviewSamples.
void RegisterStageEventPopupSamples();
// The title view and the home's drawer.
void RegisterHomePreviewSamples();
// The item chooser as the mirror opens it and a recipe on the merge ring (choose_item_samples.cpp).
void RegisterChooseItemSamples();
// The ascension view as the equipment tab's button opens it and a Rare sword's ascension result
// (ascension_samples.cpp).
void RegisterAscensionSamples();
// The shop view and the economy popups (shop_samples.cpp).
void RegisterShopSamples();
// The home settings, the in-run settings and the language popup (home_settings_samples.cpp).
void RegisterHomeSettingsSamples();
// The account center as the settings' account entry opens it and the manage-account popup on its
// sign-in content (account_screens_samples.cpp).
void RegisterAccountScreensSamples();
// The campaign's idle reward popup, its quick-claim question and the chapter milestones
// (campaign_reward_samples.cpp).
void RegisterCampaignRewardSamples();
// The selected class's progression track (class_progression_samples.cpp).
void RegisterClassProgressionSamples();

}  // namespace Game::App
