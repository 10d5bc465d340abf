#pragma once

#include <optional>

#include "config/values/resource.h"

namespace Game {

// A choice that can be passed, with what passing grants (none: nothing).
class ISkippable {
public:
    virtual ~ISkippable() = default;
    virtual std::optional<Resource> SkipReward() const = 0;
};

}  // namespace Game
