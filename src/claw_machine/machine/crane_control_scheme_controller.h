#pragma once

#include <cstdint>

namespace platform {
class RectTransform;
}

namespace Game {

enum class ControlScheme : uint8_t { Button = 0, Joystick = 1 };

// An on-screen control scheme the crane switches on and animates while the player steers.
class ICraneControlSchemeController {
public:
    virtual ~ICraneControlSchemeController() = default;
    virtual void MoveHorizontal(float speed) = 0;
    virtual void MoveDown() = 0;
    virtual void MoveUp() = 0;
    virtual void SetActive(bool isActive) = 0;
    virtual platform::RectTransform* GrabButtonRectTransform() = 0;
};

}  // namespace Game
