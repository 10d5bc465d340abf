#pragma once

#include <string>

#include "platform/assets/asset_handle.h"
#include "platform/math/vector.h"
#include "platform/scene/game_object.h"

namespace platform {

// One copy of the template at `address` under `parent` (a root of the active scene when null),
// made once the template has loaded: in the next frame, or in WaitForCompletion. The copy's
// handle holds one count of the template; releasing it destroys the copy at the end of the frame
// and gives that count back. The first form keeps the template's local values, the second places
// the copy at a world position and Euler rotation (degrees). A parent destroyed before the copy is
// made fails the handle.
AssetHandle<GameObject> InstantiateAsync(const std::string& address, GameObject* parent);
AssetHandle<GameObject> InstantiateAsync(const std::string& address, GameObject* parent, Vector3 position,
                                         Vector3 rotation);

}  // namespace platform
