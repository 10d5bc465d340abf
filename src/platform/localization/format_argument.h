#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/exception.h"

namespace platform {

// A malformed placeholder, an index out of range or a format part the value cannot take.
class FormatError : public Exception {
public:
    explicit FormatError(std::string message) : Exception(std::move(message), ExceptionKind::Format) {}
};

// One value handed to a format: a whole number, a real number or a text.
class FormatArgument {
public:
    using Value = std::variant<int64_t, double, std::string>;

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FormatArgument(T value)
        : value_(static_cast<int64_t>(value)) {}
    template <class T>
    requires std::is_floating_point_v<T> FormatArgument(T value) : value_(static_cast<double>(value)) {}
    FormatArgument(bool value) : value_(std::string(value ? "True" : "False")) {}
    FormatArgument(std::string value) : value_(std::move(value)) {}
    FormatArgument(std::string_view value) : value_(std::string(value)) {}
    FormatArgument(const char* value) : value_(std::string(value)) {}

    const Value& value() const noexcept { return value_; }
    friend bool operator==(const FormatArgument&, const FormatArgument&) = default;

private:
    Value value_;
};

// The value in the invariant form ('.' for decimals, ',' between thousands) with a .NET-style
// format part: standard "P3", "D3", "N2", "F1", "X", "G", or custom "0%", "00", "#,##0.0".
// A format a value cannot take (D of a real number) is a FormatError.
std::string FormatValue(const FormatArgument& value, std::string_view format);

}  // namespace platform
