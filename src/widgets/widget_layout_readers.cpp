/*
 * Binds the settings fields of ActorDialogue and CanvasSafeArea to layout props of the same names,
 * then registers both types with the platform's layout loader. A layout can then name either type
 * as a component and fill in its parts.
 */
#include "widgets/widget_layout_readers.h"

#include "platform/layout/layout_fields.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/actor_dialogue.h"
#include "widgets/view_utilities.h"

namespace Game::Widgets {

LAYOUT_SETTINGS(ActorDialogue, avatarStyle, rectContent, rectDialog, rectActor, rectNameHolder, rectArrow,
                alphaDialog, alphaActor, actorIcon, nameHolderImage, actorName, dialogueText)
LAYOUT_SETTINGS(CanvasSafeArea, canvasScaler)

void RegisterWidgetLayoutReaders() {
    platform::RegisterLayoutReaders<ActorDialogue, CanvasSafeArea>();
}

}  // namespace Game::Widgets
