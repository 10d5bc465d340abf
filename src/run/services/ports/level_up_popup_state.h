#pragma once

#include <cstdint>
#include <functional>

#include "run/services/ports/popup_controller.h"

namespace Game::GameSystem::LevelUpPopup {

// The level-up popup (PopupIndex::LevelUp): which levels it shows, and what runs when it closes.
struct State : IPopupState {
    int32_t characterId = 1;
    int32_t oldLevel = 1;
    int32_t newLevel = 1;
    std::function<void()> onClose;
};

}  // namespace Game::GameSystem::LevelUpPopup
