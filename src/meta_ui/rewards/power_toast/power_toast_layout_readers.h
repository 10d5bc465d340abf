#pragma once

namespace Game::Frontend::UI::Popup {

// The combat-power toast's reader; its nodes sit in the persistent root.
void RegisterPowerToastLayoutReaders();

inline constexpr const char* kPowerNotificationAddress = "layouts/power_notification";

}  // namespace Game::Frontend::UI::Popup
