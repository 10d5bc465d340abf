/*
 * Lists the fields a layout can fill on the boot components and registers their readers;
 * EntryPoint gets one although it has no fields.
 */
#include "boot/boot_layout_readers.h"

#include "boot/entry_point.h"
#include "boot/loading_view_controller.h"
#include "platform/layout/layout_fields.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace Game::Boot {

LAYOUT_FIELDS(LoadingViewController, rectContent, sliderProgress, offset, waiting)
LAYOUT_FIELDS(EntryPoint)

void RegisterBootLayoutReaders() {
    platform::RegisterLayoutReaders<LoadingViewController, EntryPoint>();
}

}  // namespace Game::Boot
