#pragma once

#include "widgets/control_layout_readers.h"
#include "widgets/economy_layout_readers.h"
#include "widgets/economy_tooltip_layout_readers.h"
#include "widgets/item_widget_layout_readers.h"
#include "widgets/widget_layout_readers.h"

namespace Game::Widgets {

// Every layout reader of the widgets: the dialogue and safe area, the small controls and vitals,
// the economy tooltip, the run's item widgets and the resource grid and reward row, each file's declarations.
// Repeatable.
inline void RegisterWidgetsLayoutReaders() {
    RegisterWidgetLayoutReaders();
    RegisterControlLayoutReaders();
    RegisterEconomyTooltipLayoutReaders();
    RegisterItemWidgetLayoutReaders();
    RegisterEconomyLayoutReaders();
}

}  // namespace Game::Widgets
