#include "navigation/navigation_layout_readers.h"

#include "navigation/loading_controller.h"
#include "navigation/popup/popup_controller.h"
#include "navigation/view/view_controller.h"
#include "platform/layout/layout_loader.h"
#include "platform/ui/rect_transform.h"
#include "widgets/progress_bar.h"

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
    platform::LayoutLoader::RegisterReader("LoadingController", [](const ComponentEntry& e) {
        auto& s = e.node.AddComponent<LoadingController>()->settings;
        e.Reference("panel", [&s](GameObject* o) { s.panel = platform::AsRect(o); });
        e.Reference("progress", [&s, e](GameObject* o) {
            s.progress = o->GetComponent<Widgets::ProgressBar>();
            if (!s.progress) e.Fail("no ProgressBar at progress");
        });
        s.loadStyle.waitDuration = e.Float("waitDuration", s.loadStyle.waitDuration);
        s.loadStyle.offset = e.Float("offset", s.loadStyle.offset);
    });
}

}  // namespace Game::Navigation
