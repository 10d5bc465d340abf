/*
 * Tells the layout loader how to fill the equipment view and its parts from a layout. Each
 * LAYOUT_FIELDS list names the members a layout may set for one component, and the function at the
 * end registers the readers built on those lists. The registration has to run before the view's
 * layout is instantiated, which is the order the test fixture keeps.
 */
#include "meta_ui/equipment/view/equipment_view_layout_readers.h"

#include "meta_ui/equipment/view/container_character_info.h"
#include "meta_ui/equipment/view/container_equipment.h"
#include "meta_ui/equipment/view/equipment_slot_element.h"
#include "meta_ui/equipment/view/equipment_view.h"
#include "meta_ui/equipment/view/equipment_view_parts.h"
#include "meta_ui/home/main_menu/equipment_toggle_control.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"
#include "widgets/stat_collection.h"

namespace Game::Frontend::UI::View::Equipments::CharacterInfo {

// A bare name lists a member with no further demand. A bracketed entry gives the member, its name
// as a string and platform::Required.
LAYOUT_FIELDS(EquipmentSlotElement, alphaContent, rectContent, (rectEmpty, "rectEmpty", platform::Required),
              (item, "item", platform::Required), textCurrentLevel, rectNoti, btnEmpty)
LAYOUT_FIELDS(ContainerCharacterInfo, characterSkeleton, equipmentSlots, powerStatElement, basicStatElements,
              btnDetailStat)

}  // namespace Game::Frontend::UI::View::Equipments::CharacterInfo

namespace Game::Frontend::UI::View::Equipments::Items {

// Only the scroller and the cell prefab are Required here.
LAYOUT_FIELDS(ContainerEquipment, emptyEquipmentObject, (scroller, "scroller", platform::Required),
              (cellPrefab, "cellPrefab", platform::Required), toggleControl, btnAscend, notiAscendObject)

}  // namespace Game::Frontend::UI::View::Equipments::Items

namespace Game::Frontend::UI::View::Equipments {

using CharacterInfo::ContainerCharacterInfo;
using CharacterInfo::EquipmentSlotElement;
using Items::ContainerEquipment;

// No entry of ContainerButton is Required, which fits the component: it tests each reference
// before using it. The view's four containers are all Required.
LAYOUT_FIELDS(ContainerButton, rectContent, alphaContent, btnClass, btnSkin, btnSpell, btnEncounter,
              btnRecipe)
LAYOUT_FIELDS(ContainerNotis, imageNotiClass, imageNotiSkin, imageNotiSpell, imageNotiEncounter)
LAYOUT_FIELDS(EquipmentView, canvasGroup,
              (containerCharacterInfo, "containerCharacterInfo", platform::Required),
              (containerButton, "containerButton", platform::Required),
              (containerEquipment, "containerEquipment", platform::Required),
              (containerNotis, "containerNotis", platform::Required))

void RegisterEquipmentViewLayoutReaders() {
    // A field list alone registers nothing, so a new component needs an entry here as well.
    // ContainerNotis is not in this list because it gets its reader under a separate name below.
    platform::RegisterLayoutReaders<EquipmentSlotElement, ContainerCharacterInfo, ContainerEquipment,
                                    ContainerButton, EquipmentView>();
    // The campaign view has a "ContainerNotis" of its own.
    platform::LayoutLoader::RegisterReader("EquipmentContainerNotis",
                                           platform::ReadDeclaredComponent<ContainerNotis>);
}

}  // namespace Game::Frontend::UI::View::Equipments
