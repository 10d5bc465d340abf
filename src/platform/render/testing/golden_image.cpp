/*
 * Compares a rendered frame with a stored PNG, or rewrites that PNG when the environment asks for
 * it. A comparison first needs equal sizes, then counts the pixels that are clearly off and
 * accepts a small share of them. Each failure, whatever its cause, ends in the same tail, which
 * writes the frame and a marked copy and adds their paths to the message.
 */
#include "platform/render/testing/golden_image.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::testing {
namespace {

// One channel past the tolerance is enough, alpha included: 100 against 116 is equal, 100 against
// 117 is not.
bool Differs(Color32 a, Color32 b) {
    auto off = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) > kChannelTolerance; };
    return off(a.r, b.r) || off(a.g, b.g) || off(a.b, b.b) || off(a.a, b.a);
}

// Read afresh on each call, so a test can switch it on and off; only the exact value "1" counts.
bool UpdateRequested() {
    const char* value = std::getenv("CLAWRUN_UPDATE_GOLDEN");
    return value && std::string(value) == "1";
}

}  // namespace

GoldenResult MatchGolden(const PixelImage& frame, const std::string& goldenPath, const std::string& outDir,
                         const std::string& name) {
    GoldenResult result;
    if (UpdateRequested()) {
        std::error_code ec;
        // With an error code the call does not throw; a folder that could not be made shows up as
        // a failed write below.
        std::filesystem::create_directories(std::filesystem::path(goldenPath).parent_path(), ec);
        result.updated = WritePng(goldenPath, frame);
        result.matches = result.updated;
        if (!result.updated) result.message = "Cannot write " + goldenPath;
        return result;
    }
    PixelImage golden;
    const bool loaded = ReadPng(goldenPath, golden);
    if (loaded && golden.width == frame.width && golden.height == frame.height) {
        for (size_t i = 0; i < frame.pixels.size(); ++i)
            result.differing += Differs(frame.pixels[i], golden.pixels[i]);
        // An empty frame has a share of 0, which avoids dividing by zero.
        const double share =
            frame.pixels.empty() ? 0.0 : double(result.differing) / double(frame.pixels.size());
        // The limit itself still passes: 2 of 400 pixels is 0.005, 3 of 400 is 0.0075.
        if (share <= kMaxDifferingShare) {
            result.matches = true;
            return result;
        }
        result.message = std::to_string(result.differing) + " of " + std::to_string(frame.pixels.size()) +
                         " pixels differ from " + goldenPath;
    } else if (loaded) {
        result.message = goldenPath + " is " + std::to_string(golden.width) + "x" +
                         std::to_string(golden.height) + ", the frame " + std::to_string(frame.width) + "x" +
                         std::to_string(frame.height);
    } else {
        result.message = "No golden image at " + goldenPath;
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    const std::string actual = (std::filesystem::path(outDir) / (name + ".actual.png")).string();
    const std::string diff = (std::filesystem::path(outDir) / (name + ".diff.png")).string();
    WritePng(actual, frame);
    PixelImage marked = frame;
    // Without a golden of the same size there is nothing to index into, so the picture is just the
    // dimmed frame with no red.
    const bool comparable = loaded && golden.width == frame.width && golden.height == frame.height;
    for (size_t i = 0; i < marked.pixels.size(); ++i) {
        Color32& p = marked.pixels[i];
        if (comparable && Differs(frame.pixels[i], golden.pixels[i])) {
            p = {255, 0, 0, 255};
        } else {
            p = {uint8_t(p.r / 4), uint8_t(p.g / 4), uint8_t(p.b / 4), 255};
        }
    }
    WritePng(diff, marked);
    result.message += "; the frame is at " + actual + " and the difference at " + diff;
    return result;
}

}  // namespace platform::testing
