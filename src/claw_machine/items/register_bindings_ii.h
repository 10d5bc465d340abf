#pragma once

namespace Game::ClawMachine {

// The usages of the pool, claw, water, coin, grant, Block and heal items, and the item passives
// and auras. Called from RegisterBindings().
void RegisterItemBindingsII();

}  // namespace Game::ClawMachine
