#include "navigation/navigation_layout_readers.h"

#include "navigation/popup/popup_controller.h"
#include "navigation/view/view_controller.h"
#include "platform/layout/layout_loader.h"

namespace Game::Navigation {

void RegisterNavigationLayoutReaders() {
    using platform::ComponentEntry;
    using platform::GameObject;
    platform::LayoutLoader::RegisterReader("ViewController", [](const ComponentEntry& e) {
        auto* controller = e.node.AddComponent<View::ViewController>();
        e.Reference("overlayAnchorParent",
                    [controller](GameObject* o) { controller->overlayAnchorParent = o; });
        e.Reference("worldSpaceAnchorParent",
                    [controller](GameObject* o) { controller->worldSpaceAnchorParent = o; });
    });
    platform::LayoutLoader::RegisterReader("PopupController", [](const ComponentEntry& e) {
        auto* controller = e.node.AddComponent<Popup::PopupController>();
        e.Reference("anchor", [controller](GameObject* o) { controller->anchor = o; });
    });
}

}  // namespace Game::Navigation
