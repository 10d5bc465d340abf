/*
 * Tells the layout loader which fields of the class progression popup's components a layout may
 * fill, and registers those components with it. Each field list stands in the namespace of its
 * component, and the register function at the end names the same ten types. It has to run before a
 * layout holding them is instantiated.
 */
#include "meta_ui/class_progression/class_progression_layout_readers.h"

#include "meta_ui/class_progression/class_progression_reward_popup.h"
#include "meta_ui/class_progression/container_claim_reward_element.h"
#include "meta_ui/class_progression/container_class_progression_reward.h"
#include "meta_ui/class_progression/container_unlock_elements.h"
#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/base_lock_element.h"
#include "widgets/progress_bar.h"

namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections {

// Parts shared by the cell components. Being a macro, the list is pasted into another list and its
// names are looked up in the component that list is for, so a component using it must have all
// seven.
#define PROGRESSION_CELL_PARTS canvasGroup, lockElement, goLock, goUnlock, divider, textLevel, fillBar
// Adds the grid's own parts for the cells that lay their rewards out in a grid. The passive, claw
// and obsolete recipe cells have no grid and take the shorter list.
#define PROGRESSION_GRID_PARTS                                                                        \
    PROGRESSION_CELL_PARTS, contentRect, elements, elementTemplate, cellSpacing, cellSize, cellScale, \
        cellYOffset

// Parts held in the settings member are listed by path; lockElement and claimElement are direct
// members.
LAYOUT_FIELDS(ProgressionRewardElement, settings.rectContent, settings.alphaContent, settings.imageRarity,
              settings.imageIcon, settings.textValue, settings.rectEquipment, settings.imageEquipmentType,
              settings.imageEquipmentTypeDarken, settings.imageEquipmentTierS, settings.imageEquipmentRarity,
              settings.textEquipmentRarity, settings.btnOnClick, settings.tickObject, lockElement,
              claimElement)
LAYOUT_FIELDS(ContainerClaimRewardElement, PROGRESSION_GRID_PARTS, buttonClaim, imageLock, imageClaimed)
LAYOUT_FIELDS(ContainerUnlockItem, PROGRESSION_GRID_PARTS, textUnlockItem, lowerPaddingY)
LAYOUT_FIELDS(ContainerUnlockRecipe, PROGRESSION_GRID_PARTS, textUnlockItem, lowerPaddingY)
LAYOUT_FIELDS(ContainerUnlockPerk, PROGRESSION_GRID_PARTS, textUnlockItem, lowerPaddingY)
LAYOUT_FIELDS(ContainerGainPassive, PROGRESSION_CELL_PARTS, textDescription)
LAYOUT_FIELDS(ContainerUnlockClaw, PROGRESSION_CELL_PARTS, textUnlockClaw, imageClaw, imageClawToken)
LAYOUT_FIELDS(ContainerUnlockRecipeObsolete, PROGRESSION_CELL_PARTS, itemIconElement, textDescription)

#undef PROGRESSION_GRID_PARTS
#undef PROGRESSION_CELL_PARTS

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections

namespace Game::Frontend::UI::Popup::ClassProgressionReward::Container {

// The bracketed form spells out the layout name and marks the field as required; the bare names
// carry no such mark.
LAYOUT_FIELDS(ContainerClassProgressionReward, canvasGroup, (scroller, "scroller", platform::Required),
              templates)

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward::Container

namespace Game::Frontend::UI::Popup::ClassProgressionReward {

// The same bracketed form marks the five parts this popup requires.
LAYOUT_FIELDS(ClassProgressionRewardPopup, (popupTweening, "popupTweening", platform::Required),
              (textLevel, "textLevel", platform::Required), textHeroType, imageFill,
              (progressBarExp, "progressBarExp", platform::Required),
              (classProgressionReward, "classProgressionReward", platform::Required),
              (buttonClose, "buttonClose", platform::Required), buttonHide)

void RegisterClassProgressionLayoutReaders() {
    // A component added to the field lists above needs its type added here too.
    platform::RegisterLayoutReaders<
        Collections::ProgressionRewardElement, Collections::ContainerClaimRewardElement,
        Collections::ContainerUnlockItem, Collections::ContainerUnlockRecipe,
        Collections::ContainerUnlockPerk, Collections::ContainerGainPassive, Collections::ContainerUnlockClaw,
        Collections::ContainerUnlockRecipeObsolete, Container::ContainerClassProgressionReward,
        ClassProgressionRewardPopup>();
}

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward
