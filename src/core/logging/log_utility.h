#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "core/result.h"
#include "platform/enums/enum.h"

namespace Quendar::Core {

// One-line texts of lists, dictionaries, results and bytes, for diagnostics. Nothing here logs.
class LogUtility {
public:
    // The text of one value: texts as they stand, numbers in the invariant form, booleans as
    // True/False, enums by name; a null pointer or empty optional gives the empty text.
    template <class T>
    static std::string Text(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_enum_v<T>) {
            return platform::EnumName(value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buf[48];
            auto r = std::to_chars(buf, buf + sizeof buf, value);
            return std::string(buf, r.ptr);
        } else if constexpr (requires {
                                 value == nullptr;
                                 *value;
                             }) {
            return value == nullptr ? std::string() : Text(*value);
        } else if constexpr (requires {
                                 value.has_value();
                                 *value;
                             }) {
            return value.has_value() ? Text(*value) : std::string();
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

    // "(" + the elements' texts joined by ", " + ")".
    template <class T>
    static std::string Dump(const std::vector<T>& list) {
        return Join(list, [](const T& e, int) { return Text(e); });
    }
    template <class T, class F>
    requires std::invocable<F&, const T&>
    static std::string Dump(const std::vector<T>& list, F dumper) {
        return Join(list, [&](const T& e, int) { return std::string(dumper(e)); });
    }
    template <class T, class F>
    requires std::invocable<F&, const T&, int>
    static std::string Dump(const std::vector<T>& list, F dumper) {
        return Join(list, [&](const T& e, int i) { return std::string(dumper(e, i)); });
    }

    // "(" + the texts joined by a line feed and a blank + ")".
    static std::string DumpLines(const std::vector<std::string>& list);

    // "Ok", or "Err: " and the message.
    template <class T>
    static std::string Dump(const Result<T>& result) {
        return result.IsErr() ? "Err: " + *result.Message : "Ok";
    }
    static std::string Dump(const Result<>& result) {
        return result.IsErr() ? "Err: " + *result.Message : "Ok";
    }

    // "(" + "(key, value)" entries joined by ", " in the map's order + ")".
    template <class M>
    requires requires(const M& m) {
        m.begin()->first;
        m.begin()->second;
    }
    static std::string Dump(const M& dictionary) {
        std::string out = "(";
        bool first = true;
        for (const auto& [k, v] : dictionary) {
            if (!first) out += ", ";
            first = false;
            out += "(" + Text(k) + ", " + Text(v) + ")";
        }
        return out + ")";
    }

    // `b` in binary, padded with '0' on the left to `width`; a longer text is not cut.
    static std::string Dump(uint8_t b, int width);

private:
    template <class T, class F>
    static std::string Join(const std::vector<T>& list, F text) {
        std::string out = "(";
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out += ", ";
            out += text(list[i], static_cast<int>(i));
        }
        return out + ")";
    }
};

}  // namespace Quendar::Core
