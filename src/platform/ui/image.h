#pragma once

#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/sprite.h"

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
    const SpritePtr& sprite() const noexcept { return sprite_; }
    void SetSprite(SpritePtr s) noexcept;
    ImageType type() const noexcept { return type_; }
    void SetType(ImageType t) noexcept { type_ = t; }
    FillMethod fillMethod() const noexcept { return fillMethod_; }
    void SetFillMethod(FillMethod m) noexcept { fillMethod_ = m; }
    float fillAmount() const noexcept { return fillAmount_; }
    void SetFillAmount(float f) noexcept { fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f); }
    bool fillOrigin() const noexcept { return fillFromEnd_; }
    void SetFillFromEnd(bool on) noexcept { fillFromEnd_ = on; }
    // Radial 360: the edge the wedge starts from, and its direction.
    RadialOrigin radialOrigin() const noexcept { return radialOrigin_; }
    void SetRadialOrigin(RadialOrigin o) noexcept { radialOrigin_ = o; }
    bool fillClockwise() const noexcept { return fillClockwise_; }
    void SetFillClockwise(bool on) noexcept { fillClockwise_ = on; }
    float pixelsPerUnitMultiplier() const noexcept { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m) noexcept { ppuMultiplier_ = m > 0.01f ? m : 0.01f; }
    bool preserveAspect() const noexcept { return preserveAspect_; }
    void SetPreserveAspect(bool on) noexcept { preserveAspect_ = on; }
    // Copies type, fill and slicing settings from another image.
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
    void PopulateRadial(const DrawContext& ctx, const RectTransform& rt, Rect r, Color c) const;

    SpritePtr sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    bool fillFromEnd_ = false;
    RadialOrigin radialOrigin_ = RadialOrigin::Bottom;
    bool fillClockwise_ = true;
    float ppuMultiplier_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace platform
