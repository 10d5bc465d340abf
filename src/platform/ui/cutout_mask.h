#pragma once

#include "platform/draw/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace platform {

// A dim over its rect with a hole where `hole` lies (the tutorial focus). A plain hole is drawn as
// four quads around it; with a hole sprite the hole takes the sprite's shape (simple, or sliced
// with its multiplier) over the hole's rect, the dim's alpha lowered by the sprite's. Taps inside
// the hole's rect pass through to what lies below, whatever its shape.
class CutoutMask : public Graphic {
public:
    struct Settings {
        RectTransform* hole = nullptr;
        SpritePtr holeSprite;
        ImageType holeType = ImageType::Simple;
        float holePpuMultiplier = 1;
    };
    const Settings& settings() const noexcept { return settings_; }

    RectTransform* hole() const noexcept { return settings_.hole; }
    void SetHole(RectTransform* hole) noexcept { settings_.hole = hole; }
    const SpritePtr& holeSprite() const noexcept { return settings_.holeSprite; }
    void SetHoleSprite(SpritePtr s) noexcept { settings_.holeSprite = std::move(s); }
    ImageType holeType() const noexcept { return settings_.holeType; }
    // Simple or sliced; a filled type draws as simple.
    void SetHoleType(ImageType t) noexcept { settings_.holeType = t; }
    float holePixelsPerUnitMultiplier() const noexcept { return settings_.holePpuMultiplier; }
    void SetHolePixelsPerUnitMultiplier(float m) noexcept {
        settings_.holePpuMultiplier = m > 0.01f ? m : 0.01f;
    }

    // The hole in this rect's local space (empty when there is none).
    Rect LocalHole() const;
    void Populate(const DrawContext& ctx) const override;
    bool HitTest(Vector2 world) const override;
    std::shared_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& map) override;

private:
    Settings settings_;
};

}  // namespace platform
