#pragma once

#include <concepts>
#include <string>
#include <type_traits>

#include "config/records/cell_value.h"
#include "platform/enums/enum.h"

namespace Game::Config {

// The key of a record as the table stores it (`KeyToSearch`).
template <class T, class K>
concept IConfigRecord = requires(const T& record) {
    { record.KeyToSearch() } -> std::convertible_to<K>;
};

// A key as text for messages and GetKey: the decimal number, the enum value's name (its number
// when undefined), the text itself, or the cell form of a composite key.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (platform::NamedEnum<K>)
            return platform::EnumName(key);
        else
            return std::to_string(platform::EnumToInt(key) + 0);
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key + 0);
    } else if constexpr (HasCellTraits<K>) {
        auto text = CellTraits<K>::WriteCell(key);
        return text ? *text : std::string();
    } else {
        return key.ToString();
    }
}

}  // namespace Game::Config
