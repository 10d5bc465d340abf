#pragma once

namespace Game::MetaUI::Home::HomeSettings {

// The readers of the settings screens' layouts: the home settings, the in-run settings and the
// language popup with their tabs, rows and elements.
void RegisterHomeSettingsLayoutReaders();

}  // namespace Game::MetaUI::Home::HomeSettings
