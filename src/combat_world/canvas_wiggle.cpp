#include "combat_world/canvas_wiggle.h"

#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"

namespace Game {

void CanvasWiggle::Initialization() {
    canvas_ = gameObject().GetComponent<platform::Canvas>();
    if (canvas_) {
        renderMode_ = canvas_->renderMode();
        camera_ = canvas_->worldCamera();
    }
}

void CanvasWiggle::StartWiggle() {
    if (!settings.IsActive || !platform::IsAlive(canvas_)) return;
    if (canvas_->renderMode() == platform::RenderMode::WorldSpace) return;
    // Through camera space first, so the canvas is laid over the camera's view in world units;
    // in world space it then stays there while the camera shakes.
    if (platform::Camera* main = platform::Camera::main()) canvas_->SetWorldCamera(main);
    canvas_->SetRenderMode(platform::RenderMode::ScreenSpaceCamera);
    canvas_->UpdatePlacement();
    canvas_->SetRenderMode(platform::RenderMode::WorldSpace);
}

void CanvasWiggle::EndWiggle() {
    if (!settings.IsActive || !platform::IsAlive(canvas_)) return;
    canvas_->SetRenderMode(renderMode_);
    canvas_->SetWorldCamera(camera_);
    canvas_->SetSortingOrder(settings.sortingOrder);
    canvas_->UpdatePlacement();
}

std::shared_ptr<platform::Component> CanvasWiggle::Clone() const {
    auto copy = std::make_shared<CanvasWiggle>();
    copy->settings = settings;
    return copy;
}

}  // namespace Game
