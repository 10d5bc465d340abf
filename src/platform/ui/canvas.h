#pragma once

#include <memory>
#include <string>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace platform {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. In overlay mode world positions are screen pixels; in camera mode the
// canvas covers the camera's view and world positions are the camera's units. The root's rect is
// the screen divided by the scaler's factor. A world-space canvas stays where its node puts it
// (its rect as authored, its units the world's) and is seen through its camera, or the main
// camera when it has none. Camera and world canvases draw among the world's sprites, by sorting
// layer, order, then depth (the farther first); overlay canvases draw over everything.
class Canvas : public Component {
public:
    struct Settings {
        RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
        Camera* camera = nullptr;
        int sortingOrder = 0;
        std::string sortingLayerName = "Default";
        bool overrideSorting = false;
        float scaleFactor = 1;
    };
    const Settings& settings() const noexcept { return settings_; }

    RenderMode renderMode() const noexcept { return settings_.renderMode; }
    void SetRenderMode(RenderMode m) noexcept { settings_.renderMode = m; }
    Camera* worldCamera() const noexcept { return settings_.camera; }
    void SetWorldCamera(Camera* c) noexcept { settings_.camera = c; }
    // A root canvas's place among the others; a nested one's only when it overrides sorting
    // (it is then drawn, and hit, as a canvas of its own at that order).
    int sortingOrder() const noexcept { return settings_.sortingOrder; }
    void SetSortingOrder(int order) noexcept { settings_.sortingOrder = order; }
    // Used where the canvas draws among the world's sprites.
    const std::string& sortingLayerName() const noexcept { return settings_.sortingLayerName; }
    void SetSortingLayerName(std::string name) { settings_.sortingLayerName = std::move(name); }
    bool overrideSorting() const noexcept { return settings_.overrideSorting; }
    void SetOverrideSorting(bool on) noexcept { settings_.overrideSorting = on; }
    float scaleFactor() const noexcept { return settings_.scaleFactor; }
    void SetScaleFactor(float f) noexcept { settings_.scaleFactor = f > 0 ? f : 1; }

    bool isRootCanvas() const;
    // The root canvas above (or this one).
    const Canvas& rootCanvas() const;
    RectTransform& rectTransform() const;
    // The camera the root canvas is seen through: none for overlay (and for a camera canvas
    // whose camera is gone, which then acts as overlay).
    Camera* viewCamera() const;
    // True when the root canvas draws among the world's sprites rather than over them.
    bool drawsInWorld() const { return viewCamera() != nullptr; }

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
    Settings settings_;
    mutable std::weak_ptr<Component> mainCamera_;
};

// Scale with screen size: the factor follows the width when `match` is 0 and the height at 1.
// The game matches width (a tall screen keeps 1080 across, a wide one keeps 2160 high through
// the run-time reference resolution).
class CanvasScaler : public Component {
public:
    struct Settings {
        Vector2 reference{1080, 2160};
        float match = 0;
    };
    const Settings& settings() const noexcept { return settings_; }

    Vector2 referenceResolution() const noexcept { return settings_.reference; }
    void SetReferenceResolution(Vector2 r) noexcept { settings_.reference = r; }
    float matchWidthOrHeight() const noexcept { return settings_.match; }
    void SetMatchWidthOrHeight(float m) noexcept { settings_.match = m; }
    float ScaleFactorFor(Vector2 screen) const;

    std::shared_ptr<Component> Clone() const override;

private:
    Settings settings_;
};

// The canvas a node is drawn on: the nearest one on the node or above it; null outside any.
Canvas* CanvasOf(const GameObject& node);
// The root canvas a node is drawn on (the one its screen and world points go through); null
// outside any canvas.
const Canvas* RootCanvasOf(const GameObject& node);

}  // namespace platform
