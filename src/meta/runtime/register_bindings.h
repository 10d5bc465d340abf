#pragma once

namespace Game::RetentionLayer {

// The meta game's keyed logic: the seven talent perk effects, the seven quest conditions with
// their three progressions and three text formats, and the six reward logics. Before the
// registries start.
void RegisterBindings();

}  // namespace Game::RetentionLayer
