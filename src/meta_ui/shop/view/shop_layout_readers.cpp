#include "meta_ui/shop/view/shop_layout_readers.h"

#include <string>

#include "meta_ui/shop/energy/energy_layout_readers.h"
#include "meta_ui/shop/popups/economy_exchange_popup.h"
#include "meta_ui/shop/popups/economy_info_popup.h"
#include "meta_ui/shop/popups/equipment_rate_popup.h"
#include "meta_ui/shop/popups/gacha_result_stand_in_popup.h"
#include "meta_ui/shop/popups/watch_ads_confirmation_popup.h"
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

void RegisterShopLayoutReaders() {
    platform::RegisterLayoutReaders<ShopToggle, PlaceholderShopContainer, PlaceholderListenerContainer,
                                    ShopView, ContainerInfo, ContainerSources, EconomyInfoPopup,
                                    EconomyExchangePopup, WatchAdsConfirmationPopup, RateElement,
                                    ContainerRate, EquipmentRatePopup, GachaResultStandInPopup>();
    RegisterEnergyLayoutReaders();
}

}  // namespace Game::MetaUI::Shop
