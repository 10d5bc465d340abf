/*
 * Moves a water surface to the height of a numbered level and stretches the water sprite to match.
 * Awake records the starting surface and the sprite's scale, on which the later heights are based.
 * SetWaterLevel picks the target and starts or redirects a single tween, whose steps go through
 * ApplySurface.
 */
#include "claw_machine/machine/water_controller.h"

#include <cmath>

#include "platform/physics/buoyancy_effector_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/tween/tween_manager.h"

namespace Game {

void WaterController::Awake() {
    if (platform::IsAlive(settings_.buoyancyEffector))
        maxSurfaceLevel_ = settings_.buoyancyEffector->surfaceLevel();
    if (platform::IsAlive(settings_.spriteRenderer)) {
        platform::Transform& t = settings_.spriteRenderer->transform();
        // Has to be read before the scale is set to zero below, since later heights are a share of
        // it.
        originalSpriteRendererYScale_ = t.localScale().y;
        spriteRendererYScaleStep_ = 0.25f * originalSpriteRendererYScale_;
        platform::Vector3 s = t.localScale();
        s.y = 0;  // no water shown yet
        t.SetLocalScale(s);
    }
}

// Each level is half a unit: anything below 1 gives -2, and 4 or more stays at 0.
float WaterController::TargetSurfaceOf(int32_t level) {
    if (level < 1) return -2;
    if (level == 1) return -1.5f;
    if (level == 2) return -1;
    if (level == 3) return -0.5f;
    return 0;
}

void WaterController::SetWaterLevel(int32_t level) {
    const float target = TargetSurfaceOf(level);
    // Buoyancy is on before the surface rises; in a drain it stays on until the tween completes.
    if (level >= 1 && platform::IsAlive(settings_.buoyancyEffector))
        settings_.buoyancyEffector->SetEnabled(true);
    ChangeEffectorSurfaceLevel(target);
    // There is no tween if the effector was missing.
    if (!changeWaterLevelTween_) return;
    // Replaces any earlier completion, so a rise during a drain keeps the water on.
    if (level < 1) {
        auto* effector = settings_.buoyancyEffector;
        changeWaterLevelTween_->OnComplete([effector] {
            if (platform::IsAlive(effector)) effector->SetEnabled(false);
        });
    } else {
        changeWaterLevelTween_->OnComplete([] {});
    }
}

void WaterController::ChangeEffectorSurfaceLevel(float level) {
    if (!platform::IsAlive(settings_.buoyancyEffector)) return;
    // The time grows with the distance, so going from -2 to 0 takes twice as long as from -2 to
    // -1.
    const float duration = std::fabs(level - settings_.buoyancyEffector->surfaceLevel()) * kSecondsPerUnit;
    if (changeWaterLevelTween_ && changeWaterLevelTween_->IsActive()) {
        // Keeps its own start and plays again from it.
        changeWaterLevelTween_->ChangeEndValue(level, duration);
        return;
    }
    auto* effector = settings_.buoyancyEffector;
    changeWaterLevelTween_ = platform::Tweens::To(
        [effector] { return platform::IsAlive(effector) ? effector->surfaceLevel() : 0.0f; },
        [this](float x) { ApplySurface(x); }, level, duration);
    // The setter captures this, so the tween's life is tied to the game object.
    changeWaterLevelTween_->SetLink(&gameObject());
}

void WaterController::ApplySurface(float level) {
    if (platform::IsAlive(settings_.buoyancyEffector)) settings_.buoyancyEffector->SetSurfaceLevel(level);
    if (platform::IsAlive(settings_.spriteRenderer)) {
        platform::Transform& t = settings_.spriteRenderer->transform();
        platform::Vector3 s = t.localScale();
        // The height follows the distance from the surface recorded in Awake. If that was -2, a
        // surface of -1.5 gives 0.5 * 2 * 0.25, a quarter of the original scale, and a surface of
        // 0 gives all of it.
        s.y = spriteRendererYScaleStep_ * std::fabs(maxSurfaceLevel_ - level) * 2;
        t.SetLocalScale(s);
    }
}

}  // namespace Game
