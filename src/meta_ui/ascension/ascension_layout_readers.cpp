/*
 * Declares which members of the ascension components are filled from layout data and registers a
 * reader for each component with the layout loader. The field lists come first, since the
 * registration function at the end instantiates the readers that use them. That function has to
 * run before a layout containing these components is loaded.
 */
#include "meta_ui/ascension/ascension_layout_readers.h"

#include "meta_ui/ascension/ascend_equipment_view.h"
#include "meta_ui/ascension/ascend_result_popup.h"
#include "meta_ui/ascension/container_ascend_dialog.h"
#include "meta_ui/ascension/container_materials.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"

namespace Game::Frontend::UI::View::AscendEquipment {

// A bare entry names just the member, while one in parentheses also gives its layout name and
// marks it platform::Required. Entries must match the member names exactly, including odd
// spellings such as alphaDecordAscentable. For AscendResultPopup the list covers its public
// pointers and materialElements; the private underscored members are run-time state and stay out
// of it.
LAYOUT_FIELDS(StatElement, rectContent, alphaContent, textName, textBaseValue, textToValue)
LAYOUT_FIELDS(ContainerAscendDialog, rectContainer, rectContent, alphaContent, isLimitContainerSize,
              minContainerSize, maxContainerSize, textName, textDescription, layoutTextDescription,
              (scrollRect, "scrollRect", platform::Required), (statPrefab, "statPrefab", platform::Required))
LAYOUT_FIELDS(MaterialElement, (equipment, "equipment", platform::Required), glowObject, btnOnClick,
              rectContent, alphaContent)
LAYOUT_FIELDS(ContainerMaterials, (fromEquipment, "fromEquipment", platform::Required),
              (toEquipment, "toEquipment", platform::Required), materialElements, rectMaterials,
              rectIconDecor, alphaEffectAscentable, rectEffectAscendable, particleAscendable,
              rectDecorAscendable, alphaDecordAscentable, rectArrowPrepareAscendable,
              imageArrowPrepareAscendable, (trailElement, "trailElement", platform::Required), raycastTrail)
LAYOUT_FIELDS(AscendEquipmentView, canvasGroup, canTransitionToSelf, skeletonGraphic,
              (containerMaterials, "containerMaterials", platform::Required),
              (containerEquipment, "containerEquipment", platform::Required),
              (containerAscendDialog, "containerAscendDialog", platform::Required), rectArrowDialogBottom,
              rectArrowDialogRight, btnAscend, btnReturn)
LAYOUT_FIELDS(AscendResultPopup, canvasGroup, alphaEffect, rectContent, rectSingle, rectMulti, npcSkeleton,
              currentEquipment, ascendDialog, effectEquipment, materialElements, scrollRect, textTitle,
              btnClose)

void RegisterAscensionLayoutReaders() {
    platform::RegisterLayoutReaders<ContainerAscendDialog, MaterialElement, ContainerMaterials,
                                    AscendEquipmentView, AscendResultPopup>();
    // StatElement is registered apart from the others because its layout name, AscendStatElement,
    // differs from its type name and is passed explicitly.
    platform::LayoutLoader::RegisterReader("AscendStatElement", platform::ReadDeclaredComponent<StatElement>);
}

}  // namespace Game::Frontend::UI::View::AscendEquipment
