#pragma once

#include <memory>
#include <string>

#include "platform/draw/font_metrics.h"

namespace platform {

// Metrics of a TrueType font through SDL_ttf (no video needed), or null when the file does not
// open. Widths are measured at a reference size and scaled, and cached per run.
std::shared_ptr<FontMetrics> CreateTtfMetrics(const std::string& file);

}  // namespace platform
