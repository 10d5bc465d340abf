/*
 * Names the settings fields that a layout may fill on the pointer and on its controller, and
 * registers both component types in one call.
 */
#include "tutorial/cursors/cursor_layout_readers.h"

#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/cursors/cursor_controller.h"

namespace Game::Tutorial {

LAYOUT_SETTINGS(Cursor, motion)
LAYOUT_SETTINGS(CursorController, rectTransform, cursorPrefab)

void RegisterCursorLayoutReaders() {
    platform::RegisterLayoutReaders<Cursor, CursorController>();
}

}  // namespace Game::Tutorial
