#pragma once

namespace Game::Hud {

// The layout readers of the battle HUD: its panels, the HUD controller, the player panel and its
// portrait, and the post-processing volume ("vignette" {color, intensity}, optional), each a table
// of (field, type) read from node paths; a path to nothing or to a node without that component
// fails the load naming the field. Also registers the shared controls' readers (the stat display,
// the currency bar, the card's button). Repeatable.
void RegisterHudLayoutReaders();

// The catalogued layout of each panel.
inline constexpr const char* kSpellBarLayout = "layouts/hud_spell_bar";
inline constexpr const char* kCastSpellPanelLayout = "layouts/hud_cast_spell_panel";
inline constexpr const char* kChestPanelLayout = "layouts/hud_chest_panel";
inline constexpr const char* kWarningEnemyPanelLayout = "layouts/hud_warning_enemy_panel";
inline constexpr const char* kRecruitPhasePanelLayout = "layouts/hud_recruit_phase_panel";
inline constexpr const char* kButtonGameSpeedLayout = "layouts/hud_button_game_speed";
inline constexpr const char* kDayTrackLayout = "layouts/hud_day_track";

}  // namespace Game::Hud
