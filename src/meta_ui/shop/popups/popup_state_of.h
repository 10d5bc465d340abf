#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "core/class_name.h"
#include "navigation/popup/popup_index.h"
#include "platform/exception.h"

namespace Game::MetaUI::Shop {

// The popup's own state, or an invalid-cast error naming the state given and the one expected.
template <class T>
std::shared_ptr<T> PopupStateOf(const std::shared_ptr<Navigation::Popup::IPopupState>& state) {
    if (auto own = std::dynamic_pointer_cast<T>(state)) return own;
    std::string name = "null";
    if (state) {
        const Navigation::Popup::IPopupState& given = *state;
        name = Quendar::Core::ClassName(typeid(given));
    }
    platform::Throw(platform::ExceptionKind::InvalidCast,
                    "The popup state " + name + " is not a " + Quendar::Core::ClassName<T>());
}

}  // namespace Game::MetaUI::Shop
