#pragma once

namespace Game::Widgets {

// The layout readers of the economy tooltip: "EconomyTooltip" ("rectContent", "rectArrow",
// "tooltipElement") and "EconomyTooltipElement" ("rectContent", "iconEconomy", "textTitle",
// "textDescription"), all node paths. Repeatable.
void RegisterEconomyTooltipLayoutReaders();

}  // namespace Game::Widgets
