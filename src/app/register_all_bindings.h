#pragma once

#include <functional>

namespace Game::App {

// Every subsystem's key registrations, then the caller's `extra` ones, then the key registry
// itself and the battle states' slots. The game, the battle harness, the tests and the benchmarks
// all start through this one call, once per process.
void RegisterAllBindings(const std::function<void()>& extra = {});

}  // namespace Game::App
