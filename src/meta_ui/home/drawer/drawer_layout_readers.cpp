/*
 * Ties the names used in layout data to the pointer members of the drawer's components, so that
 * loading a layout can fill them in. Each LAYOUT_FIELDS list describes one type, and
 * RegisterDrawerLayoutReaders hands all three types to the layout system. A new component type for
 * the drawer needs both a list and a place in that call.
 */
#include "meta_ui/home/drawer/drawer_layout_readers.h"

#include "meta_ui/home/drawer/container_notis.h"
#include "meta_ui/home/drawer/drawer_option_element.h"
#include "meta_ui/home/drawer/drawer_popup.h"
#include "meta_ui/home/main_menu/main_menu_header.h"
#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"

namespace Game::MetaUI::Home::Drawers {

// Its own reader name: the campaign bar's red dots already read as "ContainerNotis".
using DrawerContainerNotis = ContainerNotis;

// Four of the five references carry the Required mark; textTitle is listed without it. A renamed
// member must be changed here as well, along with the layouts that use its name.
LAYOUT_FIELDS(DrawerOptionElement, textTitle, (imageIcon, "imageIcon", platform::Required),
              (imageLocked, "imageLocked", platform::Required),
              (btnOnClick, "btnOnClick", platform::Required), (uiEffect, "uiEffect", platform::Required))

LAYOUT_FIELDS(DrawerContainerNotis, imageNotiMail, imageNotiStorage)

LAYOUT_FIELDS(DrawerPopup, (popupTweening, "popupTweening", platform::Required),
              (playerInfoElement, "playerInfoElement", platform::Required),
              (btnChangePlayerName, "btnChangePlayerName", platform::Required),
              (btnMail, "btnMail", platform::Required), (btnMission, "btnMission", platform::Required),
              (btnStorage, "btnStorage", platform::Required),
              (btnDailyReward, "btnDailyReward", platform::Required),
              (btnTutorial, "btnTutorial", platform::Required),
              (btnSetting, "btnSetting", platform::Required), (btnHide, "btnHide", platform::Required),
              (containerNotis, "containerNotis", platform::Required), (txtUID, "txtUID", platform::Required))

void RegisterDrawerLayoutReaders() {
    // DrawerContainerNotis is an alias, not a new class: the reader fills this namespace's
    // ContainerNotis. Registration has to come before the first drawer layout is loaded.
    platform::RegisterLayoutReaders<DrawerOptionElement, DrawerContainerNotis, DrawerPopup>();
}

}  // namespace Game::MetaUI::Home::Drawers
