#pragma once

namespace Game::MetaUI::Home::Drawers {

inline constexpr const char* kDrawerPopupAddress = "layouts/popups/drawer";

// The readers of the drawer, its options and its red dots ("DrawerContainerNotis", apart from the
// campaign bar's "ContainerNotis"). Every reference of the drawer and its options is required; a
// red-dot image may be missing.
void RegisterDrawerLayoutReaders();

}  // namespace Game::MetaUI::Home::Drawers
