#include "stage_event_ui/stage_event_ui_layout_readers.h"

#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "stage_event_ui/blacksmith_store_popup.h"
#include "stage_event_ui/choose_reward_popup.h"
#include "stage_event_ui/item_result_popup.h"
#include "stage_event_ui/merchant_store_popup.h"
#include "stage_event_ui/upgrade_item_popup.h"
#include "widgets/actor_dialogue.h"
#include "widgets/button_general.h"
#include "widgets/container_item.h"
#include "widgets/currency_element.h"
#include "widgets/item_description_element.h"
#include "widgets/item_icon_element.h"
#include "widgets/perk_icon_element.h"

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

LAYOUT_SETTINGS(MerchantElement, itemIcon, perkIcon, (btnBuy, "btnBuy", platform::Required),
                (btnSoldOut, "btnSoldOut", platform::Required), (currency, "currency", platform::Required),
                objectSale)

LAYOUT_SETTINGS(MerchantCollection, elements)

LAYOUT_SETTINGS(BtnGoldMembership, (btnGoldMembership, "btnGoldMembership", platform::Required),
                objectAnimation, textInactive, objectsInactive, objectsActive)

LAYOUT_SETTINGS(GoldMembershipTooltipElement, (rectContent, "rectContent", platform::Required),
                (canvasGroup, "canvasGroup", platform::Required), title, description, btnUnlock,
                currencyElement)

LAYOUT_SETTINGS(MerchantStorePopup, popupTweening, btnInventory, btnWatchAd, imgAd,
                remainingRerollChargesText, (btnHide, "btnHide", platform::Required),
                remainingUpgradeChargesText, btnUpgrade, currentCoin, (items, "items", platform::Required),
                currentPerkGem, (perks, "perks", platform::Required), goldMembershipTooltipElement,
                btnBuyGoldMemberShip)

LAYOUT_FIELDS(ReturnPanel, settings.rectContent, settings.alphaContent, settings.initPos, settings.targetPos,
              settings.initSize, settings.targetSize, currencyText, currencyIcon, perkIcon)

LAYOUT_SETTINGS(UpgradeItemPopup, (alphaPopup, "alphaPopup", platform::Required),
                (fromItem, "fromItem", platform::Required), (toItem, "toItem", platform::Required),
                currencyElement, imageArrow, textDes, (rectPanel, "rectPanel", platform::Required),
                failedPanelPrefab, returnPanelPrefab, btnHide, (btnUpgrade, "btnUpgrade", platform::Required))

LAYOUT_FIELDS(RateUpgradeElement, imageIcon, textValue)

LAYOUT_SETTINGS(BlacksmithStorePopup, popupTweening, actorDialogue,
                (containerItems, "containerItems", platform::Required),
                (ratePrefab, "ratePrefab", platform::Required),
                (rateContent, "rateContent", platform::Required), btnHide)

void RegisterStageEventUiLayoutReaders() {
    platform::RegisterLayoutReaders<ItemRewardElement, ChooseRewardPopup, ItemResultPopup, MerchantElement,
                                    MerchantCollection, BtnGoldMembership, GoldMembershipTooltipElement,
                                    MerchantStorePopup, ReturnPanel, UpgradeItemPopup, RateUpgradeElement,
                                    BlacksmithStorePopup>();
}

}  // namespace Game::StageEventPopups
