#pragma once

namespace Game::StageEvents {

// The seventeen small days: the eight fortunes, the trap and the two wisps, the two treasures, the
// campfire, the two sanctuary altars and the cursed altar.
void RegisterFortuneAndRestDays();

}  // namespace Game::StageEvents
