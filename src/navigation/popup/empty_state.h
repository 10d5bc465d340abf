#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "navigation/popup/popup_index.h"

namespace Game::Navigation::Popup {

// The state of a popup that needs none. Every EmptyState equals every other and nothing else.
struct EmptyState final : IPopupState {
    friend bool operator==(const EmptyState&, const EmptyState&) noexcept { return true; }
    // Equality with any popup state: true exactly when it is an EmptyState too.
    bool Equals(const IPopupState& other) const noexcept {
        return dynamic_cast<const EmptyState*>(&other) != nullptr;
    }
    size_t GetHashCode() const noexcept { return 0; }
    std::string ToString() const { return "EmptyState { }"; }
};

}  // namespace Game::Navigation::Popup
