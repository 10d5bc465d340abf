#pragma once

namespace Game::App::Headless {

// The run ports a battle on the screen reaches beyond the headless battle's, for the modes that
// draw it (`--window`, `--screenshot`); call it before the scene is built. Until the meta game
// provides the privilege cards, the recording stand-in that owns none is installed (one already
// installed is kept), as the meta start-up does: the speed button then steps 1, 2, 1... instead
// of asking a missing port for speed 3.
void InstallPresentedBattleStandIns();

}  // namespace Game::App::Headless
