#pragma once

namespace Game::MetaUI::Profile {

inline constexpr const char* kPlayerProfilePopupAddress = "layouts/popups/player_profile";

// The readers of the profile popup, its equipment tab and its curse grid. The popup's references
// are all required; the equipment tab's slots are the equipment view's slot elements, whose
// readers that view registers.
void RegisterProfileLayoutReaders();

}  // namespace Game::MetaUI::Profile
