#pragma once

#include <cstdint>
#include <string>

#include "config/values/id.h"

namespace Game {

// Asset addresses formed by rule from ids.
class ResourceUtils {
public:
    static std::string GetGrabberPrefabAddress(int32_t id);
    // One of the row's variants at random, or the main id when it has none (or no row).
    static std::string GetGrabbableItemPrefabAddress(const Id& id);
    // The row's first variant, or the main id.
    static std::string GetItemIconAddress(const Id& id);
};

}  // namespace Game
