#pragma once

#include <string>
#include <string_view>

namespace Game {

// Localised texts by table and key. Until the string tables are loaded the text is the key itself.
struct LocalizeUtility {
    static std::string GetLocalizeString(std::string_view tableName, std::string_view key) {
        (void)tableName;
        return std::string(key);
    }
};

}  // namespace Game
