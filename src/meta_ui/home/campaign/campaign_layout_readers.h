#pragma once

namespace Game::MetaUI::Home {

inline constexpr const char* kCampaignViewAddress = "layouts/views/campaign_view";

// The readers of the campaign view, its button bar, its red dots and the meta clock's countdown
// label (a TimerCountdown writes the Text on its own node). Every part the view cannot go without
// is required, so a layout missing one fails when it is read, naming it.
void RegisterCampaignLayoutReaders();

}  // namespace Game::MetaUI::Home
