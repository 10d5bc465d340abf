#pragma once

#include <memory>
#include <string>

#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace platform {

// A region of a texture with a pivot, a nine-slice border and a pixel density. The texture is
// named by address; the region is in pixels, top-left origin (as the image file stores it).
struct Sprite {
    std::string name;
    std::string texture;  // address
    Rect region{};        // width/height 0 = the whole texture
    Vector2 pivot{0.5f, 0.5f};
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 100;

    Vector2 size() const { return region.size(); }
    bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace platform
