/*
 * Binds the fields of the equipment selection popup, its three nested containers and their row
 * elements to layout entries, then passes all six types to the layout loader in a single call.
 * Each field list sits in the namespace of the type it describes, and the using declarations bring
 * the nested types into the popup's scope for its own list and for the registration. A type added
 * to the popup needs both its own field list and an entry in that registration.
 */
#include "meta_ui/equipment/selection/selection_layout_readers.h"

#include "meta_ui/equipment/selection/equipment_info_header.h"
#include "meta_ui/equipment/selection/equipment_lists.h"
#include "meta_ui/equipment/selection/selection_equipment_popup.h"
#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"
#include "widgets/currency_element.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup::SelectionEquipment::EquipmentInfo {
// Entries written as a bare member name use that name alone; no field of this container carries
// the required mark.
LAYOUT_FIELDS(ContainerEquipmentInfo, equipmentElement, textName, textRarity, textTagType, textSlotLevel,
              imageRarityIcon, imagePlaceHolderTag, imageTagSymbolIcon, imageLock, imageUnlock, btnLockState)
}

namespace Game::Frontend::UI::Popup::SelectionEquipment::BasicStat {
// One stat row. The container below builds on an element prefab, so this row type is registered
// separately from it.
LAYOUT_FIELDS(BasicStatElement, imageBackground, textStatTitle, textStatValue)
LAYOUT_FIELDS(ContainerBasicStat, (rectContent, "rectContent", platform::Required),
              (statContent, "statContent", platform::Required),
              (elementPrefab, "elementPrefab", platform::Required), dividePrefab)
}  // namespace Game::Frontend::UI::Popup::SelectionEquipment::BasicStat

namespace Game::Frontend::UI::Popup::SelectionEquipment::EquipmentSkills {
// The skill lists mirror the stat lists: content rectangles and prefab are required, the divider
// is not.
LAYOUT_FIELDS(EquipmentSkillsElement, imageBackground, imageRarityIcon, imageLockIcon, textDescription)
LAYOUT_FIELDS(ContainerEquipmentSkills, (rectContent, "rectContent", platform::Required),
              (skillContent, "skillContent", platform::Required),
              (elementPrefab, "elementPrefab", platform::Required), dividePrefab)
}  // namespace Game::Frontend::UI::Popup::SelectionEquipment::EquipmentSkills

namespace Game::Frontend::UI::Popup::SelectionEquipment {

using BasicStat::BasicStatElement;
using BasicStat::ContainerBasicStat;
using EquipmentInfo::ContainerEquipmentInfo;
using EquipmentSkills::ContainerEquipmentSkills;
using EquipmentSkills::EquipmentSkillsElement;

// The three containers and the scroll rectangle are marked required, while the buttons, cost
// rectangles and currencies are plain entries.
LAYOUT_FIELDS(SelectionEquipmentPopup, popupTweening, rectContent,
              (scrollRect, "scrollRect", platform::Required), imageBackground,
              (containerEquipmentInfo, "containerEquipmentInfo", platform::Required),
              (containerBasicStat, "containerBasicStat", platform::Required),
              (containerEquipmentSkills, "containerEquipmentSkills", platform::Required), rectContainerButton,
              rectContainerCost, materialCurrency, goldCurrency, btnClose, btnUnequip, btnEquip, btnUpgrade)

void RegisterSelectionEquipmentLayoutReaders() {
    // The nested types are listed ahead of the popup that refers to them.
    platform::RegisterLayoutReaders<ContainerEquipmentInfo, BasicStatElement, ContainerBasicStat,
                                    EquipmentSkillsElement, ContainerEquipmentSkills,
                                    SelectionEquipmentPopup>();
}

}  // namespace Game::Frontend::UI::Popup::SelectionEquipment
