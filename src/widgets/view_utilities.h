#pragma once

#include "platform/scene/component.h"

namespace platform {
class Animator;
class CanvasScaler;
}  // namespace platform

namespace Game::Widgets {

class AnimationUtility {
public:
    AnimationUtility() = delete;
    // The length of the clip playing on layer 0; 0 when none plays.
    static float GetCurrentAnimationClipLength(const platform::Animator& animator);
};

// Fits its canvas scaler's reference resolution to the screen's proportions when created (and
// on Test): a screen narrower than the reference widens the reference, a taller one heightens it.
class CanvasSafeArea : public platform::Component {
public:
    struct Settings {
        platform::CanvasScaler* canvasScaler = nullptr;
    };
    Settings settings;

    void Test();

protected:
    void Awake() override { Test(); }
};

class ViewControllerExtensions {
public:
    ViewControllerExtensions() = delete;
    // Shows or hides the frame-rate overlay; nothing in builds without one.
    static void ToggleFrameRateMonitor();
};

}  // namespace Game::Widgets
