#pragma once

#include <string>
#include <vector>

namespace Game::MetaUI::Home {

// Every picture the campaign view draws for the shipped chapter table: each chapter's icon
// ("icon_chapter_<theme>") and background ("bg_chapter_<n>"), and the bar's buttons.
std::vector<std::string> CampaignContentAddresses();

}  // namespace Game::MetaUI::Home
