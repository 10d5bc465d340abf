/*
 * Lists the members of the two tooltips that layouts can set and registers the readers for them.
 */
#include "run_ui/popups/tooltips/tooltips_layout_readers.h"

#include "platform/layout/layout_fields.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "run_ui/popups/rows/keyword_element.h"
#include "run_ui/popups/rows/rows_layout_readers.h"
#include "run_ui/popups/rows/status_keyword_element.h"
#include "run_ui/popups/tooltips/enemy_intent_tooltip.h"
#include "run_ui/popups/tooltips/keyword_tooltip.h"

namespace Game::RunUI {

// The container and mask members come from the shared tooltip base, yet each tooltip has to list
// them itself.
LAYOUT_FIELDS(KeywordTooltip, settings.keywordPrefab, settings.rectKeyword, settings.highlightPrefab,
              settings.rectHighlight, rectContainer, maskRect, maskTemplate)
LAYOUT_FIELDS(EnemyIntentTooltip, settings.currentIntent, settings.keywordPrefab, rectContainer, maskRect,
              maskTemplate)

void RegisterTooltipsLayoutReaders() {
    // The tooltips' settings point at row components, so the row readers are registered along with
    // them.
    RegisterRowsLayoutReaders();
    platform::RegisterLayoutReaders<KeywordTooltip, EnemyIntentTooltip>();
}

}  // namespace Game::RunUI
