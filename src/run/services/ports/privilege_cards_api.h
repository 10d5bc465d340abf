#pragma once

#include <string_view>

#include "config/types/privilege_type.h"

namespace Game::GameSystem {

// The bought privilege cards (PrivilegeCards.API).
class IPrivilegeCardsApi {
public:
    static constexpr std::string_view kPortName = "PrivilegeCards.API";
    virtual ~IPrivilegeCardsApi() = default;

    // True when the cards grant every bit of the type; None always.
    virtual bool HasPrivilege(RetentionLayer::PrivilegeType type) const = 0;
};

}  // namespace Game::GameSystem
