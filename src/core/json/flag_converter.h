#pragma once

#include <string>
#include <type_traits>

#include "platform/json/codec.h"

namespace Quendar::Core {

// Flags enums as a list of names: 0 is [], Strength|SwordMaster is ["Strength", "SwordMaster"]
// (one blank after each comma, also in compact text), a combination with a name of its own is
// that name. Reading adds up the elements' values (each a name, a comma-separated list of
// names, or a number; an element that names nothing is skipped); a token that is not an array
// reads as 0.
struct FlagConverter {
    template <class E>
    requires std::is_enum_v<E>
    static void Write(platform::json::JsonWriter& w, const E& value, platform::json::WriteContext&) {
        std::string text = platform::EnumName(value);
        if (text.empty() || text == "0" || platform::EnumToInt(value) == 0) {
            w.Raw("[]");
            return;
        }
        std::string out = "[";
        bool first = true;
        size_t start = 0;
        while (start <= text.size()) {
            size_t cut = text.find(", ", start);
            std::string_view piece(text.data() + start,
                                   (cut == std::string::npos ? text.size() : cut) - start);
            if (!piece.empty()) {
                if (!first) out += ", ";
                platform::json::AppendQuoted(out, piece);
                first = false;
            }
            if (cut == std::string::npos) break;
            start = cut + 2;
        }
        out += "]";
        w.Raw(out);
    }

    template <class E>
    requires std::is_enum_v<E>
    static void Read(const platform::json::Json& j, E& value, platform::json::ReadContext&) {
        using U = std::underlying_type_t<E>;
        int64_t sum = 0;
        if (j.is_array()) {
            for (const auto& element : j) {
                std::string text;
                if (element.is_string())
                    text = element.get_ref<const std::string&>();
                else if (element.is_number_integer())
                    text = element.dump();
                else
                    continue;
                if (auto v = Parse<E>(text)) sum += static_cast<int64_t>(platform::EnumToInt(*v));
            }
        }
        value = static_cast<E>(static_cast<U>(sum));
    }

private:
    template <class E>
    static std::optional<E> Parse(const std::string& text) {
        if constexpr (platform::NamedEnum<E>) {
            return platform::EnumTryParse<E>(text);
        } else {
            if (auto v = platform::json::detail::ParseInteger<std::underlying_type_t<E>>(text))
                return static_cast<E>(*v);
            return std::nullopt;
        }
    }
};

}  // namespace Quendar::Core
