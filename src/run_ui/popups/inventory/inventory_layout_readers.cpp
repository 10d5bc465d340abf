/*
 * Makes the inventory popup readable from a layout, by naming its settings fields and registering
 * its reader together with those of the common, item and control widgets that the fields point to.
 */
#include "run_ui/popups/inventory/inventory_layout_readers.h"

#include "navigation/common/common_layout_readers.h"
#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run_ui/popups/inventory/inventory_popup.h"
#include "widgets/container_item.h"
#include "widgets/control_layout_readers.h"
#include "widgets/item_widget_layout_readers.h"
#include "widgets/rarity_toggle_control.h"

namespace Game::RunUI {

// These are the six members of InventoryPopup::Settings, so a rename there has to be repeated
// here.
LAYOUT_SETTINGS(InventoryPopup, popupTweening, containerItem, textTitle, iconMachineItem, toggleControl,
                btnHide)

void RegisterInventoryLayoutReaders() {
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterItemWidgetLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    platform::RegisterLayoutReaders<InventoryPopup>();
}

}  // namespace Game::RunUI
