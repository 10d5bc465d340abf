#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Quendar::Core {

// Short on-screen forms of numbers with a magnitude suffix (12.3K, 4.5M, 1.2aa).
// Numbers are always written with '.' as the decimal point, whatever the locale.
class BigNumberVisualizer {
public:
    static constexpr int32_t MAX_MAGNITUDE = 36;
    static constexpr int32_t MIL = 1000000;
    static constexpr int32_t TEN_CUBED = 1000;
    static constexpr int32_t TEN_QUADED = 10000;
    // The same thresholds for the exact decimal arithmetic of the screen form; whole numbers, so
    // a 64-bit integer holds them exactly.
    static constexpr int64_t TEN_CUBED_DECIMAL = 1000;
    static constexpr int64_t TEN_QUADED_DECIMAL = 10000;

    int32_t value = 0;
    int32_t exp = 0;
    bool negative = false;

    BigNumberVisualizer(float value, int32_t exp);

    void Normalize();
    std::string GetValue() const { return std::to_string(value); }
    std::string GetExp() const { return std::to_string(exp); }
    // Fails with the missing-key error for an exponent that has no suffix.
    std::string GetExpName() const;
    std::string ToString() const;

    // The screen form: the integer part of |value|, at most four digits before the suffix,
    // cut (never rounded) to decimalNumber places. Fails with an overflow error beyond about
    // 7.9e28 or for a value that is not finite.
    static std::string Convert(float value, int32_t decimalNumber);
    static std::string Convert(uint64_t value);
    static std::string Convert(uint32_t value);

    // The exponent ("0", "3", ... "399") to its suffix.
    static const std::unordered_map<std::string, std::string>& PowTenToName();
    static const std::string& SuffixOf(int32_t exp);
};

}  // namespace Quendar::Core
