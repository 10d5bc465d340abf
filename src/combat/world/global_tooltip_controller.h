#pragma once

#include <cstdint>

namespace Game {

// The one open tooltip. Until the tooltips exist it only counts how often it was asked to hide.
class GlobalTooltipController {
public:
    static void HideTooltip() noexcept { ++hideCount_; }
    static int32_t HideCount() noexcept { return hideCount_; }
    static void ResetForTesting() noexcept { hideCount_ = 0; }

private:
    inline static int32_t hideCount_ = 0;
};

}  // namespace Game
