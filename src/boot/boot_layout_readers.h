#pragma once

namespace Game::Boot {

// The persistent root: the navigation root, the tooltip layer, the loading screen and the
// online entry point, kept across scene loads.
inline constexpr const char* kPersistentRootAddress = "layouts/persistent_root";
// The full-screen loading screen with its bar, hidden between runs.
inline constexpr const char* kLoadingScreenAddress = "layouts/loading_screen";

// Registers the readers of this folder's components.
void RegisterBootLayoutReaders();

}  // namespace Game::Boot
