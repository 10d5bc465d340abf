/*
 * Binds the main menu's components to the fields of their layout entries and registers the
 * resulting readers. Each component has one field list, and three of them add a check that a list
 * is long enough for the code that indexes it. RegisterMainMenuLayoutReaders has to run before a
 * layout with these components is loaded.
 */
#include "meta_ui/home/main_menu/main_menu_layout_readers.h"

#include <string>

#include "meta_ui/home/main_menu/equipment_toggle_control.h"
#include "meta_ui/home/main_menu/main_menu.h"
#include "meta_ui/home/main_menu/main_menu_footer.h"
#include "meta_ui/home/main_menu/main_menu_header.h"
#include "meta_ui/home/main_menu/motion_elements.h"
#include "meta_ui/home/main_menu/stand_in_view.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/currency_element.h"
#include "widgets/observable_economy.h"

namespace Game::MetaUI::Home {
namespace {

// A list the component cannot work with fewer entries of fails the load with its count.
void AtLeast(const platform::ComponentEntry& e, const char* key, size_t least) {
    // A missing key or a value that is not an array counts as 0 entries, so it fails with the same
    // message as a short list. Four toggles give "footerToggles holds 4 entries, 5 needed"; extra
    // entries pass.
    const size_t count = e.props.contains(key) && e.props[key].is_array() ? e.props[key].size() : 0;
    if (count < least)
        e.Fail(std::string(key) + " holds " + std::to_string(count) + " entries, " + std::to_string(least) +
               " needed");
}

}  // namespace

// Both lists are held to the same count because one tab index is used for both. The check reads
// the raw entry; the component argument is not used.
void CheckFooterLists(const platform::ComponentEntry& e, MainMenuFooter&) {
    AtLeast(e, "footerToggles", MainMenuFooter::kTabCount);
    AtLeast(e, "footerMotions", MainMenuFooter::kTabCount);
}

void CheckOptions(const platform::ComponentEntry& e, EquipmentToggleControl&) {
    AtLeast(e, "options", 1);
}

void CheckEconomyElements(const platform::ComponentEntry& e, MainMenuHeader&) {
    // The two entries are those MainMenuHeader::SetupAsync fills with Gold and Diamond.
    AtLeast(e, "economyElements", 2);
}

// A bare name is both the member and its layout key. The form in parentheses spells out the key
// and marks the field as Required. Renaming a member listed bare therefore changes the key that
// layouts must use.
LAYOUT_FIELDS(MotionElementButtonCampaign, rectSword, rectBat, rectParticle, imageParticle)
LAYOUT_FIELDS(MotionElementButtonShop, rectCar, rectWheelLeft, rectWheelRight)
LAYOUT_FIELDS(MotionElementButtonEquipment, rectRorateLeft, rectRorateRight, rectGlow, imageGlow)
LAYOUT_FIELDS(MotionElementButtonTalentTree, rectGlowIcon, rectGlowStone)
LAYOUT_FIELDS(MotionElementButtonAdventure, rectIndiBottom, rectIndiTop)

LAYOUT_FIELDS(MainMenuFooterToggle, layoutElement, rectSelection, (rectIcon, "rectIcon", platform::Required),
              textTitle, (imageIcon, "imageIcon", platform::Required), uiLockEffect, imageLock, notiObject)
LAYOUT_FIELDS(MainMenuFooter, fill, canvasGroup, footerToggles, footerMotions)
LAYOUT_MORE(MainMenuFooter, CheckFooterLists)

LAYOUT_FIELDS(PlayerInfoElement, (textPlayerName, "textPlayerName", platform::Required),
              (textPlayerLevel, "textPlayerLevel", platform::Required), sliderPlayerLevel)
LAYOUT_FIELDS(ContainerHeaderNotis, imageNotiEnergy)
LAYOUT_FIELDS(MainMenuHeader, portraitContent, playerInfoElement, currencyContent,
              (staminaElement, "staminaElement", platform::Required), economyElements, containerHeaderNotis)
LAYOUT_MORE(MainMenuHeader, CheckEconomyElements)

LAYOUT_FIELDS(MainMenu, (header, "header", platform::Required), (footer, "footer", platform::Required))

LAYOUT_FIELDS(StandInView, index, canvasGroup)

LAYOUT_FIELDS(EquipmentToggle, highlightObject, isHasToggleIcon, imageIconOff, imageIconOn)
LAYOUT_FIELDS(EquipmentToggleControl, options, (rectOptions, "rectOptions", platform::Required), selectedAll,
              imageSelectedType, (btnFilter, "btnFilter", platform::Required), rectArrow, fill, canvasGroup)
LAYOUT_MORE(EquipmentToggleControl, CheckOptions)

void RegisterMainMenuLayoutReaders() {
    // A new component needs its field list above and its type here.
    platform::RegisterLayoutReaders<MotionElementButtonCampaign, MotionElementButtonShop,
                                    MotionElementButtonEquipment, MotionElementButtonTalentTree,
                                    MotionElementButtonAdventure, MainMenuFooterToggle, MainMenuFooter,
                                    PlayerInfoElement, ContainerHeaderNotis, MainMenuHeader, MainMenu,
                                    StandInView, EquipmentToggle, EquipmentToggleControl>();
}

}  // namespace Game::MetaUI::Home
