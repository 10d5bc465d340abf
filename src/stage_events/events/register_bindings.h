#pragma once

namespace Game::StageEvents {

// Registers every stage-event class under its type's name (and its battle and combat-controller
// faces). Called before the registries are initialised: a new run's defaults walk the registry.
void RegisterBindings();

}  // namespace Game::StageEvents
