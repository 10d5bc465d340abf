#pragma once

#include <functional>

#include "run/services/ports/popup_controller.h"

namespace Game::GameSystem {

// The in-run settings popup (PopupIndex::Setting) and its two run actions.
struct SettingPopupState : IPopupState {
    std::function<void()> onClickAbandon;
    std::function<void()> onClickQuit;
};

}  // namespace Game::GameSystem
