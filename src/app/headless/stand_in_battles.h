#pragma once

#include "combat/model/combat_controller.h"
#include "run/factories/battle.h"

namespace Game::App::Headless {

// The three battle events as the harness plays them until the day loop registers its own: each
// only names its difficulty (so elite and boss battles get their scaling and warning) and keeps
// the battle-end hooks' defaults.
class StandInBattle final : public IBattle, public ICombatController {
public:
    explicit StandInBattle(Game::BattleDifficulty difficulty) : difficulty_(difficulty) {}
    Game::BattleDifficulty BattleDifficulty() const override { return difficulty_; }

private:
    Game::BattleDifficulty difficulty_;
};

// Registers them under "NormalBattle", "EliteBattle" and "BossBattle"; pass it to
// RegisterAllBindings as the extra registration.
void RegisterStandInBattles();

}  // namespace Game::App::Headless
