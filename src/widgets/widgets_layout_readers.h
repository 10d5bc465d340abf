#pragma once

namespace Game::Widgets {

// The layout readers of the screens' widgets: "EconomyTooltip" ("rectContent", "rectArrow",
// "tooltipElement") and "EconomyTooltipElement" ("rectContent", "iconEconomy", "textTitle",
// "textDescription"), all node paths. Repeatable.
void RegisterWidgetsLayoutReaders();

}  // namespace Game::Widgets
