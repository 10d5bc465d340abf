#pragma once

namespace Game::App {

// Builds the game's sound players over the installed sound manager (the null one until a real one
// is installed; install it first: the players keep a reference to it) and makes their core player
// the interface sounds' one. Runs at start, before anything may play a sound or set a volume.
void InitializeAudio();

}  // namespace Game::App
