/*
 * Ties members of the cache and storage popups' components to the layout data and registers the
 * readers that fill them. Each LAYOUT_FIELDS block covers one component type, and
 * RegisterCacheLayoutReaders hands all those types to the platform in one call. That call has to
 * come before a layout using these components is loaded.
 */
#include "meta_ui/shop/caches/cache_layout_readers.h"

#include "kit/ui/advance_button.h"
#include "meta_ui/shop/caches/cache_popup.h"
#include "meta_ui/shop/caches/storage_popup.h"
#include "meta_ui/shop/popups/economy_info_popup.h"
#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"

namespace Game::MetaUI::Shop {

// An entry in parentheses gives the member, its key in the layout and platform::Required; a bare
// entry, such as settings.rectContent further down, gives just the member. The key is a string of
// its own, so a member can be renamed in code while the layouts keep the old key, but a changed
// key must be changed in the layouts as well. CacheElement and StorageEconomyElement repeat the
// same run of settings entries, as do the two containers, so a new shared setting has to be added
// to both lists.
LAYOUT_FIELDS(CacheProgressControl, (rectContainer, "rectContainer", platform::Required),
              (btnDecrease, "btnDecrease", platform::Required),
              (btnIncrease, "btnIncrease", platform::Required), (slider, "slider", platform::Required))
LAYOUT_FIELDS(CacheElement, settings.rectContent, settings.alphaContent, settings.imageRarity,
              settings.imageIcon, settings.textValue, settings.rectEquipment, settings.imageEquipmentType,
              settings.imageEquipmentTypeDarken, settings.imageEquipmentTierS, settings.imageEquipmentRarity,
              settings.textEquipmentRarity, settings.btnOnClick, settings.tickObject,
              (btnHolding, "btnHolding", platform::Required), (rectRate, "rectRate", platform::Required),
              (textRate, "textRate", platform::Required), selections)
LAYOUT_FIELDS(CacheCollection, container, elementPrefab, elements)
LAYOUT_FIELDS(ContainerCache, settings.scroller, settings.cellPrefab, settings.isSetupDynamicElement,
              settings.cellPerRow, settings.cellSize, settings.elementScale, settings.elementSpacing,
              (rectScrollView, "rectScrollView", platform::Required))
LAYOUT_FIELDS(CachePopup, popupTweening, (rectContent, "rectContent", platform::Required),
              (textDesc, "textDesc", platform::Required), (textTip, "textTip", platform::Required),
              (containerInfo, "containerInfo", platform::Required),
              (containerCache, "containerCache", platform::Required),
              (progressControl, "progressControl", platform::Required),
              (textProgress, "textProgress", platform::Required), (btnHide, "btnHide", platform::Required),
              (btnOpen, "btnOpen", platform::Required))

LAYOUT_FIELDS(StorageToggle, (toggle, "toggle", platform::Required), selectionObject)
LAYOUT_FIELDS(StorageToggleControl, group, (toggleAll, "toggleAll", platform::Required), elements,
              (textTitleAll, "textTitleAll", platform::Required), selectionColor, disabledColor)
LAYOUT_FIELDS(StorageEconomyElement, settings.rectContent, settings.alphaContent, settings.imageRarity,
              settings.imageIcon, settings.textValue, settings.rectEquipment, settings.imageEquipmentType,
              settings.imageEquipmentTypeDarken, settings.imageEquipmentTierS, settings.imageEquipmentRarity,
              settings.textEquipmentRarity, settings.btnOnClick, settings.tickObject,
              (noti, "noti", platform::Required))
LAYOUT_FIELDS(ContainerStorageEconomy, settings.scroller, settings.cellPrefab, settings.isSetupDynamicElement,
              settings.cellPerRow, settings.cellSize, settings.elementScale, settings.elementSpacing)
LAYOUT_FIELDS(StoragePopup, popupTweening, (containerEconomy, "containerEconomy", platform::Required),
              (goEmpty, "goEmpty", platform::Required),
              (storageToggleControl, "storageToggleControl", platform::Required),
              (textTitlePopup, "textTitlePopup", platform::Required),
              (btnClose, "btnClose", platform::Required))

void RegisterCacheLayoutReaders() {
    // Holds the same ten types as the blocks above. A new component needs both a LAYOUT_FIELDS
    // block and a place in this list: the block only describes the fields, and this call makes the
    // reader known to the loader.
    platform::RegisterLayoutReaders<CacheProgressControl, CacheElement, CacheCollection, ContainerCache,
                                    CachePopup, StorageToggle, StorageToggleControl, StorageEconomyElement,
                                    ContainerStorageEconomy, StoragePopup>();
}

}  // namespace Game::MetaUI::Shop
