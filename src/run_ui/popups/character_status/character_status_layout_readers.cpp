/*
 * Tells the layout system which members of the character status popup, its effect row and its
 * effect icon a layout fills. The lists below name those members, and the register function adds
 * the three readers after those of the parts they use.
 */
#include "run_ui/popups/character_status/character_status_layout_readers.h"

#include "platform/layout/layout_fields.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run_ui/popups/character_status/character_status_popup.h"
#include "run_ui/popups/character_status/status_effect_collection.h"
#include "run_ui/popups/character_status/status_effect_element.h"
#include "run_ui/popups/enemy_intent/enemy_intent_layout_readers.h"
#include "run_ui/popups/enemy_intent/selection_element.h"
#include "run_ui/popups/rows/status_keyword_element.h"
#include "widgets/control_layout_readers.h"
#include "widgets/effect_collection.h"

namespace Game::RunUI {

// Lists members of the popup's settings struct. The two lists below start from the object itself,
// which is why the icon's list spells out "settings." for some entries and not for others.
LAYOUT_SETTINGS(CharacterStatusPopup, rectContent, alphaContent, imageBackground, effectScrollRect,
                effectCollection, avatar, currentKeyword, rectArrowKeyword, btnClose)
LAYOUT_FIELDS(StatusEffectCollection, container, elementPrefab, scrollRect)
LAYOUT_FIELDS(StatusEffectElement, settings.image, settings.canvasGroup, settings.stackText,
              settings.cooldownText, rectContent, btnOnClick)

void RegisterCharacterStatusLayoutReaders() {
    // The popup's layout also holds keyword rows, an avatar and plain controls, so one call here
    // is enough to load it whole.
    RegisterEnemyIntentLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    platform::RegisterLayoutReaders<CharacterStatusPopup, StatusEffectCollection, StatusEffectElement>();
}

}  // namespace Game::RunUI
