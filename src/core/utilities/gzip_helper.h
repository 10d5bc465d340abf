#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/task.h"

namespace Quendar::Core {

// Gzip (one deflate member) carried as Base64 text, so a large JSON document can travel as one
// text field. Text is UTF-8 both ways.
//
// Decompressing input from outside inflates at most MaxInflatedBytes and fails with a clear
// error beyond it; buffers are never sized from the gzip trailer, which the sender controls.
struct GzipHelper {
    static constexpr std::size_t MaxInflatedBytes = std::size_t{64} * 1024 * 1024;

    static std::vector<uint8_t> Compress(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> Compress(std::string_view str);
    static std::string CompressToString(std::string_view str);
    static std::string CompressToString(std::span<const uint8_t> bytes);

    // isTightBuffer is accepted for callers that pass it; the result is the same either way.
    // Malformed UTF-8 in the inflated bytes becomes U+FFFD.
    static std::string Decompress(std::span<const uint8_t> compressed, bool isTightBuffer = false);
    static std::vector<uint8_t> DecompressBuffer(std::span<const uint8_t> compressed,
                                                 bool isTightBuffer = false);
    // Base64 text in; the empty text gives the empty text. Bad Base64 fails with a format error.
    static std::string Decompress(std::string_view byteString, bool isTightBuffer = false);

    // The same work where the caller runs; failures fault the task. The text form decodes its
    // Base64 at once, so bad Base64 is raised by the call itself.
    static platform::Task<std::string> DecompressAsync(std::vector<uint8_t> compressed,
                                                       bool isTightBuffer = false);
    static platform::Task<std::string> DecompressAsync(std::string_view byteString,
                                                       bool isTightBuffer = false);

    // The inflate step with an explicit cap (tests use a small one).
    static std::vector<uint8_t> Inflate(std::span<const uint8_t> compressed, std::size_t maxBytes);

    static std::string ToBase64(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> FromBase64(std::string_view text);
    // Valid UTF-8 out of any bytes, each malformed sequence replaced by U+FFFD.
    static std::string ToValidUtf8(std::span<const uint8_t> bytes);
};

}  // namespace Quendar::Core
