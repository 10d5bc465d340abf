#pragma once

#include "core/result.h"
#include "platform/math/vector.h"

namespace platform {
class Camera;
}

namespace Quendar::Core {

// The scene camera kept at hand, and the pointer's world position through it.
class Cam {
public:
    // The cached camera while it lives. Otherwise, when a main camera exists, the first active
    // camera of the loaded scenes is cached and returned; without one, nothing and the console
    // error "No Main Camera Found" (the next read looks again).
    static platform::Camera* Main();
    // The pointer in world space, or an error with the empty text when there is no camera or no
    // input source.
    static Result<platform::Vector3> MousePosition();

private:
    static inline platform::Camera* camera_ = nullptr;
};

}  // namespace Quendar::Core
