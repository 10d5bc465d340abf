#pragma once

#include <optional>

#include "platform/draw/draw_list.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/material.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class Canvas;

// What a graphic needs to emit its quads: the accumulated alpha of the groups above it, the
// clip of the masks above it (screen pixels) and the canvas that maps world to screen.
struct DrawContext {
    DrawList* out = nullptr;
    float alpha = 1;
    std::optional<Rect> clip;
    const Canvas* canvas = nullptr;
    // A material effect's looks: colours towards `filter` by `darken`, textures from their grey copy.
    float darken = 0;
    Color filter = Color::black();
    bool luminance = false;

    Vector2 ToScreen(Vector3 world) const;
    void Emit(DrawQuad quad) const;
    // A quad over the local rectangle `local` of `rt`.
    void EmitRect(const RectTransform& rt, Rect local, Color color, QuadSource source = {}, float u0 = 0,
                  float v0 = 0, float u1 = 1, float v1 = 1) const;
};

// A visible element: a colour, a raycast-target flag, and quads over its rect transform.
class Graphic : public Component {
public:
    struct Settings {
        Color color = Color::white();
        bool raycastTarget = true;
        // Shared by copies, as an authored material is; an element that needs its own look
        // gives its graphic a copy. Null draws plainly.
        MaterialPtr material;
    };

    Color color() const noexcept { return graphic_.color; }
    void SetColor(Color c) noexcept { graphic_.color = c; }
    float alpha() const noexcept { return graphic_.color.a; }
    void SetAlpha(float a) noexcept { graphic_.color.a = a; }
    bool raycastTarget() const noexcept { return graphic_.raycastTarget; }
    void SetRaycastTarget(bool on) noexcept { graphic_.raycastTarget = on; }

    const MaterialPtr& material() const noexcept { return graphic_.material; }
    void SetMaterial(MaterialPtr material) noexcept { graphic_.material = std::move(material); }

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    virtual void Populate(const DrawContext& ctx) const = 0;
    // Whether a world point counts as a hit on this graphic (inside its rect by default).
    virtual bool HitTest(Vector2 world) const;

protected:
    // For the Clone of a derived graphic, which copies its own settings besides.
    void CopyGraphicTo(Graphic& other) const { other.graphic_ = graphic_; }

    Settings graphic_;
};

}  // namespace platform
