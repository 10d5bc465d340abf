#pragma once

namespace clawrun {

// Prints every music and sound name the game's key converters give that has no playable entry,
// and every fault of the localisation settings and tables; true when there is none.
bool CheckSoundNamesAndLocalization();

}  // namespace clawrun
