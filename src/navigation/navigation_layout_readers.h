#pragma once

namespace Game::Navigation {

// The layout readers of the navigation's components: "ViewController" (props
// "overlayAnchorParent", "worldSpaceAnchorParent": node paths) and "PopupController" ("anchor").
// Repeatable.
void RegisterNavigationLayoutReaders();

// The layout of the screens' root: both anchors and both controllers.
inline constexpr const char* kNavigationRootAddress = "layouts/navigation_root";

}  // namespace Game::Navigation
