/*
 * Connects layout data with these widgets. The card and the row name their fields for the
 * platform's generic readers, while the countdown has its own function because it depends on a
 * Text on the same node and converts its format. RegisterMetaUiWidgetsLayoutReaders hands all
 * three to the layout loader, which has to happen before a layout using them is instantiated.
 */
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"

#include <string>

#include "meta/time/timer_countdown.h"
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

void ReadTimerCountdown(const platform::ComponentEntry& e) {
    // Looked up once, while this entry is read, so a Text added to the node later would not be
    // found.
    auto* label = e.node.GetComponent<platform::Text>();
    if (!label) e.Fail("needs a Text before it on its node");
    auto* countdown = e.node.AddComponent<RetentionLayer::Timers::TimerCountdown>();
    countdown->SetLabel(label);
    // The form, prefix and suffix are the layout's: the flags as their sum (Hours 8, Minutes 4,
    // Seconds 2).
    if (e.props.contains("timeFormat"))
        countdown->UpdateTimeFormat(
            static_cast<RetentionLayer::Timers::TimeFormats>(e.props.value("timeFormat", 6)));
    // An absent key makes no call and the countdown keeps its own default; an empty string that is
    // present is passed on.
    if (e.props.contains("prefix")) countdown->UpdatePrefix(e.props.value("prefix", std::string()));
    if (e.props.contains("suffix")) countdown->UpdateSuffix(e.props.value("suffix", std::string()));
}

void RegisterMetaUiWidgetsLayoutReaders() {
    platform::RegisterLayoutReaders<EquipmentElement, EquipmentCollection>();
    platform::LayoutLoader::RegisterReader("TimerCountdown", ReadTimerCountdown);
}

}  // namespace Game::MetaUI::Widgets
