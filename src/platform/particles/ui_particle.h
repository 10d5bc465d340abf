#pragma once

#include "platform/ui/graphic.h"

namespace platform {

// Draws the particle systems of its node and the nodes below it inside the UI, at their place in
// the tree: under the group alpha and the masks above it. Never a raycast target.
class UIParticle : public Graphic {
public:
    UIParticle() { graphic_.raycastTarget = false; }

    // The mesh is built every frame from the live particles, so these have nothing to do.
    void SetAllDirty() noexcept {}
    void RefreshParticles() noexcept {}
    void Rebuild() noexcept {}

    // The first system at or below the node, with its children.
    void Play();
    void Stop();
    // Freezes every system it draws where it is; Play goes on from there.
    void Pause();
    // Emission on or off for every system it draws.
    void StartEmission();
    void StopEmission();

    void Populate(const DrawContext& ctx) const override;
    bool HitTest(Vector2) const override { return false; }

    std::shared_ptr<Component> Clone() const override;
};

}  // namespace platform
