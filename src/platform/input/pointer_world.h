#pragma once

#include <functional>
#include <optional>

#include "platform/math/vector.h"

namespace platform {

class Camera;

// Where the pointer is in the world, asked through the current input source. The input manager
// installs its mouse or touch source; until then (or with no camera) there is no answer.
class PointerToWorld {
public:
    using Source = std::function<std::optional<Vector3>(const Camera&)>;
    static void SetSource(Source source);
    static void ClearSource();
    static bool HasSource();
    // Nothing when the camera is absent or destroyed, or no source is installed.
    static std::optional<Vector3> Get(const Camera* camera);
    // The mouse source: the pointer's screen position at depth 0 through the camera.
    static Source MouseSource();
    // The touch source: the last touch position while a touch is held.
    static Source TouchSource();
};

}  // namespace platform
