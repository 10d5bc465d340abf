#pragma once

namespace Game::StageEvents {

// Registers the days that fight or open a run: BeginRun, Tutorial, the three battles, the mimic,
// the thieves and the trial.
void RegisterFightingDayEvents();

}  // namespace Game::StageEvents
