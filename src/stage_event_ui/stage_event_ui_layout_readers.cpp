/*
 * Lists, type by type, the fields that the layout loader fills on the stage-event popups and their
 * cards, and gathers the resulting readers in one registration call. An entry in parentheses pairs
 * a member with a written-out key and marks it platform::Required. A bare entry has no such mark,
 * so code using that member has to allow for it being unset, as TradingItemPopup does by testing
 * its buttons first. The registration has to run before a layout with these types is loaded; the
 * popup fixture calls it before opening its root.
 */
#include "stage_event_ui/stage_event_ui_layout_readers.h"

#include "kit/ui/advance_button.h"
#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "stage_event_ui/alchemist_store_popup.h"
#include "stage_event_ui/blacksmith_store_popup.h"
#include "stage_event_ui/choose_item_element.h"
#include "stage_event_ui/choose_item_popup.h"
#include "stage_event_ui/choose_reward_popup.h"
#include "stage_event_ui/collector_treasure_popup.h"
#include "stage_event_ui/item_result_popup.h"
#include "stage_event_ui/merchant_store_popup.h"
#include "stage_event_ui/merge_item_icon_element.h"
#include "stage_event_ui/merge_item_popup.h"
#include "stage_event_ui/trading_item_popup.h"
#include "stage_event_ui/upgrade_item_popup.h"
#include "widgets/actor_dialogue.h"
#include "widgets/button_general.h"
#include "widgets/container_item.h"
#include "widgets/currency_element.h"
#include "widgets/item_description_element.h"
#include "widgets/item_icon_element.h"
#include "widgets/perk_icon_element.h"
#include "widgets/rarity_toggle_control.h"

namespace Game::StageEventPopups {

// LAYOUT_SETTINGS names members of the type's nested settings: alphaPopup in the TradingItemPopup
// list is settings.alphaPopup in that popup's code. LAYOUT_FIELDS instead takes the path from the
// object itself, as in settings._content or grid.scroller. The key of a required entry is a string
// of its own, so renaming the member does not rename the key, and the key has to go on matching
// the layout data. In this card imageSelected is the one entry not marked required.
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

LAYOUT_FIELDS(ChooseItemElement, settings._content, settings._canvasGroup, settings._shadeEffect,
              settings._imageRarity, settings._imageIcon,
              (settings._btnOnClick, "_btnOnClick", platform::Required), itemSettings.textAmount,
              itemSettings.starSlot, itemSettings.starFill, choose.selectedObject)
LAYOUT_FIELDS(ChooseItemCollection, container, elementPrefab, elements)
void CheckChooserGrid(const platform::ComponentEntry& e, ChooseItemContainer& g) {
    // A row has to hold at least one cell, so 0 or -2 fails the entry while 1 passes. There is no
    // upper limit. Failing through the entry reports the bad value while the layout is being read,
    // before the chooser tries to arrange its items with it.
    if (g.grid.cellPerRow < 1) e.Fail("cellPerRow is below 1");
}
// The fields sit in the nested grid, but the required keys use just the last part of the path:
// grid.scroller is read from "scroller" and grid.rowTemplate from "rowTemplate". The empty item,
// the sizes and the spacing are not marked required. The field list can ask for presence but
// cannot limit a number, so LAYOUT_MORE attaches CheckChooserGrid to this type for the range of
// cellPerRow. That function has to be declared above its use there.
LAYOUT_FIELDS(ChooseItemContainer, grid.emptyItem, (grid.scroller, "scroller", platform::Required),
              (grid.rowTemplate, "rowTemplate", platform::Required), grid.isSetupDynamicElement,
              grid.cellSize, grid.cellPerRow, grid.elementScale, grid.elementSpacing)
LAYOUT_MORE(ChooseItemContainer, CheckChooserGrid)

LAYOUT_SETTINGS(ChooseItemPopup, popupTweening, (rectItemContent, "rectItemContent", platform::Required),
                rectFilter, rectButton, rectBackButton, filterToggleControl,
                (containerItem, "containerItem", platform::Required), titleText, descriptionText, btnChoose,
                btnHide)

LAYOUT_FIELDS(MergeItemIconElement, settings._content, settings._canvasGroup, settings._shadeEffect,
              settings._imageRarity, settings._imageIcon, settings._btnOnClick, maxSize)

LAYOUT_SETTINGS(MergeItemElement, (itemIconElement, "itemIconElement", platform::Required), highlight,
                lockedObject, addObject, swapObject, selectionObject, btnInfo)
LAYOUT_FIELDS(CircleControl, items, details, (center, "center", platform::Required), centerItemElement,
              circleDetail, bgDetail)
LAYOUT_SETTINGS(MergeItemPopup, (circleControl, "circleControl", platform::Required), itemNameText,
                noticeText, btnHide, btnMerge, btnInfoItem, btnInventory, currencyElement)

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

LAYOUT_SETTINGS(CollectorTreasurePopup, popupTweening, actorDialogue,
                (containerItems, "containerItems", platform::Required), btnInventory, btnHide)

LAYOUT_SETTINGS(TradingItemPopup, (alphaPopup, "alphaPopup", platform::Required),
                (rectFromItem, "rectFromItem", platform::Required), alphaFromItem,
                (fromItem, "fromItem", platform::Required), (toItem, "toItem", platform::Required),
                perkCollection, warningObject, imageArrow, btnAdd, btnHide, btnChange,
                (btnTrade, "btnTrade", platform::Required))

LAYOUT_FIELDS(AlchemistElement, (content, "content", platform::Required), canvasGroup,
              (itemIconElement, "itemIconElement", platform::Required), lockIcon)
LAYOUT_FIELDS(AlchemistCollection, elements)
LAYOUT_SETTINGS(AlchemistStorePopup, popupTweening, actorDialogue, mergeGemElement,
                (list, "list", platform::Required), (cellPrefab, "cellPrefab", platform::Required), btnHide,
                btnInventory, titleText)

void RegisterStageEventUiLayoutReaders() {
    // The types stand in the same order as their field lists above, which makes the two easy to
    // compare. A new popup or card needs both: a field list, and its name here, since a list alone
    // registers nothing. Widgets that the popups merely refer to, such as ItemDescriptionElement,
    // are not registered here; the popup fixture calls the common and widget registrations
    // separately, ahead of this one. It also resets the layout loader in TearDown, so each
    // OpenRoot registers the readers again.
    platform::RegisterLayoutReaders<
        ItemRewardElement, ChooseRewardPopup, ItemResultPopup, ChooseItemElement, ChooseItemCollection,
        ChooseItemContainer, ChooseItemPopup, MergeItemIconElement, MergeItemElement, CircleControl,
        MergeItemPopup, MerchantElement, MerchantCollection, BtnGoldMembership, GoldMembershipTooltipElement,
        MerchantStorePopup, ReturnPanel, UpgradeItemPopup, RateUpgradeElement, BlacksmithStorePopup,
        CollectorTreasurePopup, TradingItemPopup, AlchemistElement, AlchemistCollection,
        AlchemistStorePopup>();
}

}  // namespace Game::StageEventPopups
