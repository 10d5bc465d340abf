#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "run/entities/entity.h"
#include "run/services/ports/popup_controller.h"

namespace Game::GameSystem {

// The enemy-intent popup (PopupIndex::EnemyIntent): the enemies to list, in order, and the board
// slot of the one to select (the first listed when none stands there). Equal by the slot and the
// same enemies in the same order.
struct EnemyIntentPopupState : IPopupState {
    EnemyIntentPopupState(int32_t selectionIndex, std::vector<std::shared_ptr<Entity>> enemies)
        : SelectionIndex(selectionIndex), Enemies(std::move(enemies)) {}
    int32_t SelectionIndex = 0;
    std::vector<std::shared_ptr<Entity>> Enemies;

    friend bool operator==(const EnemyIntentPopupState& a, const EnemyIntentPopupState& b) {
        return a.SelectionIndex == b.SelectionIndex && a.Enemies == b.Enemies;
    }
    size_t Hash() const noexcept;
};

}  // namespace Game::GameSystem

template <>
struct std::hash<Game::GameSystem::EnemyIntentPopupState> {
    size_t operator()(const Game::GameSystem::EnemyIntentPopupState& state) const noexcept {
        return state.Hash();
    }
};
