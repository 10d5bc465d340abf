#include "widgets/economy_tooltip_layout_readers.h"

#include "platform/layout/layout_fields.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/economy_tooltip.h"

namespace Game::Widgets {

LAYOUT_FIELDS(EconomyTooltipElement, rectContent, iconEconomy, textTitle, textDescription)
LAYOUT_FIELDS(EconomyTooltip, rectContent, rectArrow, tooltipElement)

// The tooltip controller shuts it on a press elsewhere; it lays no mask of its own.
void LayNoMask(const platform::ComponentEntry&, EconomyTooltip& tooltip) {
    tooltip.isUseMask = false;
}
LAYOUT_MORE(EconomyTooltip, LayNoMask)

void RegisterEconomyTooltipLayoutReaders() {
    platform::RegisterLayoutReaders<EconomyTooltipElement, EconomyTooltip>();
}

}  // namespace Game::Widgets
