/*
 * Binds the overlay's settings fields to the layout system and builds the overlay from its layout.
 * Building registers the readers itself, so a caller needs no earlier set-up call.
 */
#include "tutorial/overlay/overlay_layout_readers.h"

#include <stdexcept>

#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/cutout_mask.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "tutorial/overlay/tutorials_controller.h"
#include "widgets/actor_dialogue.h"
#include "widgets/widget_layout_readers.h"

namespace Game::Tutorial {

LAYOUT_SETTINGS(TutorialsController, rectContainer, canvasGroup, rectMaskShape, imageMaskShape, rectSelected,
                btnOnClick, imageBackground, cursorObject, swipeObject, actorDialogue)

void RegisterOverlayLayoutReaders() {
    // The speech bubble in the overlay's layout is a widget with readers of its own.
    Widgets::RegisterWidgetLayoutReaders();
    platform::RegisterLayoutReaders<TutorialsController>();
}

TutorialsController* InstantiateTutorialOverlay(platform::GameObject* parent) {
    RegisterOverlayLayoutReaders();
    platform::GameObject* root = platform::LayoutLoader::Instantiate("layouts/tutorial_overlay", parent);
    auto* controller = root ? root->GetComponent<TutorialsController>() : nullptr;
    // Covers both a layout that gave no root and a root without the component, so callers never
    // receive null.
    if (!controller) throw std::runtime_error("layouts/tutorial_overlay has no TutorialsController");
    return controller;
}

}  // namespace Game::Tutorial
