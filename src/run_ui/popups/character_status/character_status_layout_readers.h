#pragma once

namespace Game::RunUI {

// "CharacterStatusPopup" and "StatusEffectElement", with the effect row's, the rows' and the
// avatar's readers they stand on.
void RegisterCharacterStatusLayoutReaders();

}  // namespace Game::RunUI
