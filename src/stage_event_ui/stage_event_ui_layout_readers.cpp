#include "stage_event_ui/stage_event_ui_layout_readers.h"

#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "stage_event_ui/choose_reward_popup.h"
#include "stage_event_ui/item_result_popup.h"
#include "widgets/button_general.h"
#include "widgets/currency_element.h"
#include "widgets/item_description_element.h"

namespace Game::StageEventPopups {

LAYOUT_SETTINGS(ItemRewardElement, (description, "description", platform::Required),
                (rectContent, "rectContent", platform::Required),
                (alphaContent, "alphaContent", platform::Required),
                (btnSelect, "btnSelect", platform::Required), imageSelected)

LAYOUT_SETTINGS(ChooseRewardPopup, (textTitle, "textTitle", platform::Required),
                (scrollRect, "scrollRect", platform::Required),
                (itemPrefab, "itemPrefab", platform::Required),
                (itemContainer, "itemContainer", platform::Required), positionShowItem, currencyElement,
                coinInventoryElement, gemPerkInventoryElement, btnSkip, btnInventory,
                (btnClaim, "btnClaim", platform::Required), btnWatchAd, rerollAmountText, rectDivideBtnAd,
                rerollAmountTextFormat)

LAYOUT_SETTINGS(ItemResultPopup, (alphaContent, "alphaContent", platform::Required),
                (textTitlePopup, "textTitlePopup", platform::Required), tipText, imageGlow, imageItemGlow,
                (itemPrefab, "itemPrefab", platform::Required),
                (itemContainer, "itemContainer", platform::Required), imageDecorPositive, btnHide)

void RegisterStageEventUiLayoutReaders() {
    platform::RegisterLayoutReaders<ItemRewardElement, ChooseRewardPopup, ItemResultPopup>();
}

}  // namespace Game::StageEventPopups
