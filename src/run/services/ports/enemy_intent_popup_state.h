#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "run/entities/entity.h"
#include "run/services/ports/popup_controller.h"

namespace Game::GameSystem {

// The enemy-intent popup (PopupIndex::EnemyIntent): the enemies to list, in order, and the board
// slot of the one to select (the first listed when none stands there).
struct EnemyIntentPopupState : IPopupState {
    EnemyIntentPopupState(int32_t selectionIndex, std::vector<std::shared_ptr<Entity>> enemies)
        : SelectionIndex(selectionIndex), Enemies(std::move(enemies)) {}
    int32_t SelectionIndex = 0;
    std::vector<std::shared_ptr<Entity>> Enemies;
};

}  // namespace Game::GameSystem
