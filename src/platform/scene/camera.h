#pragma once

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace platform {

// An orthographic camera: 100 pixels per world unit at the reference height, so an orthographic
// size of 10.8 shows 21.6 units over 2160 pixels. Screen points are pixels, Y up, origin
// bottom-left; z of a screen point is the depth in front of the camera.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    struct Settings {
        float orthographicSize = 10.8f;
    };
    const Settings& settings() const noexcept { return settings_; }

    float orthographicSize() const noexcept { return settings_.orthographicSize; }
    void SetOrthographicSize(float size) noexcept { settings_.orthographicSize = size; }

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    float PixelsPerUnit() const;

    // The first active camera tagged "MainCamera" in the loaded scenes, or null.
    static Camera* main();

    std::shared_ptr<Component> Clone() const override;

private:
    Settings settings_;
};

}  // namespace platform
