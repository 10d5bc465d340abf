#include "core/screen/game_visual_configuration.h"

#include "core/screen/cam.h"
#include "platform/scene/camera.h"
#include "platform/screen.h"

namespace Quendar::Core {

void GameVisualConfiguration::Initialize() {
    const platform::Rect safe = platform::Screen::SafeArea();
    const float width = platform::Screen::width();
    if (safe.width > 0 && safe.height > 0 && width > 0) {
        SafeAreaRatio = safe.height / safe.width;
        SafeXRatio = 2 * width / safe.height;
        SafeYRatio = 0.5f * safe.height / width;
    }
    SetupCamera();
}

void GameVisualConfiguration::SetupCamera() {
    // Nothing to size while no scene holds a camera: the game scene's screens are all overlay
    // canvases, and a run's camera comes with its world, after the entry point's first call.
    if (!platform::Camera::main()) return;
    platform::Camera* camera = Cam::Main();
    if (!camera) return;
    const float width = platform::Screen::width();
    const float height = platform::Screen::height();
    const platform::Rect safe = platform::Screen::SafeArea();
    if (width <= 0 || safe.width <= 0 || safe.height <= 0) return;
    if (SafeAreaRatio > PreferredRatio)
        camera->SetOrthographicSize(height * OrthographicSize / PreferredHeight * (PreferredWidth / width));
    else
        camera->SetOrthographicSize(height * OrthographicSize / safe.height * width / safe.width);
}

#ifndef CLAWRUN_RELEASE
void GameVisualConfiguration::ResetForTesting() {
    SafeAreaRatio = PreferredRatio;
    SafeXRatio = 1;
    SafeYRatio = 1;
}
#endif

}  // namespace Quendar::Core
