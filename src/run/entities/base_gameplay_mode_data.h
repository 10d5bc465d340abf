#pragma once

// The run model, defined with the run (and aliased there as BaseGameplayMode::Data). The logic
// interfaces of the entities take it by reference only.
namespace Game {
struct BaseGameplayModeData;
}  // namespace Game
