#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"

#include "meta_ui/widgets/equipment_collection.h"
#include "meta_ui/widgets/equipment_element.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace Game::MetaUI::Widgets {

LAYOUT_SETTINGS(EquipmentElement, alphaContent, rectContent, rectTierS, rectRarityRank, rectTagSelected,
                rectTagPower, rectTagAscend, rectTagTick, rectTagLock, imageBaseDarken, imageTypeDarken,
                imageRarity, imageType, imageIcon, imageRarityTier, textRarityRank, btnOnClick)
LAYOUT_FIELDS(EquipmentCollection, container, elementPrefab, elements)

void RegisterMetaUiWidgetsLayoutReaders() {
    platform::RegisterLayoutReaders<EquipmentElement, EquipmentCollection>();
}

}  // namespace Game::MetaUI::Widgets
