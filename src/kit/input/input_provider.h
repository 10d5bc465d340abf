#pragma once

#include "core/result.h"
#include "kit/input/input_types.h"
#include "platform/input/input_system.h"
#include "platform/math/vector.h"

namespace platform {
class Camera;
}

namespace Quendar::Core {

// One source of the pointer: the mouse on a desktop, the first touch elsewhere.
class IInputProvider {
public:
    virtual ~IInputProvider() = default;
    virtual void Initialize() = 0;
    virtual void Update() = 0;
    virtual bool IsMoved() = 0;
    virtual Result<platform::Vector3> WorldPos(const platform::Camera& camera) = 0;
    virtual platform::Vector2 MousePos() = 0;
    virtual bool GetMouse() = 0;
    virtual bool GetMouseUp() = 0;
    virtual bool GetMouseDown() = 0;
    virtual bool IsOverLayer(int layer) = 0;
    virtual bool IsHandled(const InputSnapshot& snapshot, int defaultLayer) = 0;
};

// The desktop pointer, read from the input system each call; it keeps no state.
class MouseInputProvider final : public IInputProvider {
public:
    void Initialize() override {}
    void Update() override {}
    bool IsMoved() override;
    Result<platform::Vector3> WorldPos(const platform::Camera& camera) override;
    platform::Vector2 MousePos() override;
    bool GetMouse() override;
    bool GetMouseUp() override;
    bool GetMouseDown() override;
    // True when the UI's last raycast hit nothing or hit an object on the layer.
    bool IsOverLayer(int layer) override;
    bool IsHandled(const InputSnapshot& snapshot, int defaultLayer) override;
};

// The first active touch; further fingers are ignored.
class TouchInputProvider final : public IInputProvider {
public:
    void Initialize() override;
    void Update() override;
    bool IsMoved() override;
    // An error with the empty text while no finger is down.
    Result<platform::Vector3> WorldPos(const platform::Camera& camera) override;
    // Negative infinity in both coordinates while no finger is down.
    platform::Vector2 MousePos() override;
    bool GetMouse() override;
    bool GetMouseUp() override;
    bool GetMouseDown() override;
    // Raycasts the UI under the touch: nothing hit counts as over the layer.
    bool IsOverLayer(int layer) override;
    // Taken when the press began: a finger's hits change as it moves.
    bool IsHandled(const InputSnapshot& snapshot, int defaultLayer) override;

private:
    bool _isTouching = false;
    platform::Vector2 _pos{};
    platform::TouchPhase _touchPhase = platform::TouchPhase::None;
};

}  // namespace Quendar::Core
