#pragma once

namespace Game::Navigation {

// The layout readers of the navigation's components: "ViewController" (props
// "overlayAnchorParent", "worldSpaceAnchorParent": node paths), "PopupController" ("anchor") and
// "LoadingController" ("panel", "progress": node paths; "waitDuration", "offset"). Repeatable.
void RegisterNavigationLayoutReaders();

// The layout of the screens' root: both anchors and both controllers.
inline constexpr const char* kNavigationRootAddress = "layouts/navigation_root";
// The progress panel: a dimmed panel with its bar, hidden until a run.
inline constexpr const char* kLoadingPanelAddress = "layouts/loading_panel";

}  // namespace Game::Navigation
