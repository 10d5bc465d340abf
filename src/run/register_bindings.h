#pragma once

namespace Game::Gameplay {

// Registers the run's logic classes under their keys. Called once at start-up, before
// Config::TypeBinder::Initialize().
void RegisterBindings();

}  // namespace Game::Gameplay
