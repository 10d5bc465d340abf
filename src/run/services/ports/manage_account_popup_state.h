/*
 * Holds two flag values from one enum, compared field by field and printed by name, so two states
 * are equal exactly when both values match.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/enums/enum.h"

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
        // Sets all eight bits, beyond the four named ones (1 + 2 + 4 + 8 = 15), so those four
        // combined do not compare equal to All.
        All = 255
    };
    ManageAccountPopupState(ContentType type, ContentType features) : Type(type), Features(features) {}
    ContentType Type = ContentType::None;
    ContentType Features = ContentType::None;

    bool operator==(const ManageAccountPopupState& other) const {
        return Type == other.Type && Features == other.Features;
    }
    // "ManageAccountPopupState { Type = Login, Features = All }".
    std::string ToString() const;
};
// Must come before ToString below, whose EnumName calls use these names.
ENUM_FLAGS(ManageAccountPopupState::ContentType, None, Login, SignUp, Recovery, ChangePassword, All)

inline std::string ManageAccountPopupState::ToString() const {
    return "ManageAccountPopupState { Type = " + platform::EnumName(Type) +
           ", Features = " + platform::EnumName(Features) + " }";
}

}  // namespace Game::GameSystem
