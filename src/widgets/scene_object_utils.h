#pragma once

#include <cstdint>
#include <functional>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class GameObject;
}

namespace Game::Widgets {

// Layers by mask.
class SceneObjectUtils {
public:
    SceneObjectUtils() = delete;
    // The lowest set bit's index; 0 for an empty mask.
    static int GetLayerIndex(uint32_t layerMask);
    static void SetLayer(platform::GameObject& sceneObject, uint32_t layerMask);
    // The object, then its descendants depth first in child order; null does nothing.
    static void SetLayerRecursively(platform::GameObject* sceneObject, uint32_t layerMask);
};

class TaskUtility {
public:
    TaskUtility() = delete;
    // Waits `seconds` of scaled game time, then runs `action` (when set). A cancelled token ends
    // the wait with a cancellation and the action does not run; the action's error ends it too.
    static platform::Task<> DelayCall(double seconds, std::function<void()> action,
                                      platform::CancellationToken cancellationToken = {});
};

}  // namespace Game::Widgets
