/*
 * Ties the keys of the shop's layout data to the fields of its components, so that screens are put
 * together from data and a faulty layout is refused while it is being read. Each field list
 * defines how one type is read, a check and a custom gradient reader cover what a plain list
 * cannot express, and RegisterShopLayoutReaders hands the types to the layout platform. That call
 * has to come before a shop layout is instantiated. A new component needs both a field list and a
 * place in the registration.
 */
#include "meta_ui/shop/view/shop_layout_readers.h"

#include <string>

#include "meta/time/timer_countdown.h"
#include "meta_ui/shop/energy/energy_layout_readers.h"
#include "meta_ui/shop/popups/chapter_pack_popup.h"
#include "meta_ui/shop/popups/economy_exchange_popup.h"
#include "meta_ui/shop/popups/economy_info_popup.h"
#include "meta_ui/shop/popups/equipment_rate_popup.h"
#include "meta_ui/shop/popups/gacha_result_popup.h"
#include "meta_ui/shop/popups/watch_ads_confirmation_popup.h"
#include "meta_ui/shop/tabs/chest_pack_elements.h"
#include "meta_ui/shop/tabs/container_daily_equipment.h"
#include "meta_ui/shop/tabs/container_equipment_chest.h"
#include "meta_ui/shop/tabs/container_pack.h"
#include "meta_ui/shop/tabs/container_rate_up_equipment.h"
#include "meta_ui/shop/tabs/container_top_up.h"
#include "meta_ui/shop/tabs/placeholder_containers.h"
#include "meta_ui/shop/tabs/shop_toggle.h"
#include "meta_ui/shop/view/shop_view.h"
#include "meta_ui/widgets/equipment_element.h"
#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/button_general.h"
#include "widgets/currency_element.h"
#include "widgets/economy_element.h"

namespace Game::MetaUI::Shop {

// An entry in these lists is either a field by itself or a group of field, layout key and, where
// needed, a third part. Required as the third part makes a layout without that key fail while it
// is read; other entries may be left out. The group form also gives a nested member a flat key, so
// descriptionStyles[1].rect is read from descriptionRect1. The key is a string apart from the
// field's name, so renaming a field in a group leaves existing layouts readable, while changing
// the string does not. Here notiObject is the one part a tab button can lack.
LAYOUT_FIELDS(ShopToggle, (toggle, "toggle", platform::Required), notiObject,
              (selectObject, "selectObject", platform::Required),
              (textTitle, "textTitle", platform::Required))

LAYOUT_FIELDS(PlaceholderShopContainer, textTitle)
LAYOUT_FIELDS(PlaceholderListenerContainer, textTitle, answer)

// ---- the chest tab ----
LAYOUT_FIELDS(HorizontalChestPackElement, btnInfo, (textDescription, "textDescription", platform::Required),
              textBtnGet, textBtnGets, (resourceGet, "resourceGet", platform::Required),
              (resourceGets, "resourceGets", platform::Required), (btnGet, "btnGet", platform::Required),
              (btnGets, "btnGets", platform::Required), currentResource)
LAYOUT_FIELDS(VerticalChestPackElement, btnInfo, (btnBuy, "btnBuy", platform::Required),
              (btnWatch, "btnWatch", platform::Required), effectBtnWatch, textRerollTimes, freeObject,
              costObject, (textCurrency, "textCurrency", platform::Required), imageIconCurrency,
              (descriptionStyles[0].rect, "descriptionRect0"),
              (descriptionStyles[0].textDes, "descriptionText0"),
              (descriptionStyles[1].rect, "descriptionRect1"),
              (descriptionStyles[1].textDes, "descriptionText1"))
LAYOUT_FIELDS(DailyEquipmentPackElement, (settings.btnSoldOut, "btnSoldOut", platform::Required),
              (settings.btnBuy, "btnBuy", platform::Required), settings.textTitleBtnBuy,
              (settings.currencyElement, "currencyElement", platform::Required),
              (equipmentElement, "equipmentElement", platform::Required), saleObject, textValueSale)
LAYOUT_FIELDS(ContainerDailyEquipment, dailyPackElements)
LAYOUT_FIELDS(ContainerRateUpEquipment, (elementTemplate, "elementTemplate", platform::Required),
              (scrollRect, "scrollRect", platform::Required), timerCountdown)
LAYOUT_FIELDS(ContainerEquipmentChest, alphaContent, (rectContent, "rectContent", platform::Required),
              (rectHeader, "rectHeader", platform::Required), (rectChests, "rectChests", platform::Required),
              (rectBaseChest, "rectBaseChest", platform::Required),
              (containerRateUpEquipment, "containerRateUpEquipment", platform::Required),
              (limitedChest, "limitedChest", platform::Required),
              (legendaryChest, "legendaryChest", platform::Required),
              (goldChest, "goldChest", platform::Required), (silverChest, "silverChest", platform::Required),
              (containerDailyEquipment, "containerDailyEquipment", platform::Required))

// The tab buttons stand for the tab values by their place, so all four must be there.
void CheckShopToggles(const platform::ComponentEntry& e, ShopView& view) {
    // Has to grow together with the tab enum and with the names in the message below, because a
    // tab's enum value is used as an index into `toggles`.
    constexpr size_t kTabs = 4;
    // Only a list that is too short is refused. Three buttons fail with "toggles holds 3 tab
    // buttons", and an empty list fails with 0, while a fifth button passes because the first four
    // keep their places. The test is on the count alone, so the order written in the layout
    // decides which tab a button stands for: Equipment first, then ValuePick, Pack and TopUp.
    if (view.toggles.size() < kTabs)
        e.Fail("toggles holds " + std::to_string(view.toggles.size()) +
               " tab buttons; it needs 4 (Equipment, ValuePick, Pack, TopUp)");
}
// `toggles` carries no Required mark because CheckShopToggles, attached by LAYOUT_MORE, covers it:
// a layout without the list ends with fewer than four buttons and fails there. The scroll rect is
// the only part that the list itself insists on. The three tab containers may be absent as far as
// reading goes, so a layout that drops one still loads.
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
// ---- the chest results ----
// A colour gradient as [[time, "#RRGGBBAA"], ...], as the particle templates write theirs.
struct GradientField {
    // Used for an entry that names GradientField as its third part; it gets the place of the value
    // in the layout and the field to fill. Keys are kept in the order and with the times the
    // layout gives them, and an empty list yields a gradient without keys. The result is gathered
    // in a local gradient first, so a value that fails halfway leaves the field as it was.
    static void Read(const platform::LayoutSite& at, platform::ParticleGradient& slot) {
        // Fail has to leave the function, since the loop below takes the value to be a list of
        // keys.
        if (!at.value.is_array()) at.Fail("is not a list of [time, colour] keys");
        platform::ParticleGradient read;
        for (const auto& key : at.value) {
            // The tests run from left to right and stop at the first false one, so key[0] and
            // key[1] are touched only once the key is known to be an array of two. For example
            // [0.5, "#FF0000FF"] gives opaque red at time 0.5, while [0.5] and ["0.5",
            // "#FF0000FF"] both give an empty optional. A string that FromHex cannot turn into a
            // colour ends the same way, so a single test below covers a wrong shape and a wrong
            // colour.
            auto colour = key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_string()
                              ? platform::Color::FromHex(key[1].get<std::string>())
                              : std::nullopt;
            // The message carries the key as JSON text, which shows which one of a long list is
            // wrong. The next line dereferences the optional, so it too relies on Fail not
            // returning.
            if (!colour) at.Fail("holds a malformed key " + key.dump());
            // A time may be written as a whole number: is_number accepts 0 as well as 0.0, and get
            // converts either to float.
            read.keys.push_back({key[0].get<float>(), *colour});
        }
        // Comes last, once every key has been read, so the field never holds half a gradient.
        slot = std::move(read);
    }
};
// Colours come in violet and blue pairs, so a further variant would need its own field for each
// pair here and in the explosion list below. The over-lifetime fields are lists of timed keys and
// go through GradientField, which takes the third place in the group where other entries have
// Required. The start colours are single values and are read as plain fields. Only the main
// particle system must exist; sparks and glow can be left out of a layout.
LAYOUT_FIELDS(FireEffectElement, (particleFire, "particleFire", platform::Required), particleSparks,
              particleGlow, (colorFireOverLifeTimeViolet, "colorFireOverLifeTimeViolet", GradientField),
              (colorFireOverLifeTimeBlue, "colorFireOverLifeTimeBlue", GradientField),
              (colorSparksOverLifeTimeViolet, "colorSparksOverLifeTimeViolet", GradientField),
              (colorSparksOverLifeTimeBlue, "colorSparksOverLifeTimeBlue", GradientField),
              colorStartSparksViolet, colorStartSparksBlue, colorStartGlowViolet, colorStartGlowBlue)
LAYOUT_FIELDS(ExplosionEffectElement, (particleExplosion, "particleExplosion", platform::Required),
              particleSphere, particleNova, particleGlow, particleStar, particleTrail,
              (colorExplOverLifeTimeViolet, "colorExplOverLifeTimeViolet", GradientField),
              (colorExplOverLifeTimeBlue, "colorExplOverLifeTimeBlue", GradientField),
              (colorStarOverLifeTimeViolet, "colorStarOverLifeTimeViolet", GradientField),
              (colorStarOverLifeTimeBlue, "colorStarOverLifeTimeBlue", GradientField), colorStartNovaViolet,
              colorStartNovaBlue, colorStartGlowViolet, colorStartGlowBlue, colorStartTrailViolet,
              colorStartTrailBlue)
LAYOUT_FIELDS(ContainerEffects, effects)
LAYOUT_FIELDS(ContainerChest, (skeletonChest, "skeletonChest", platform::Required),
              (itemElement, "itemElement", platform::Required), particleItem,
              (btnOpen, "btnOpen", platform::Required), (btnSkip, "btnSkip", platform::Required),
              textContinue)
LAYOUT_FIELDS(GachaResultPopup, (containerFireEffects, "containerFireEffects", platform::Required),
              (containerExplosionEffects, "containerExplosionEffects", platform::Required),
              (containerResources, "containerResources", platform::Required),
              (containerChest, "containerChest", platform::Required),
              (cellTemplate, "cellTemplate", platform::Required), explosionEffect, tipCloseObject,
              (btnHide, "btnHide", platform::Required), toggleSkipAnim)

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
    // A type can be listed here only if it has a field list above or in a header. This first group
    // takes in the view, its tab buttons and placeholders, the information, exchange, ad and rate
    // popups, and the chest results with their effects. The small parts are listed beside the
    // popups that hold them, because a popup's layout contains them as components of their own:
    // EquipmentRatePopup, for one, needs a groupTemplate, and GachaResultPopup needs a
    // containerChest.
    platform::RegisterLayoutReaders<
        ShopToggle, PlaceholderShopContainer, PlaceholderListenerContainer, ShopView, ContainerInfo,
        ContainerSources, EconomyInfoPopup, EconomyExchangePopup, WatchAdsConfirmationPopup, RateElement,
        ContainerRate, EquipmentRatePopup, FireEffectElement, ExplosionEffectElement, ContainerEffects,
        ContainerChest, GachaResultPopup>();
    // The chest tab and its cards belong together: ContainerEquipmentChest requires its daily and
    // rate-up containers as well as four chests, so leaving one of these types out would keep the
    // tab's layout from being read whole.
    platform::RegisterLayoutReaders<HorizontalChestPackElement, VerticalChestPackElement,
                                    DailyEquipmentPackElement, ContainerDailyEquipment,
                                    ContainerRateUpEquipment, ContainerEquipmentChest>();
    // The top-up tab, then the chapter pack card with the column, popup and tab built around it.
    // The requirements nest: ChapterPackPopup needs a collection, and the collection in turn needs
    // its scroll rect, content and card template, so a gap deep in the popup's layout already
    // shows when it is read.
    platform::RegisterLayoutReaders<TopUpPackElement, PackCollection, ContainerTopUp, ChapterPackElement,
                                    ChapterPackCollection, ChapterPackPopup, ContainerPack>();
    // The energy components keep their readers in a place of their own; calling them from here
    // means one call prepares both, and a caller such as the test fixture need not know of the
    // split.
    RegisterEnergyLayoutReaders();
}

}  // namespace Game::MetaUI::Shop
