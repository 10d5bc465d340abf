/*
 * Ties the fields of the energy pack and the energy recharge popup to their names in the layout
 * and registers a reader for each class with the layout loader.
 */
#include "meta_ui/shop/energy/energy_layout_readers.h"

#include "meta/time/timer_countdown.h"
#include "meta_ui/shop/energy/energy_pack_element.h"
#include "meta_ui/shop/energy/energy_recharge_popup.h"
#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/currency_element.h"
#include "widgets/economy_element.h"

namespace Game::MetaUI::Shop {

// Entries marked Required must be present in the layout. The bare ones, currencyElement and
// iconNoti, may be missing, so code that uses them has to allow for null.
LAYOUT_SETTINGS(EnergyPackElement, (economyElement, "economyElement", platform::Required),
                (textPackage, "textPackage", platform::Required), (button, "button", platform::Required),
                currencyElement, (rectSoldOut, "rectSoldOut", platform::Required), iconNoti,
                (uiEffect, "uiEffect", platform::Required))

LAYOUT_SETTINGS(EnergyRechargePopup, popupTweening, (nextEnergyTimer, "nextEnergyTimer", platform::Required),
                (fullEnergyTimer, "fullEnergyTimer", platform::Required),
                (energyElement, "energyElement", platform::Required),
                (energyPackAds, "energyPackAds", platform::Required),
                (energyPackCurrency, "energyPackCurrency", platform::Required),
                (energyPackFree, "energyPackFree", platform::Required),
                (buttonHide, "buttonHide", platform::Required))

void RegisterEnergyLayoutReaders() {
    // Each class listed here relies on its settings block above, so a new class needs both.
    platform::RegisterLayoutReaders<EnergyPackElement, EnergyRechargePopup>();
}

}  // namespace Game::MetaUI::Shop
