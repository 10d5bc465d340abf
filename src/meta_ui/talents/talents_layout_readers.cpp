/*
 * Ties the serialized fields of the talent tree's components to their members, so that the layout
 * loader can fill them in. Each LAYOUT_FIELDS list describes one component and stands in that
 * component's own namespace. RegisterTalentsLayoutReaders then hands all five types to the loader
 * in one call, which has to come before a layout that uses them is loaded.
 */
#include "meta_ui/talents/talents_layout_readers.h"

#include "kit/ui/tooltip_trigger.h"
#include "meta_ui/talents/container_talent_tree.h"
#include "meta_ui/talents/talent_icon_element.h"
#include "meta_ui/talents/talent_tree_element.h"
#include "meta_ui/talents/talent_tree_tooltip_element.h"
#include "meta_ui/talents/talent_tree_view.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/currency_element.h"

namespace Game::Frontend::UI::View::TalentTrees::ToolTips {

// Fields in brackets carry platform::Required; rectImage and paddingY are listed bare, without
// that mark.
LAYOUT_FIELDS(TalentTreeTooltipElement, (rectContent, "rectContent", platform::Required),
              (canvasGroup, "canvasGroup", platform::Required), rectImage,
              (title, "title", platform::Required), (description, "description", platform::Required),
              (btnUnlock, "btnUnlock", platform::Required),
              (currencyElement, "currencyElement", platform::Required), paddingY)

}  // namespace Game::Frontend::UI::View::TalentTrees::ToolTips

namespace Game::Frontend::UI::View::TalentTrees::Elements {

// Only the icon and its button are marked as required here; the decorations around them are not.
LAYOUT_FIELDS(TalentIconElement, (icon, "icon", platform::Required), iconEffect, connector, notice, border,
              selectionCircle, selectionCircle1, (btn, "btn", platform::Required))
LAYOUT_FIELDS(TalentTreeElement, (statIconElement, "statIconElement", platform::Required),
              (perkIconElement, "perkIconElement", platform::Required), levelImage, levelText)

}  // namespace Game::Frontend::UI::View::TalentTrees::Elements

namespace Game::Frontend::UI::View::TalentTrees::Collections {

// The scroller and the cell template are both required, since rows are made from one and shown in
// the other.
LAYOUT_FIELDS(ContainerTalentTree, canvasGroup, (scroller, "scroller", platform::Required),
              (cellTemplate, "cellTemplate", platform::Required))

}  // namespace Game::Frontend::UI::View::TalentTrees::Collections

namespace Game::Frontend::UI::View::TalentTrees {

// The two particles are not marked as required, unlike the list and the tooltip.
LAYOUT_FIELDS(TalentTreeView, canvasGroup, (containerTalentTree, "containerTalentTree", platform::Required),
              tooltipTrigger, (talentTreeTooltipElement, "talentTreeTooltipElement", platform::Required),
              coreUIParticle, perkUIParticle)

void RegisterTalentsLayoutReaders() {
    // A component added to this view needs its own field list above and a place among these types.
    platform::RegisterLayoutReaders<ToolTips::TalentTreeTooltipElement, Elements::TalentIconElement,
                                    Elements::TalentTreeElement, Collections::ContainerTalentTree,
                                    TalentTreeView>();
}

}  // namespace Game::Frontend::UI::View::TalentTrees
