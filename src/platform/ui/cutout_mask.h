#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace platform {

// A dim over its rect with a hole where `hole` lies (the tutorial focus). A plain hole is drawn as
// four quads around it; with a hole sprite the hole takes the sprite's shape (simple, or sliced
// with its multiplier) over the hole's rect, the dim's alpha lowered by the sprite's. Taps inside
// the hole's rect pass through to what lies below, whatever its shape.
class CutoutMask : public Graphic {
public:
    RectTransform* hole() const noexcept { return hole_; }
    void SetHole(RectTransform* hole) noexcept { hole_ = hole; }
    const SpritePtr& holeSprite() const noexcept { return holeSprite_; }
    void SetHoleSprite(SpritePtr s) noexcept { holeSprite_ = std::move(s); }
    ImageType holeType() const noexcept { return holeType_; }
    // Simple or sliced; a filled type draws as simple.
    void SetHoleType(ImageType t) noexcept { holeType_ = t; }
    float holePixelsPerUnitMultiplier() const noexcept { return holePpuMultiplier_; }
    void SetHolePixelsPerUnitMultiplier(float m) noexcept { holePpuMultiplier_ = m > 0.01f ? m : 0.01f; }

    // The hole in this rect's local space (empty when there is none).
    Rect LocalHole() const;
    void Populate(const DrawContext& ctx) const override;
    bool HitTest(Vector2 world) const override;
    std::shared_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& map) override;

private:
    RectTransform* hole_ = nullptr;
    SpritePtr holeSprite_;
    ImageType holeType_ = ImageType::Simple;
    float holePpuMultiplier_ = 1;
};

}  // namespace platform
