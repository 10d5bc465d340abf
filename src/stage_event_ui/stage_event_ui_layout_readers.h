#pragma once

namespace Game::StageEventPopups {

// The readers of the stage-event popups and their cards (assets/catalogue.d/stage_event_ui.json).
void RegisterStageEventUiLayoutReaders();

}  // namespace Game::StageEventPopups
