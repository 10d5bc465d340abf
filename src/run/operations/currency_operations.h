#pragma once

#include <vector>

#include "config/values/resource.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/event_context.h"

namespace Game::Gameplay::Operations {

class CurrencyOperations {
public:
    // Adds each resource's signed amount to the hero's currency of its main id, shows each new
    // amount (the first clip starts a group) and leaves a CurrencyChanged trigger per resource.
    // False for an empty list. A main id that is no currency is an argument error before the
    // first resource applies; nothing bounds the amounts (callers test CanAfford).
    static bool UpdateQuantity(BaseGameplayModeData& data, const std::vector<Resource>& currencies,
                               const EventContext& context);
};

}  // namespace Game::Gameplay::Operations
