#pragma once

namespace Game::Frontend::UI::Popup {

// The readers of the campaign's reward popups (assets/catalogue.d/meta_ui_rewards.json); every
// bound part the popups cannot go without is required. Repeatable.
void RegisterCampaignRewardsLayoutReaders();

}  // namespace Game::Frontend::UI::Popup
