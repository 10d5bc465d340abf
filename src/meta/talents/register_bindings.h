#pragma once

namespace Game::RetentionLayer {

// The meta game's keyed logic: the seven talent perk effects. Before the registries start.
void RegisterBindings();

}  // namespace Game::RetentionLayer
