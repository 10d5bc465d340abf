/*
 * Names the fields that a layout can fill in for three row components, and registers their readers
 * in one call.
 */
#include "run_ui/popups/rows/rows_layout_readers.h"

#include "platform/layout/layout_fields.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run_ui/popups/rows/keyword_element.h"
#include "run_ui/popups/rows/status_keyword_element.h"
#include "run_ui/popups/rows/ui_tooltip_element.h"

namespace Game::RunUI {

// These names stand without a prefix because they all lie in settings. StatusKeywordElement spells
// out full paths, as its fields come from two structs, settings and statusSettings.
LAYOUT_SETTINGS(KeywordElement, rectContent, textTitle, textDescription, btnSubTooltip)
LAYOUT_FIELDS(StatusKeywordElement, settings.rectContent, settings.textTitle, settings.textDescription,
              settings.btnSubTooltip, statusSettings.rectDivide, statusSettings.textCurrentStack,
              statusSettings.textMaxStack)
LAYOUT_FIELDS(UITooltipElement, rectContent, textContents)

void RegisterRowsLayoutReaders() {
    platform::RegisterLayoutReaders<KeywordElement, StatusKeywordElement, UITooltipElement>();
}

}  // namespace Game::RunUI
