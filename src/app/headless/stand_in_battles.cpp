/*
 * Binds the three battle events' names to factories that differ only in the difficulty they hand
 * to the battle.
 */
#include "app/headless/stand_in_battles.h"

#include <memory>

#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"

namespace Game::App::Headless {

void RegisterStandInBattles() {
    using Quendar::Core::TypeBinder::Binder;
    auto make = [](Game::BattleDifficulty difficulty) {
        // Captures by value, since `difficulty` is gone once `make` returns; each call builds a
        // new battle.
        return [difficulty] { return std::shared_ptr<IBattle>(std::make_shared<StandInBattle>(difficulty)); };
    };
    Binder<IBattle>::Register("NormalBattle", make(Game::BattleDifficulty::Normal));
    Binder<IBattle>::Register("EliteBattle", make(Game::BattleDifficulty::Elite));
    Binder<IBattle>::Register("BossBattle", make(Game::BattleDifficulty::Boss));
}

}  // namespace Game::App::Headless
