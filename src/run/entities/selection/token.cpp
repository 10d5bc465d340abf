/*
 * Gives Token its hash and its readable text.
 */
#include "run/entities/selection/token.h"

#include <fmt/format.h>

namespace Game {

// Covers the same five fields as the defaulted operator==, so equal tokens hash alike; a field
// left out of equality must stay out of here too.
size_t Token::Hash() const {
    size_t seed = std::hash<int32_t>{}(static_cast<int32_t>(tokenType));
    auto mix = [&seed](size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(std::hash<std::string>{}(stringValue));
    mix(std::hash<float>{}(floatValue));
    mix(std::hash<int32_t>{}(intValue));
    mix(id.Hash());
    return seed;
}

std::string Token::ToString() const {
    return fmt::format("{}: {}, {}: {}, {}: {}, {}: {}", "tokenType", platform::EnumName(tokenType),
                       "stringValue", stringValue, "floatValue", floatValue, "intValue", intValue);
}

}  // namespace Game
