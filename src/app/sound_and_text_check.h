#pragma once

namespace clawrun {

// Prints every music and sound name the game's key converters give that has no playable entry,
// every fault of the localisation settings and tables, and every line of the tutorial missing from
// "TutorialLocalize"; true when there is none.
bool CheckSoundNamesAndLocalization();
// Every name of the language list draws: each fault names the character no installed font has.
bool CheckLanguageNameGlyphs();

}  // namespace clawrun
