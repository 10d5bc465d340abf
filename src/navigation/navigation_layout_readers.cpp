/*
 * Binds layout properties to the fields of the two controllers and the loading panel, and
 * registers the resulting readers with the platform in one call.
 */
#include "navigation/navigation_layout_readers.h"

#include "navigation/loading_controller.h"
#include "navigation/popup/popup_controller.h"
#include "navigation/view/view_controller.h"
#include "platform/layout/layout_fields.h"
#include "platform/ui/rect_transform.h"
#include "widgets/progress_bar.h"

namespace Game::Navigation {

namespace View {
LAYOUT_FIELDS(ViewController, overlayAnchorParent, worldSpaceAnchorParent)
}  // namespace View
namespace Popup {
LAYOUT_FIELDS(PopupController, anchor)
}  // namespace Popup
// The nested style fields appear in a layout under their last names, "waitDuration" and "offset".
LAYOUT_SETTINGS(LoadingController, panel, progress, loadStyle.waitDuration, loadStyle.offset)

void RegisterNavigationLayoutReaders() {
    platform::RegisterLayoutReaders<View::ViewController, Popup::PopupController, LoadingController>();
}

}  // namespace Game::Navigation
