/*
 * Splits cell text and turns its pieces into integers and floats without using the locale. The
 * parsing rules live in ReadInt and TryParseFloat; the throwing forms wrap them and raise a Format
 * error, the Try forms return nothing. Split and TrimBlanks return views into the caller's text,
 * so that text must outlive the result.
 */
#include "config/cells/cell_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Game::Configurations::Converter::CellText {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Each round emits one part, so empty text gives one empty part. After a trailing separator
    // start equals the size, where substr is still valid and gives the empty end.
    while (true) {
        size_t cut = text.find(separator, start);
        if (cut == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
}

std::string_view TrimBlanks(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

void FailFormat(std::string_view text) {
    platform::Throw(platform::ExceptionKind::Format,
                    "The input string '" + std::string(text) + "' was not in a correct format.");
}

void FailMissingField() {
    platform::Throw(platform::ExceptionKind::IndexOutOfRange, "Index was outside the bounds of the array.");
}

void FailSerialization(std::string message) {
    platform::Throw(platform::ExceptionKind::Format, std::move(message));
}

namespace {
enum class IntOutcome { Ok, Format, Overflow };

// Tells malformed from out-of-range text so that ParseInt can word its error; out is written for
// Ok only. One sign is taken, so "+-5" and "- 5" are Format.
IntOutcome ReadInt(std::string_view text, int32_t& out) {
    std::string_view t = TrimBlanks(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return IntOutcome::Format;
    int64_t value = 0;
    bool overflow = false;
    for (char c : t) {
        if (c < '0' || c > '9') return IntOutcome::Format;
        // After overflow the digits are no longer added up, which keeps value far from the 64-bit
        // limit, but the loop runs on so that a later letter still makes the text Format.
        if (!overflow) {
            value = value * 10 + (c - '0');
            if (value > int64_t{1} << 32) overflow = true;
        }
    }
    // Negated before the range test, so -2147483648 passes although 2147483648 does not.
    if (negative) value = -value;
    if (overflow || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        return IntOutcome::Overflow;
    out = static_cast<int32_t>(value);
    return IntOutcome::Ok;
}
}  // namespace

std::optional<int32_t> TryParseInt(std::string_view text) {
    int32_t v = 0;
    if (ReadInt(text, v) == IntOutcome::Ok) return v;
    return std::nullopt;
}

int32_t ParseInt(std::string_view text) {
    int32_t v = 0;
    switch (ReadInt(text, v)) {
        case IntOutcome::Ok:
            return v;
        case IntOutcome::Format:
            FailFormat(text);
        case IntOutcome::Overflow:
            break;
    }
    platform::Throw(platform::ExceptionKind::Format, "Value was either too large or too small for an Int32.");
}

std::optional<float> TryParseFloat(std::string_view text, bool groups) {
    std::string_view t = TrimBlanks(text);
    // Holds the digits once the separators are taken out; t then points into it, so it has to live
    // as long as t.
    std::string buffer;
    bool positive = false;
    if (!t.empty() && t.front() == '+') {
        positive = true;
        // from_chars refuses a leading '+', so it is dropped here; the flag then rejects "+-5".
        t.remove_prefix(1);
    }
    if (t.empty() || (positive && t.front() == '-')) return std::nullopt;
    if (groups && t.find(',') != std::string_view::npos) {
        // Group separators may stand between the digits of the whole part only.
        size_t end = t.find_first_of(".eE");
        if (end == std::string_view::npos) end = t.size();
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] == ',') {
                // "1,234.5" becomes "1234.5"; "1,,2" and "1.2,3" are refused, the first for a
                // comma without a digit before it, the second for one past the point.
                bool digitBefore = i > 0 && t[i - 1] >= '0' && t[i - 1] <= '9';
                if (i >= end || !digitBefore) return std::nullopt;
                continue;
            }
            buffer += t[i];
        }
        t = buffer;
    }
    if (t.empty() || t.front() == '+') return std::nullopt;
    // from_chars takes "inf" and "nan"; cells never mean those.
    char first = t.front() == '-' && t.size() > 1 ? t[1] : t.front();
    if (!((first >= '0' && first <= '9') || first == '.')) return std::nullopt;
    float v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Anything left over, as in "5x", makes the whole text invalid.
    if (ptr != t.data() + t.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too large is infinite, too small is zero, as the usual number parse gives them.
        double d = 0;
        // 1e-50 is below a float's range but fits a double, and the cast then gives 0.
        auto [p2, ec2] = std::from_chars(t.data(), t.data() + t.size(), d);
        if (p2 != t.data() + t.size() || ec2 != std::errc()) return std::nullopt;
        return static_cast<float>(d);
    }
    if (ec != std::errc()) return std::nullopt;
    return v;
}

float ParseFloat(std::string_view text, bool groups) {
    if (auto v = TryParseFloat(text, groups)) return *v;
    FailFormat(text);
}

std::string FormatFloat(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

namespace detail {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return platform::detail::EqualsIgnoreCase(a, b);
}
}  // namespace detail

}  // namespace Game::Configurations::Converter::CellText
