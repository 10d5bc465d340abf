#pragma once

#include <string>

#include "platform/draw/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_element.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class RadialOrigin { Bottom, Right, Top, Left };

// The quads of `sprite` over `local` (a rect of `rt`): one, or nine when sliced with a border, the
// border scaled by the sprite's pixels per unit and `ppuMultiplier`.
void EmitSpriteRect(const DrawContext& ctx, const RectTransform& rt, Rect local, const SpritePtr& sprite,
                    ImageType type, float ppuMultiplier, Color c);

// A sprite, or with none a solid quad in the colour (dims, backgrounds).
class Image : public Graphic, public ILayoutElement {
public:
    // Everything an instantiated copy takes over.
    struct Settings {
        SpritePtr sprite;
        ImageType type = ImageType::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        float fillAmount = 1;
        bool fillFromEnd = false;
        RadialOrigin radialOrigin = RadialOrigin::Bottom;
        bool fillClockwise = true;
        float ppuMultiplier = 1;
        bool preserveAspect = false;
    };
    const Settings& settings() const noexcept { return settings_; }

    const SpritePtr& sprite() const noexcept { return settings_.sprite; }
    void SetSprite(SpritePtr s) noexcept;
    ImageType type() const noexcept { return settings_.type; }
    void SetType(ImageType t) noexcept { settings_.type = t; }
    FillMethod fillMethod() const noexcept { return settings_.fillMethod; }
    void SetFillMethod(FillMethod m) noexcept { settings_.fillMethod = m; }
    float fillAmount() const noexcept { return settings_.fillAmount; }
    void SetFillAmount(float f) noexcept { settings_.fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
    bool fillOrigin() const noexcept { return settings_.fillFromEnd; }
    void SetFillFromEnd(bool on) noexcept { settings_.fillFromEnd = on; }
    // Radial 360: the edge the wedge starts from, and its direction.
    RadialOrigin radialOrigin() const noexcept { return settings_.radialOrigin; }
    void SetRadialOrigin(RadialOrigin o) noexcept { settings_.radialOrigin = o; }
    bool fillClockwise() const noexcept { return settings_.fillClockwise; }
    void SetFillClockwise(bool on) noexcept { settings_.fillClockwise = on; }
    float pixelsPerUnitMultiplier() const noexcept { return settings_.ppuMultiplier; }
    void SetPixelsPerUnitMultiplier(float m) noexcept { settings_.ppuMultiplier = m > 0.01f ? m : 0.01f; }
    bool preserveAspect() const noexcept { return settings_.preserveAspect; }
    void SetPreserveAspect(bool on) noexcept { settings_.preserveAspect = on; }
    // Copies every setting but the sprite from another image (type, fill, slicing).
    void CopyTypeFrom(const Image& other);

    // Sizes the rect to the sprite's pixels over its pixels per unit (times 100 on a canvas).
    void SetNativeSize();

    void Populate(const DrawContext& ctx) const override;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float minHeight() const override { return 0; }
    float preferredHeight() const override;

    std::shared_ptr<Component> Clone() const override;

private:
    void PopulateQuads(const DrawContext& ctx) const;
    void PopulateRadial(const DrawContext& ctx, const RectTransform& rt, Rect r, Color c) const;

    Settings settings_;
};

}  // namespace platform
