/*
 * Lists the members that a layout can fill in for the enemy intent popup and its parts, and
 * registers the readers for them. The registration must run before a layout with these components
 * is loaded.
 */
#include "run_ui/popups/enemy_intent/enemy_intent_layout_readers.h"

#include "platform/layout/layout_fields.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run_ui/popups/enemy_intent/container_selections.h"
#include "run_ui/popups/enemy_intent/enemy_intent_popup.h"
#include "run_ui/popups/enemy_intent/selection_element.h"
#include "run_ui/popups/enemy_intent/stolen_item_element.h"
#include "run_ui/popups/rows/keyword_element.h"
#include "run_ui/popups/rows/rows_layout_readers.h"
#include "widgets/item_widget_layout_readers.h"

namespace Game::RunUI {

// LAYOUT_SETTINGS names members of the type's settings struct, while LAYOUT_FIELDS names members
// of the type itself or spells out a path such as settings._content. Renaming a member means
// changing its entry here too.
LAYOUT_SETTINGS(EnemyIntentPopup, alphaContent, rectContainerIntent, alphaContainerIntent, currentEnemy,
                textNameEnemy, rectTitle, keywordPrefab, arrowPrefab, scrollRectIntent, contentIntent,
                rectContainerStolen, alphaContainerStolen, itemPrefab, contentStolen, containerSelections,
                btnHide)
LAYOUT_FIELDS(ContainerSelections, selections)
LAYOUT_SETTINGS(SelectionElement, imageEnemy, btnOnClick, imageSelection)
LAYOUT_FIELDS(StolenItemElement, settings._content, settings._canvasGroup, settings._shadeEffect,
              settings._imageRarity, settings._imageIcon, settings._btnOnClick, itemSettings.textAmount,
              itemSettings.starSlot, itemSettings.starFill, iconStolenMotion)

void RegisterEnemyIntentLayoutReaders() {
    // The popup also relies on the shared row and item widgets, so their readers are registered
    // here and a caller needs just this one call.
    RegisterRowsLayoutReaders();
    Widgets::RegisterItemWidgetLayoutReaders();
    platform::RegisterLayoutReaders<EnemyIntentPopup, ContainerSelections, SelectionElement,
                                    StolenItemElement>();
}

}  // namespace Game::RunUI
