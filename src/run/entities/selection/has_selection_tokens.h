#pragma once

#include <vector>

#include "run/entities/selection/selection_token.h"

namespace Game {

// The tokens a choice offers.
class IHasSelectionTokens {
public:
    virtual ~IHasSelectionTokens() = default;
    virtual const std::vector<SelectionToken>& SelectionTokens() const = 0;
};

}  // namespace Game
