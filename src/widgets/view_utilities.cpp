/*
 * Reads the playing clip's length, fits the canvas reference to the screen and toggles the
 * frame-rate overlay.
 */
#include "widgets/view_utilities.h"

#include "core/screen/game_visual_configuration.h"
#include "platform/debug_console/frame_rate_monitor.h"
#include "platform/scene/animator.h"
#include "platform/ui/canvas.h"

namespace Game::Widgets {

float AnimationUtility::GetCurrentAnimationClipLength(const platform::Animator& animator) {
    const auto clip = animator.CurrentClip(0);
    return clip ? clip->length : 0;
}

void CanvasSafeArea::Test() {
    // Awake runs this too, perhaps before the scaler is assigned; Test must then be called again.
    if (!settings.canvasScaler) return;
    using Config = Quendar::Core::GameVisualConfiguration;
    // One axis grows: 1080 x 2160 with SafeXRatio 1.25 becomes 1350 x 2160. Equal ratios take the
    // height branch.
    settings.canvasScaler->SetReferenceResolution(
        Config::SafeAreaRatio < Config::PreferredRatio
            ? platform::Vector2{Config::SafeXRatio * Config::PreferredWidth, Config::PreferredHeight}
            : platform::Vector2{Config::PreferredWidth, Config::SafeYRatio * Config::PreferredHeight});
}

void ViewControllerExtensions::ToggleFrameRateMonitor() {
    if (auto* monitor = platform::FrameRateMonitor::Instance()) monitor->ToggleVisible();
}

}  // namespace Game::Widgets
