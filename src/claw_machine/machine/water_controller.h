#pragma once

#include <cstdint>
#include <memory>

#include "combat_world/claw_machine.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace platform {
class BuoyancyEffector2D;
class SpriteRenderer;
}  // namespace platform

namespace Game {

// The pool water: a buoyancy effector whose surface follows the battle's water level, and a
// picture whose height follows the surface.
class WaterController : public platform::Component, public IWaterController {
public:
    // A quarter second per unit of height.
    static constexpr float kSecondsPerUnit = 0.25f;

    struct Settings {
        platform::BuoyancyEffector2D* buoyancyEffector = nullptr;
        platform::SpriteRenderer* spriteRenderer = nullptr;
    };

    WaterController() = default;
    explicit WaterController(const Settings& settings) : settings_(settings) {}

    static float TargetSurfaceOf(int32_t level);

    void SetWaterLevel(int32_t level) override;
    void ChangeEffectorSurfaceLevel(float level);

    float maxSurfaceLevel() const noexcept { return maxSurfaceLevel_; }
    const std::shared_ptr<platform::Tweener<float>>& tween() const noexcept { return changeWaterLevelTween_; }

protected:
    void Awake() override;

private:
    void ApplySurface(float level);

    Settings settings_;
    std::shared_ptr<platform::Tweener<float>> changeWaterLevelTween_;
    float maxSurfaceLevel_ = 0;
    float originalSpriteRendererYScale_ = 1;
    float spriteRendererYScaleStep_ = 0.25f;
};

}  // namespace Game
