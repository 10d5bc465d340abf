#include "meta_ui/shop/view/shop_layout_readers.h"

#include <string>

#include "meta/time/timer_countdown.h"
#include "meta_ui/shop/popups/chapter_pack_popup.h"
#include "meta_ui/shop/popups/economy_exchange_popup.h"
#include "meta_ui/shop/popups/economy_info_popup.h"
#include "meta_ui/shop/popups/equipment_rate_popup.h"
#include "meta_ui/shop/popups/gacha_result_stand_in_popup.h"
#include "meta_ui/shop/popups/watch_ads_confirmation_popup.h"
#include "meta_ui/shop/tabs/container_pack.h"
#include "meta_ui/shop/tabs/container_top_up.h"
#include "meta_ui/shop/tabs/placeholder_containers.h"
#include "meta_ui/shop/tabs/shop_toggle.h"
#include "meta_ui/shop/view/shop_view.h"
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
#include "widgets/button_general.h"
#include "widgets/economy_element.h"

namespace Game::MetaUI::Shop {

LAYOUT_FIELDS(ShopToggle, (toggle, "toggle", platform::Required), notiObject,
              (selectObject, "selectObject", platform::Required),
              (textTitle, "textTitle", platform::Required))

LAYOUT_FIELDS(PlaceholderShopContainer, textTitle)
LAYOUT_FIELDS(PlaceholderListenerContainer, textTitle, answer)

// The tab buttons stand for the tab values by their place, so all four must be there.
void CheckShopToggles(const platform::ComponentEntry& e, ShopView& view) {
    constexpr size_t kTabs = 4;
    if (view.toggles.size() < kTabs)
        e.Fail("toggles holds " + std::to_string(view.toggles.size()) +
               " tab buttons; it needs 4 (Equipment, ValuePick, Pack, TopUp)");
}
LAYOUT_FIELDS(ShopView, canvasGroup, (scrollRect, "scrollRect", platform::Required), toggles,
              containerEquipmentChest, containerTopUp, containerPack)
LAYOUT_MORE(ShopView, CheckShopToggles)

LAYOUT_SETTINGS(ContainerInfo, (resourceElement, "resourceElement", platform::Required),
                (textItemType, "textItemType", platform::Required),
                (textItemStock, "textItemStock", platform::Required))
LAYOUT_SETTINGS(ContainerSources, rectTitle, textTitle, rectDivideTitle, scrollRect)
LAYOUT_SETTINGS(EconomyInfoPopup, (rectContent, "rectContent", platform::Required), popupTweening,
                (containerInfo, "containerInfo", platform::Required),
                (containerSources, "containerSources", platform::Required),
                (textName, "textName", platform::Required),
                (textDescription, "textDescription", platform::Required),
                (btnHide, "btnHide", platform::Required))

LAYOUT_SETTINGS(EconomyExchangePopup, popupTweening, (rectContent, "rectContent", platform::Required),
                (rectEconomy, "rectEconomy", platform::Required),
                (rectButton, "rectButton", platform::Required),
                (fromEconomy, "fromEconomy", platform::Required),
                (toEconomy, "toEconomy", platform::Required),
                (textDescription, "textDescription", platform::Required),
                (btnClose, "btnClose", platform::Required), (btnCancel, "btnCancel", platform::Required),
                (btnConfirm, "btnConfirm", platform::Required))

LAYOUT_SETTINGS(
    WatchAdsConfirmationPopup, popupTweening, (textDescription, "textDescription", platform::Required),
    (textPrice, "textPrice", platform::Required), (buttonCancel, "buttonCancel", platform::Required),
    (buttonBack, "buttonBack", platform::Required), (buttonHide, "buttonHide", platform::Required),
    (buttonWatchAds, "buttonWatchAds", platform::Required),
    (buttonBuyCard, "buttonBuyCard", platform::Required),
    (rectContentFreeAd, "rectContentFreeAd", platform::Required), alphaContentFreeAd,
    (rectIconCardFreeAd, "rectIconCardFreeAd", platform::Required), alphaIconFreeAd, imageGlowFreeAd)

LAYOUT_FIELDS(RateElement, settings.rectContent, settings.alphaContent, settings.imageRarity,
              settings.imageIcon, settings.textValue, settings.rectEquipment, settings.imageEquipmentType,
              settings.imageEquipmentTypeDarken, settings.imageEquipmentTierS, settings.imageEquipmentRarity,
              settings.textEquipmentRarity, settings.btnOnClick, settings.tickObject,
              (textRate, "textRate", platform::Required))
LAYOUT_FIELDS(ContainerRate, imageTier, (iconTierS, "iconTierS", platform::Required),
              (textTier, "textTier", platform::Required), (textRateDes, "textRateDes", platform::Required),
              (rectHeader, "rectHeader", platform::Required), (rectRate, "rectRate", platform::Required),
              (elementTemplate, "elementTemplate", platform::Required))
LAYOUT_FIELDS(EquipmentRatePopup, popupTweening, (textType, "textType", platform::Required), imageIconChest,
              (scrollRect, "scrollRect", platform::Required),
              (groupTemplate, "groupTemplate", platform::Required),
              (btnClose, "btnClose", platform::Required))
LAYOUT_FIELDS(GachaResultStandInPopup, (textTitle, "textTitle", platform::Required),
              (btnClose, "btnClose", platform::Required))

// The top-up tab: its cards, their rows and the tab.
LAYOUT_FIELDS(TopUpPackElement, settings.btnSoldOut, (settings.btnBuy, "btnBuy", platform::Required),
              (settings.textTitleBtnBuy, "textTitleBtnBuy", platform::Required),
              (settings.currencyElement, "currencyElement", platform::Required), isPackAds, btnWatchAds,
              timerDaily, (textAmount, "textAmount", platform::Required),
              (rectBonus, "rectBonus", platform::Required), (textBonus, "textBonus", platform::Required))
LAYOUT_FIELDS(PackCollection, packs)
LAYOUT_FIELDS(ContainerTopUp, alphaContent, (rectContent, "rectContent", platform::Required),
              (goldPacks, "goldPacks", platform::Required),
              (diamondPacks, "diamondPacks", platform::Required))

// The chapter pack card, the popup's column and the popup; the pack tab.
LAYOUT_FIELDS(ChapterPackElement, (rectContent, "rectContent", platform::Required),
              (alphaContent, "alphaContent", platform::Required),
              (textChapter, "textChapter", platform::Required), timerCountdown,
              (itemContentRect, "itemContentRect", platform::Required),
              (iconTemplate, "iconTemplate", platform::Required),
              (textLimit, "textLimit", platform::Required), (btnBuy, "btnBuy", platform::Required), textSale,
              (goSoldout, "goSoldout", platform::Required))
LAYOUT_FIELDS(ChapterPackCollection, (scrollRect, "scrollRect", platform::Required), clickableArea,
              (contentRect, "contentRect", platform::Required),
              (elementTemplate, "elementTemplate", platform::Required))
LAYOUT_FIELDS(ChapterPackPopup, (chapterPackCollection, "chapterPackCollection", platform::Required), btnHide,
              (btnClose, "btnClose", platform::Required))
LAYOUT_FIELDS(ContainerPack, (rectContent, "rectContent", platform::Required),
              (elementTemplate, "elementTemplate", platform::Required),
              (headerPack, "headerPack", platform::Required), (empty, "empty", platform::Required))

void RegisterShopLayoutReaders() {
    platform::RegisterLayoutReaders<ShopToggle, PlaceholderShopContainer, PlaceholderListenerContainer,
                                    ShopView, ContainerInfo, ContainerSources, EconomyInfoPopup,
                                    EconomyExchangePopup, WatchAdsConfirmationPopup, RateElement,
                                    ContainerRate, EquipmentRatePopup, GachaResultStandInPopup>();
    platform::RegisterLayoutReaders<TopUpPackElement, PackCollection, ContainerTopUp, ChapterPackElement,
                                    ChapterPackCollection, ChapterPackPopup, ContainerPack>();
}

}  // namespace Game::MetaUI::Shop
