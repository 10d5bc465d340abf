#include "widgets/economy_tooltip_layout_readers.h"

#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/economy_tooltip.h"

namespace Game::Widgets {
namespace {

using platform::ComponentEntry;
using platform::GameObject;

void ReadEconomyTooltipElement(const ComponentEntry& e) {
    auto* row = e.node.AddComponent<EconomyTooltipElement>();
    e.Reference("rectContent", [row](GameObject* o) { row->rectContent = platform::AsRect(o); });
    e.Reference("iconEconomy", [row, e](GameObject* o) {
        row->iconEconomy = o->GetComponent<platform::Image>();
        if (!row->iconEconomy) e.Fail("no Image at iconEconomy");
    });
    e.Reference("textTitle", [row, e](GameObject* o) {
        row->textTitle = o->GetComponent<platform::Text>();
        if (!row->textTitle) e.Fail("no Text at textTitle");
    });
    e.Reference("textDescription", [row, e](GameObject* o) {
        row->textDescription = o->GetComponent<platform::Text>();
        if (!row->textDescription) e.Fail("no Text at textDescription");
    });
}

void ReadEconomyTooltip(const ComponentEntry& e) {
    auto* tooltip = e.node.AddComponent<EconomyTooltip>();
    // The tooltip controller shuts it on a press elsewhere; it lays no mask of its own.
    tooltip->isUseMask = false;
    e.Reference("rectContent", [tooltip](GameObject* o) { tooltip->rectContent = platform::AsRect(o); });
    e.Reference("rectArrow", [tooltip](GameObject* o) { tooltip->rectArrow = platform::AsRect(o); });
    e.Reference("tooltipElement", [tooltip, e](GameObject* o) {
        tooltip->tooltipElement = o->GetComponent<EconomyTooltipElement>();
        if (!tooltip->tooltipElement) e.Fail("no EconomyTooltipElement at tooltipElement");
    });
}

}  // namespace

void RegisterEconomyTooltipLayoutReaders() {
    platform::LayoutLoader::RegisterReader("EconomyTooltipElement", ReadEconomyTooltipElement);
    platform::LayoutLoader::RegisterReader("EconomyTooltip", ReadEconomyTooltip);
}

}  // namespace Game::Widgets
