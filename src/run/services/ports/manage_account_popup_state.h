#pragma once

#include <cstdint>

#include "run/services/ports/popup_controller.h"

namespace Game::GameSystem {

// The manage-account popup (PopupIndex::ManageAccount): the content shown first and the contents
// it offers.
struct ManageAccountPopupState : IPopupState {
    // Flags.
    enum class ContentType : uint8_t {
        None = 0,
        Login = 1,
        SignUp = 2,
        Recovery = 4,
        ChangePassword = 8,
        All = 255
    };
    ManageAccountPopupState(ContentType type, ContentType features) : Type(type), Features(features) {}
    ContentType Type = ContentType::None;
    ContentType Features = ContentType::None;
};

}  // namespace Game::GameSystem
