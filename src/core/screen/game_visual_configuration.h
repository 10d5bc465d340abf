#pragma once

namespace Quendar::Core {

// The screen's proportions against the reference screen of 1080 x 2160 (ratio 2). The start-up
// computes the three ratios from the device's screen; until then they are the reference's.
struct GameVisualConfiguration {
    static constexpr float PreferredWidth = 1080;
    static constexpr float PreferredHeight = 2160;
    static constexpr float PreferredRatio = 2;

    inline static float SafeAreaRatio = 2;
    inline static float SafeXRatio = 1;
    inline static float SafeYRatio = 1;
};

}  // namespace Quendar::Core
