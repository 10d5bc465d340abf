#pragma once

#include <string>

#include "platform/render/renderer.h"

namespace platform::testing {

// How a rendered frame compares with its stored PNG.
struct GoldenResult {
    bool matches = false;
    bool updated = false;  // CLAWRUN_UPDATE_GOLDEN=1 rewrote the stored image
    int differing = 0;     // pixels with a channel off by more than kChannelTolerance
    std::string message;   // why it does not match, and where the frame and difference went
};

constexpr int kChannelTolerance = 16;
constexpr double kMaxDifferingShare = 0.005;

// Compares `frame` with the PNG at `goldenPath`. A mismatch (or a missing golden) writes
// <outDir>/<name>.actual.png and <name>.diff.png (differing pixels red over a dimmed frame).
// With CLAWRUN_UPDATE_GOLDEN=1 the golden is rewritten from the frame instead.
GoldenResult MatchGolden(const PixelImage& frame, const std::string& goldenPath, const std::string& outDir,
                         const std::string& name);

}  // namespace platform::testing
