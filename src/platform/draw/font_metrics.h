#pragma once

#include <string_view>

namespace platform {

// Text measurement at a size in UI units. Widths of runs are what the renderer stretches its
// raster into, so what is measured is what is drawn.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float MeasureWidth(std::string_view utf8, float size) = 0;
    virtual float LineHeight(float size) = 0;
};

}  // namespace platform
