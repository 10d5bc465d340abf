#pragma once

#include "platform/layout/layout_reader.h"

namespace platform {

// The layout readers of the particles, the skeletons and the virtual list (the slider's sits with
// the other selectables in the loader).
void ReadParticleSystem(const ComponentEntry& e);
void ReadUIParticle(const ComponentEntry& e);
void ReadParticleAttractor(const ComponentEntry& e);
void ReadSkeletonGraphic(const ComponentEntry& e);
void ReadSkeletonAnimation(const ComponentEntry& e);
void ReadVirtualList(const ComponentEntry& e);

}  // namespace platform
