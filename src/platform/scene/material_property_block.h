#pragma once

#include "platform/scene/material_properties.h"

namespace platform {

// Per-renderer values over its shared material (an item's outline and tint): the renderer keeps
// a copy of the block it was given, and a value set here wins over the material's.
class MaterialPropertyBlock : public MaterialProperties {};

}  // namespace platform
