/*
 * Turns numbers and strings into text by .NET-style format strings such as "{0:N2}".
 * CompositeFormat reads each placeholder's name as an argument index and passes the argument with
 * its format to FormatValue, which chooses between a one-letter standard format and a custom digit
 * pattern. Fixed and Custom both get their rounded digits from Digits and add sign, grouping and
 * point themselves. Nothing is shared between calls, and malformed input is reported by throwing
 * FormatError.
 */
#include "platform/localization/composite_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {
namespace {

// Strips spaces only, not tabs or line breaks. Text of nothing but spaces gives an empty string,
// which ReadPlaceholder relies on to spot blank names.
std::string TrimText(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return std::string(s.substr(b, e - b));
}

// Being noreturn, it can end a switch branch or a check without a return value after it.
[[noreturn]] void BadSpecifier(std::string_view format) {
    throw FormatError("Format specifier was invalid: \"" + std::string(format) + "\".");
}

// Puts a comma wherever the digits still to come are a multiple of three: "1234567" gets one
// before the 2 and one before the 5. Expects bare digits, so sign and fraction must be added
// afterwards; the i > 0 test keeps "123" from starting with a comma.
void Group(std::string& digits) {
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    digits.swap(grouped);
}

// |value| rounded half away from zero to `decimals` places, as integer and fraction digits.
void Digits(double value, int decimals, std::string& whole, std::string& fraction) {
    // The sign is dropped here, and callers put it back once they know whether anything but zeros
    // is left.
    value = std::fabs(value);
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    std::string all;
    // Below this bound a double holds every whole number exactly and the value fits the integer
    // cast, so std::round decides the halves: 2.5 with no decimals gives "3". Larger values are
    // printed by snprintf instead.
    if (scaled < 9e15) {
        all = std::to_string(static_cast<uint64_t>(std::round(scaled)));
    } else {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        all = buffer;
        // Without the point both branches leave one run of digits, cut at the same place below.
        all.erase(std::remove(all.begin(), all.end(), '.'), all.end());
    }
    // Pads so that at least one whole digit remains: 0.05 with two decimals is "5", becomes "005"
    // and splits into "0" and "05".
    if (all.size() < static_cast<size_t>(decimals) + 1)
        all.insert(0, static_cast<size_t>(decimals) + 1 - all.size(), '0');
    whole = all.substr(0, all.size() - static_cast<size_t>(decimals));
    fraction = all.substr(all.size() - static_cast<size_t>(decimals));
}

// Lets callers drop the minus from a value that rounded away, so -0.001 with two decimals reads
// "0.00".
bool IsZero(const std::string& whole, const std::string& fraction) {
    return whole.find_first_not_of('0') == std::string::npos &&
           fraction.find_first_not_of('0') == std::string::npos;
}

// Serves the F, N and P formats. -1234.5 with two decimals and grouping splits into "1234" and
// "50" and comes out as "-1,234.50".
std::string Fixed(double value, int decimals, bool grouped) {
    std::string whole, fraction;
    Digits(value, decimals, whole, fraction);
    const bool negative = value < 0 && !IsZero(whole, fraction);
    if (grouped) Group(whole);
    return (negative ? "-" : "") + whole + (decimals > 0 ? "." + fraction : "");
}

std::string General(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const double magnitude = std::fabs(value);
    // Zero is named separately because it lies below the lower limit. Keeping fixed notation to
    // this range also keeps the text within the buffer, where 1e300 written out would need 301
    // characters.
    const bool plain = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (auto e = text.find('e'); e != std::string::npos) {
        text[e] = 'E';
        // "1E+05" reads "1E+05" in .NET too: two exponent digits at least.
    }
    return text;
}

// "0%", "00", "#,##0.00": digit placeholders, the decimal point, grouping and percent; other
// characters are kept around the number.
std::string Custom(double value, std::string_view format) {
    // Only the part before the first semicolon is used, for negative values too.
    if (auto section = format.find(';'); section != std::string_view::npos)
        format = format.substr(0, section);
    std::string prefix, suffix;
    // minWhole counts placeholders from the first '0' on, so "#,##0" needs one digit and "000"
    // three. For the fraction, "0.0#" gives a minimum of 1 and a maximum of 2.
    int minWhole = 0, minFraction = 0, maxFraction = 0, percent = 0;
    bool grouped = false, inFraction = false, seenDigit = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Literals before the first digit or point go in front of the number and later ones behind
        // it, even those standing between two digits.
        std::string& literal = seenDigit ? suffix : prefix;
        if (c == '0' || c == '#') {
            if (inFraction) {
                ++maxFraction;
                // A '0' makes the '#' places before it compulsory as well, hence the running count
                // and not an increment.
                if (c == '0') minFraction = maxFraction;
            } else {
                if (c == '0' || minWhole > 0) ++minWhole;
            }
            seenDigit = true;
        } else if (c == '.') {
            inFraction = true;
            seenDigit = true;
        } else if (c == ',') {
            // One comma anywhere before the point turns on grouping by threes; its position does
            // not matter.
            if (!inFraction) grouped = true;
        } else if (c == '%') {
            ++percent;
            literal += c;
        } else if (c == '\\' && i + 1 < format.size()) {
            // Takes the next character as it is, so an escaped '%' does not scale the value. A
            // backslash at the very end falls through to the last branch and is kept.
            literal += format[++i];
        } else if (c == '\'' || c == '"') {
            const size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos) BadSpecifier(format);
            literal += format.substr(i + 1, close - i - 1);
            // Moves to the closing quote, which the loop's own increment then steps over.
            i = close;
        } else {
            literal += c;
        }
    }
    // Must precede Digits, so that rounding applies to the percentage: 0.256 with "0%" becomes
    // 25.6 and then "26%".
    for (int i = 0; i < percent; ++i) value *= 100;
    std::string whole, fraction;
    Digits(value, maxFraction, whole, fraction);
    const bool negative = value < 0 && !IsZero(whole, fraction);
    // Digits supplies at least one whole digit, even for zero. Stripping the zeros and padding
    // back to minWhole lets 0.5 read ".50" with "#.00" and 5 read "05" with "00".
    const size_t firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? "" : whole.substr(firstDigit);
    if (whole.size() < static_cast<size_t>(minWhole))
        whole.insert(0, static_cast<size_t>(minWhole) - whole.size(), '0');
    // Removes trailing zeros only down to the compulsory places: 1.5 with "0.0#" has the fraction
    // "50", which shrinks to "5".
    while (static_cast<int>(fraction.size()) > minFraction && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // Comes after the padding so that added zeros are grouped too: 12 with "0,000" gives "0,012".
    if (grouped) Group(whole);
    return (negative ? "-" : "") + prefix + whole + (fraction.empty() ? "" : "." + fraction) + suffix;
}

}  // namespace

// Strings come back unchanged whatever the format says. Integers keep their int64_t beside the
// double, so that the plain, G, D and X forms print every digit of values a double would round.
std::string FormatValue(const FormatArgument& argument, std::string_view format) {
    if (const auto* text = std::get_if<std::string>(&argument.value())) return *text;
    const auto* whole = std::get_if<int64_t>(&argument.value());
    const double real = whole ? static_cast<double>(*whole) : std::get<double>(argument.value());
    // Also guards the reading of format[0] below.
    if (format.empty()) return whole ? std::to_string(*whole) : General(real);

    // A standard format: one letter and an optional precision.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    const std::string_view digits = format.substr(1);
    // "N2" and "D10" qualify; "0.00" starts with no letter and "N100" has three digits, so both
    // are read as custom patterns.
    const bool standard = std::isalpha(static_cast<unsigned char>(format[0])) && digits.size() <= 2 &&
                          digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!standard) return Custom(real, format);
    // -1 means no precision was given, which keeps "N" with its default of two decimals apart from
    // "N0" with none.
    int precision = -1;
    if (!digits.empty()) std::from_chars(digits.data(), digits.data() + digits.size(), precision);
    switch (letter) {
        case 'G':
            return whole ? std::to_string(*whole) : General(real);
        case 'D': {
            if (!whole) BadSpecifier(format);
            // Negates as unsigned because the lowest int64_t has no positive counterpart; its
            // magnitude, 9223372036854775808, fits in uint64_t.
            std::string text =
                std::to_string(*whole < 0 ? -static_cast<uint64_t>(*whole) : static_cast<uint64_t>(*whole));
            // The precision counts digits without the sign, so -5 with "D3" is "-005".
            if (precision > 0 && text.size() < static_cast<size_t>(precision))
                text.insert(0, static_cast<size_t>(precision) - text.size(), '0');
            return (*whole < 0 ? "-" : "") + text;
        }
        case 'X': {
            if (!whole) BadSpecifier(format);
            char buffer[32];
            // A negative number shows its two's complement bits: -1 becomes sixteen f's.
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint64_t>(*whole), 16);
            std::string text(buffer, end);
            // to_chars writes lower-case digits, and the case of the format letter decides: 255 is
            // "00FF" with "X4" and "ff" with "x".
            if (format[0] == 'X')
                for (auto& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (precision > 0 && text.size() < static_cast<size_t>(precision))
                text.insert(0, static_cast<size_t>(precision) - text.size(), '0');
            return text;
        }
        case 'F':
            return Fixed(real, precision < 0 ? 2 : precision, false);
        case 'N':
            return Fixed(real, precision < 0 ? 2 : precision, true);
        case 'P':
            // Scales before rounding, so 0.1234 with "P1" gives "12.3 %".
            return Fixed(real * 100, precision < 0 ? 2 : precision, true) + " %";
        default:
            BadSpecifier(format);
    }
}

namespace detail {

// The alignment is a minimum width whose sign picks the side: "ab" at 5 gets three spaces in
// front, at -5 three behind. Longer text is never cut.
std::string Align(std::string text, int alignment) {
    const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    if (text.size() >= width) return text;
    if (alignment > 0) return std::string(width - text.size(), ' ') + text;
    return text + std::string(width - text.size(), ' ');
}

// Splits "name,alignment:format". The colon is looked for first, so commas in the format stay
// there: "0:#,##0" has no alignment. The `whole` string serves only the error messages.
Placeholder ReadPlaceholder(std::string_view inside, std::string_view whole) {
    Placeholder p;
    const size_t colon = inside.find(':');
    std::string_view head = inside.substr(0, colon);
    if (colon != std::string_view::npos) p.format = std::string(inside.substr(colon + 1));
    const size_t comma = head.find(',');
    p.name = TrimText(head.substr(0, comma));
    if (p.name.empty())
        throw FormatError("Input string was not in a correct format: an empty placeholder in \"" +
                          std::string(whole) + "\".");
    if (comma != std::string_view::npos) {
        const std::string align = TrimText(head.substr(comma + 1));
        const char* end = align.data() + align.size();
        auto [at, ec] = std::from_chars(align.data(), end, p.alignment);
        // The number must fill the trimmed text, so "5x", "+5" and a comma with nothing after it
        // are all errors.
        if (align.empty() || ec != std::errc() || at != end)
            throw FormatError("Input string was not in a correct format: the alignment \"" + align +
                              "\" in \"" + std::string(whole) + "\".");
    }
    return p;
}

}  // namespace detail

std::string CompositeFormat(std::string_view format, std::span<const FormatArgument> arguments) {
    return detail::FormatPlaceholders(format, [&](const detail::Placeholder& p) {
        size_t index = 0;
        const char* end = p.name.data() + p.name.size();
        auto [at, ec] = std::from_chars(p.name.data(), end, index);
        // Names and negative numbers fail here, as from_chars reads no minus sign into an unsigned
        // type; "1a" fails because parsing stops before the end.
        if (ec != std::errc() || at != end)
            throw FormatError("Input string was not in a correct format: \"{" + p.name +
                              "}\" is not an index.");
        // With two arguments {1} is the last valid index, and with none every placeholder throws.
        if (index >= arguments.size())
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument list: {" +
                p.name + "} of " + std::to_string(arguments.size()) + " arguments.");
        return FormatValue(arguments[index], p.format);
    });
}

}  // namespace platform
