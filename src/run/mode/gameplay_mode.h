#pragma once

#include <memory>

#include "run/base_gameplay_mode.h"

namespace Game {

// A run mode as the rest of the game sees it: the run it plays.
class IGameplayMode {
public:
    virtual ~IGameplayMode() = default;
    virtual std::shared_ptr<BaseGameplayModeData> GetCurrentData() const = 0;
};

}  // namespace Game
