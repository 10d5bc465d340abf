#pragma once

namespace Game::Frontend::UI::Popup {

// The readers of the mail list, its row, the detail popup and its reward cells.
void RegisterMailLayoutReaders();

inline constexpr const char* kMailPopupAddress = "layouts/popups/mail_popup";
inline constexpr const char* kMailInfoPopupAddress = "layouts/popups/mail_info_popup";

}  // namespace Game::Frontend::UI::Popup
