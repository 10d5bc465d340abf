#pragma once

namespace Game::RunUI {

// The readers of the keyword and text rows: "KeywordElement" ("rectContent", "textTitle",
// "textDescription", "btnSubTooltip"), "StatusKeywordElement" (those and "rectDivide",
// "textCurrentStack", "textMaxStack") and "UITooltipElement" ("rectContent", "textContents").
// Repeatable.
void RegisterRowsLayoutReaders();

}  // namespace Game::RunUI
