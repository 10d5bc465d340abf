#pragma once

#include <string_view>

#include "config/tables/meta/reward.h"
#include "core/result.h"

namespace Game {

// A reward logic, bound by its key ("reward_add-resource"...).
class ILogic {
public:
    virtual ~ILogic() = default;
    virtual Quendar::Core::Result<> Invoke(const RewardSystems::LogicParameters& parameters) = 0;
    // Reads the logic's parameters from its authoring cell; an empty cell gives empty ones.
    virtual RewardSystems::LogicParameters ParseParameters(std::string_view text) const = 0;
};

}  // namespace Game
