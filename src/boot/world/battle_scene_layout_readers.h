#pragma once

namespace Game::Boot::World {

// The readers of the battle scene's own components: "Camera" (its orthographic size),
// "CameraShakerManager" (its shake channel) and "CanvasWiggle" (the sorting order given back after
// a shake). Registered once; the app's reader list calls it.
void RegisterBattleSceneLayoutReaders();

}  // namespace Game::Boot::World
