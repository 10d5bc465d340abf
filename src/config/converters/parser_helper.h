#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "config/cells/cell_text.h"
#include "core/result.h"

namespace Game::Configurations::Converter::ParserHelper {

// Text to a number, text or enum; a type without a text conversion gives "Invalid Type". A
// text that does not convert raises, as the conversion itself does.
template <class T>
Quendar::Core::Result<T> SafeParse(std::string_view text) {
    using R = Quendar::Core::Result<T>;
    if constexpr (std::is_same_v<T, std::string>)
        return R::Ok(std::string(text));
    else if constexpr (platform::NamedEnum<T>)
        return R::Ok(CellText::ParseEnumStandard<T>(text));
    else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        return R::Ok(static_cast<T>(CellText::ParseInt(text)));
    else if constexpr (std::is_floating_point_v<T>)
        return R::Ok(static_cast<T>(CellText::ParseFloat(text)));
    else
        return Quendar::Core::Result<>::Err(std::string("Invalid Type"));
}

// A defined value of the enum, else "Invalid Enum Value".
template <platform::NamedEnum T>
Quendar::Core::Result<T> SafeParseEnum(int value) {
    const auto candidate = static_cast<T>(static_cast<std::underlying_type_t<T>>(value));
    if (static_cast<int64_t>(platform::EnumToInt(candidate)) == value && platform::EnumIsDefined(candidate))
        return Quendar::Core::Result<T>::Ok(candidate);
    return Quendar::Core::Result<>::Err(std::string("Invalid Enum Value"));
}

// The standard parse, case-sensitive; a failure is an error with the empty text.
template <platform::NamedEnum T>
Quendar::Core::Result<T> SafeParseEnum(std::string_view text) {
    if (auto v = platform::EnumTryParse<T>(text)) return Quendar::Core::Result<T>::Ok(*v);
    return Quendar::Core::Result<>::Err(std::string());
}

}  // namespace Game::Configurations::Converter::ParserHelper
