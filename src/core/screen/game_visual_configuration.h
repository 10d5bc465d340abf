#pragma once

namespace Quendar::Core {

// The screen's proportions against the reference portrait screen of 1080 x 2160 (ratio 2) at
// 100 pixels a world unit. The start-up computes the three ratios from the device's screen and
// sizes the main camera from them; until then they are the reference's.
struct GameVisualConfiguration {
    static constexpr float PreferredWidth = 1080;
    static constexpr float PreferredHeight = 2160;
    static constexpr float PreferredRatio = 2;
    static constexpr float PixelPerUnit = 100;
    // Half the reference height in world units.
    static constexpr float OrthographicSize = 10.8f;

    // Safe-area height / safe-area width.
    inline static float SafeAreaRatio = 2;
    // 2 x screen width / safe-area height.
    inline static float SafeXRatio = 1;
    // 0.5 x safe-area height / screen width.
    inline static float SafeYRatio = 1;

    // The three ratios from `platform::Screen`, then SetupCamera. A safe area without width or
    // height keeps the ratios as they were.
    static void Initialize();
    // The main camera's orthographic size: a screen taller than the reference keeps the
    // reference's visible width of 10.8 units; any other (a ratio of exactly 2 included) keeps
    // the safe area's height. Without a main camera nothing changes.
    static void SetupCamera();
#ifndef CLAWRUN_RELEASE
    // Back to the reference's ratios (tests).
    static void ResetForTesting();
#endif
};

}  // namespace Quendar::Core
