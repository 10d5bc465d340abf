/*
 * Lists the fields a layout can fill in the board's five component types and registers the readers
 * for them. RegisterBoardLayoutReaders goes through the widget readers first, then hands the same
 * five types to the platform. It has to run before a layout with these parts is loaded, as the
 * board test's fixture does.
 */
#include "combat_presentation/board/board_layout_readers.h"

#include "combat_presentation/board/board.h"
#include "combat_presentation/board/enemy.h"
#include "combat_presentation/board/intent_queue.h"
#include "platform/layout/layout_fields.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/control_layout_readers.h"
#include "widgets/stat_container.h"

namespace Game::Board {

// The names are members of the type's settings, except for IntentQueue, whose list mixes two
// settings members with members of the component itself.
LAYOUT_SETTINGS(Board, backgroundCanvas, canvasScaler, imageBackGround, positions, middlePositions)
LAYOUT_SETTINGS(EnemyLayoutSetting, canvas, rectIconShield, textHealth, scrollRectEffect, rectContentEffect,
                layoutGroupIconEffect)
LAYOUT_SETTINGS(Enemy, layoutSetting, rectCharacter, alphaCharacter, characterRenderer, characterSkeletonView,
                statContainer, intentQueue, btnIntent, btnEffect, canvas, tauntUI)
LAYOUT_FIELDS(IntentQueue, settings.alphaQueue, settings.scrollRect, container, elementPrefab, elements)
LAYOUT_SETTINGS(IntentQueueElement, icon, alphaGroup)

void RegisterBoardLayoutReaders() {
    // The views' stat container and its parts.
    Widgets::RegisterControlLayoutReaders();
    // A new board part needs both a field list above and a place in this call.
    platform::RegisterLayoutReaders<Board, Enemy, EnemyLayoutSetting, IntentQueue, IntentQueueElement>();
}

}  // namespace Game::Board
