/*
 * Binds the fields of the profile popup, its equipment tab and its curse grid to their layouts,
 * and registers the readers that fill them. The field lists build the readers, and
 * RegisterProfileLayoutReaders makes them known to the layout loader. It has to run before a
 * profile layout is loaded.
 */
#include "meta_ui/profile/profile_layout_readers.h"

#include "meta_ui/equipment/view/equipment_slot_element.h"
#include "meta_ui/equipment/view/equipment_view_layout_readers.h"
#include "meta_ui/profile/container_curses.h"
#include "meta_ui/profile/container_equipments.h"
#include "meta_ui/profile/player_profile_popup.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "widgets/container_game_currency.h"
#include "widgets/container_item.h"
#include "widgets/container_perk.h"
#include "widgets/stat_collection.h"

namespace Game::MetaUI::Profile {

// None of these three is marked as required, unlike the popup's own references below.
LAYOUT_FIELDS(ContainerEquipments, equipmentSlots, statElements, powerStatElement)

void CheckCurseGrid(const platform::ComponentEntry& e, ContainerCurses& c) {
    // Curses are divided into rows by this number, so 0 or a negative value is refused while the
    // layout is read. One per row is the smallest value that passes.
    if (c.grid.cellPerRow < 1) e.Fail("cellPerRow is below 1");
}
// The values live in the nested grid struct; the scroller and the row template are the two marked
// as required.
LAYOUT_FIELDS(ContainerCurses, grid.emptyItem, (grid.scroller, "scroller", platform::Required),
              (grid.rowTemplate, "rowTemplate", platform::Required), grid.isSetupDynamicElement,
              grid.cellSize, grid.cellPerRow, grid.elementScale, grid.elementSpacing)
LAYOUT_MORE(ContainerCurses, CheckCurseGrid)

LAYOUT_FIELDS(PlayerProfilePopup, (alphaPopup, "alphaPopup", platform::Required),
              (containerPerk, "containerPerk", platform::Required),
              (containerItem, "containerItem", platform::Required),
              (containerCurses, "containerCurses", platform::Required),
              (containerEquipments, "containerEquipments", platform::Required),
              (containerCurrencies, "containerCurrencies", platform::Required),
              (btnClose, "btnClose", platform::Required), (btnTabBag, "btnTabBag", platform::Required),
              (btnTabEquipment, "btnTabEquipment", platform::Required),
              (rectButtonTab, "rectButtonTab", platform::Required),
              (alphaBtnChangeTab, "alphaBtnChangeTab", platform::Required),
              (rectFillBtnChange, "rectFillBtnChange", platform::Required),
              (rectIconChangeBag, "rectIconChangeBag", platform::Required),
              (rectIconChangeEquipment, "rectIconChangeEquipment", platform::Required))

void RegisterProfileLayoutReaders() {
    Frontend::UI::View::Equipments::RegisterEquipmentViewLayoutReaders();
    // A component needs both a field list above and a place in this type list.
    platform::RegisterLayoutReaders<ContainerEquipments, ContainerCurses, PlayerProfilePopup>();
}

}  // namespace Game::MetaUI::Profile
