#pragma once

#include <vector>

#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {

class GameObject;

// Copies `source` under `parent` at once, at the world position and Euler rotation (degrees)
// given, and completes with the copies in the next frame's update phase. A cancellation ends the
// wait with OperationCanceled; the copy stays where it was made.
Task<std::vector<GameObject*>> InstantiateAsync(const GameObject* source, GameObject* parent,
                                                Vector3 position, Vector3 rotation,
                                                CancellationToken token = {});

}  // namespace platform
