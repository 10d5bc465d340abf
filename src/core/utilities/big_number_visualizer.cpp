/*
 * Scales a number down by thousands, counts the powers of ten removed, and turns that count into a
 * suffix through SuffixOf and one shared table. An object holds a whole number and starts from the
 * exponent its caller gives, whereas the static Convert forms count up from 0. The float form
 * works on decimal digits, from ToDecimal through AtLeastTenQuaded to Write, so scaling only moves
 * an exponent. Objects and the uint32_t form scale until below 1000; the float and uint64_t forms
 * stop below 10000.
 */
#include "core/utilities/big_number_visualizer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/exception.h"

namespace Quendar::Core {
namespace {

std::unordered_map<std::string, std::string> BuildTable() {
    std::unordered_map<std::string, std::string> table;
    table["0"] = "";
    table["3"] = "K";
    table["6"] = "M";
    table["9"] = "B";
    table["12"] = "T";
    // Two letters count in base 26: 15 gives "aa", 18 "ab", 93 "ba", and the last, 399, "ez".
    for (int e = 15; e <= 399; e += 3) {
        // The pair "dd" was never used: from 10^258 on every suffix sits one place later.
        const int n = (e - 15) / 3 + (e >= 258 ? 1 : 0);
        table[std::to_string(e)] =
            std::string{static_cast<char>('a' + n / 26), static_cast<char>('a' + n % 26)};
    }
    return table;
}

// m = mantissa x 10^exponent, exact; mantissa holds at most seven significant digits.
struct Decimal {
    uint64_t mantissa = 0;
    int exponent = 0;
};

// Convert asks for 10^6 at most, as a seven-digit mantissa of a whole number has an exponent no
// lower than -6.
uint64_t Pow10(int n) {
    uint64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The float's integer part as a decimal of seven significant digits, rounded to nearest.
Decimal ToDecimal(double integerPart) {
    if (integerPart == 0.0) return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", integerPart);  // d.dddddde+XX, digits only
    Decimal d;
    int digits = 0;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        // Skipping whatever is not a digit also makes the locale's decimal point irrelevant.
        if (*p >= '0' && *p <= '9') {
            d.mantissa = d.mantissa * 10 + static_cast<uint64_t>(*p - '0');
            ++digits;
        }
    }
    // The printed exponent belongs to the first digit, so it drops by the digits after it: 123456
    // prints as 1.234560e+05 and becomes 1234560 x 10^-1.
    d.exponent = std::atoi(p + 1) - (digits - 1);
    return d;
}

// m >= 10^4, exactly.
bool AtLeastTenQuaded(const Decimal& d) {
    if (d.mantissa == 0) return false;
    int digits = 0;
    for (uint64_t m = d.mantissa; m > 0; m /= 10) ++digits;
    const int magnitude = digits - 1 + d.exponent;  // floor(log10 m)
    return magnitude >= 4;
}

std::string Write(Decimal d) {
    if (d.mantissa == 0) return "0";
    // Without this, a cut value such as 12.0 would keep its trailing zero.
    while (d.mantissa != 0 && d.mantissa % 10 == 0) {
        d.mantissa /= 10;
        ++d.exponent;
    }
    std::string digits = std::to_string(d.mantissa);
    if (d.exponent >= 0) return digits + std::string(static_cast<size_t>(d.exponent), '0');
    const size_t fraction = static_cast<size_t>(-d.exponent);
    // Guarantees a digit before the point: 5 x 10^-3 is padded to "0005" and then becomes "0.005".
    if (digits.size() <= fraction) digits.insert(0, fraction - digits.size() + 1, '0');
    digits.insert(digits.size() - fraction, 1, '.');
    return digits;
}

}  // namespace

const std::unordered_map<std::string, std::string>& BigNumberVisualizer::PowTenToName() {
    // Built on the first call and kept until exit, so the references SuffixOf returns stay valid.
    static const auto table = BuildTable();
    return table;
}

const std::string& BigNumberVisualizer::SuffixOf(int32_t exp) {
    const auto& table = PowTenToName();
    const auto it = table.find(std::to_string(exp));
    if (it == table.end())
        throw platform::Exception(
            "The given key '" + std::to_string(exp) + "' was not present in the dictionary.",
            platform::ExceptionKind::KeyNotFound);
    return it->second;
}

BigNumberVisualizer::BigNumberVisualizer(float v, int32_t e)
    : value(static_cast<int32_t>(std::floor(std::fabs(v)))), exp(e), negative(v < 0) {
    Normalize();
}

void BigNumberVisualizer::Normalize() {
    // Integer division discards the remainder: 1234567 with exp 0 becomes 1234 with 3, then 1 with
    // 6.
    while (value >= 1000) {
        value /= 1000;
        exp += 3;
    }
}

std::string BigNumberVisualizer::GetExpName() const {
    return SuffixOf(exp);
}

std::string BigNumberVisualizer::ToString() const {
    return (negative ? "-" : "") + std::to_string(value) + SuffixOf(exp);
}

std::string BigNumberVisualizer::Convert(float value, int32_t decimalNumber) {
    const float integerPart = std::floor(std::fabs(value));
    if (!std::isfinite(integerPart) || static_cast<double>(integerPart) >= 7.9228162514264337593543950335e28)
        throw platform::Exception("Value was either too large or too small for a Decimal.",
                                  platform::ExceptionKind::General);
    Decimal m = ToDecimal(static_cast<double>(integerPart));
    int32_t k = 0;
    while (AtLeastTenQuaded(m)) {
        m.exponent -= 3;
        k += 3;
    }
    const int places = decimalNumber < 0 ? 0 : decimalNumber;
    // Integer division does the cutting. 123456 with one place arrives as 1234560 x 10^-4 and k =
    // 3; dividing by 10^3 leaves 1234 x 10^-1, written as 123.4K.
    if (m.exponent < -places) {
        m.mantissa /= Pow10(-places - m.exponent);
        m.exponent = -places;
    }
    return (value < 0 ? "-" : "") + Write(m) + SuffixOf(k);
}

std::string BigNumberVisualizer::Convert(uint64_t value) {
    double x = static_cast<double>(value);
    int32_t k = 0;
    if (value >= 10000) {
        do {
            x /= 1000;
            k += 3;
        } while (x >= 10000);
    }
    // Cuts to one decimal instead of rounding: 12345 has become 12.345 and ends as 12.3K.
    x = std::trunc(x * 10) / 10;
    char buffer[64];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, res.ptr) + SuffixOf(k);
}

// Keeps no decimals and shortens sooner than the uint64_t overload, so the argument's type
// matters: 1500 gives "1K" here but "1500" there.
std::string BigNumberVisualizer::Convert(uint32_t value) {
    int32_t k = 0;
    while (value >= 1000) {
        value /= 1000;
        k += 3;
    }
    return std::to_string(value) + SuffixOf(k);
}

}  // namespace Quendar::Core
