#pragma once

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace platform {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree. In overlay mode world positions are screen pixels; in camera mode the
// canvas covers the camera's view and world positions are the camera's units. The root's rect is
// the screen divided by the scaler's factor.
class Canvas : public Component {
public:
    RenderMode renderMode() const noexcept { return renderMode_; }
    void SetRenderMode(RenderMode m) noexcept { renderMode_ = m; }
    Camera* worldCamera() const noexcept { return camera_; }
    void SetWorldCamera(Camera* c) noexcept { camera_ = c; }
    int sortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int order) noexcept { sortingOrder_ = order; }
    float scaleFactor() const noexcept { return scaleFactor_; }
    void SetScaleFactor(float f) noexcept { scaleFactor_ = f > 0 ? f : 1; }

    bool isRootCanvas() const;
    RectTransform& rectTransform() const;

    // Places the root rect over the screen (or the camera view); the UI system calls it before
    // layout, drawing and hit tests, and code may call it after changing the screen.
    void UpdatePlacement();
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;

    std::shared_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Camera* camera_ = nullptr;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
};

// Scale with screen size: the factor follows the width when `match` is 0 and the height at 1.
// The game matches width (a tall screen keeps 1080 across, a wide one keeps 2160 high through
// the run-time reference resolution).
class CanvasScaler : public Component {
public:
    Vector2 referenceResolution() const noexcept { return reference_; }
    void SetReferenceResolution(Vector2 r) noexcept { reference_ = r; }
    float matchWidthOrHeight() const noexcept { return match_; }
    void SetMatchWidthOrHeight(float m) noexcept { match_ = m; }
    float ScaleFactorFor(Vector2 screen) const;

    std::shared_ptr<Component> Clone() const override;

private:
    Vector2 reference_{1080, 2160};
    float match_ = 0;
};

}  // namespace platform
