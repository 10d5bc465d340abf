#pragma once

namespace Game::RunUI {

// The readers of the run's two tooltips, with the rows they use: "KeywordTooltip"
// ("keywordPrefab", "rectKeyword", "highlightPrefab", "rectHighlight", and the tooltip's
// "rectContainer", "maskRect", "maskTemplate") and "EnemyIntentTooltip" ("currentIntent",
// "keywordPrefab", and the same three). Repeatable.
void RegisterTooltipsLayoutReaders();

// The shipped tooltips, set in the tooltip layer's keyword and enemy-intent templates.
inline constexpr const char* kKeywordTooltipAddress = "layouts/tooltips/keyword_tooltip";
inline constexpr const char* kEnemyIntentTooltipAddress = "layouts/tooltips/enemy_intent_tooltip";

}  // namespace Game::RunUI
