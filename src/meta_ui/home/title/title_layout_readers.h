#pragma once

namespace Game::Frontend::UI::View::Authentications {

inline constexpr const char* kAuthenticationViewAddress = "layouts/views/authentication";

// The title view's reader for "layouts/views/authentication": all four buttons are required.
void RegisterTitleLayoutReaders();

}  // namespace Game::Frontend::UI::View::Authentications
