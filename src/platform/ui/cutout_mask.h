#pragma once

#include "platform/ui/graphic.h"

namespace platform {

// A dim over its rect with a rectangular hole where `hole` lies (the tutorial focus). Drawn as
// four quads around the hole; taps inside the hole pass through to what lies below.
class CutoutMask : public Graphic {
public:
    RectTransform* hole() const noexcept { return hole_; }
    void SetHole(RectTransform* hole) noexcept { hole_ = hole; }

    // The hole in this rect's local space (empty when there is none).
    Rect LocalHole() const;
    void Populate(const DrawContext& ctx) const override;
    bool HitTest(Vector2 world) const override;
    std::shared_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& map) override;

private:
    RectTransform* hole_ = nullptr;
};

}  // namespace platform
