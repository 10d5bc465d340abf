#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The records the crash writer saves: "<key>|<generation>|<size>|<payload>|<checksum>", where the
// payload is made from key and generation and the checksum covers everything before it, so a
// reader can tell a complete record of one generation from anything else.
namespace record_store_test {

inline constexpr int kKeys = 8;
inline constexpr int kGroupKeys = 4;  // K0..K3 are saved as one group, K4..K7 alone

inline std::string KeyName(int i) {
    return "K" + std::to_string(i);
}

// K3 and K7 are large records, the rest small.
inline size_t RecordSize(int i) {
    return (i == 3 || i == 7) ? size_t{1} << 20 : 200;
}

inline uint64_t Fnv(const std::string& text, size_t length) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < length; ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
    return h;
}

inline std::string MakeRecord(int key, int64_t generation) {
    std::string text =
        KeyName(key) + "|" + std::to_string(generation) + "|" + std::to_string(RecordSize(key)) + "|";
    const size_t body = RecordSize(key);
    text.reserve(text.size() + body + 20);
    uint64_t x = static_cast<uint64_t>(generation) * 31 + static_cast<uint64_t>(key);
    for (size_t i = 0; i < body; ++i) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        text.push_back(static_cast<char>('a' + (x >> 59)));
    }
    const uint64_t sum = Fnv(text, text.size());
    text += "|" + std::to_string(sum);
    return text;
}

// The generation of a complete, unaltered record of `key`; none for anything else.
inline std::optional<int64_t> GenerationOf(int key, const std::string& text) {
    const std::string prefix = KeyName(key) + "|";
    if (text.rfind(prefix, 0) != 0) return std::nullopt;
    const size_t end = text.find('|', prefix.size());
    if (end == std::string::npos) return std::nullopt;
    int64_t generation = 0;
    try {
        generation = std::stoll(text.substr(prefix.size(), end - prefix.size()));
    } catch (...) {
        return std::nullopt;
    }
    if (text != MakeRecord(key, generation)) return std::nullopt;
    return generation;
}

}  // namespace record_store_test
