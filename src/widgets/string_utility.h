#pragma once

#include <string>

namespace Game::Widgets {

// Look-ups in JSON texts by key or by a "/"-separated path.
class StringUtility {
public:
    StringUtility() = delete;

    // length < 1: the text; otherwise the separator, then the text.
    static std::string WithSeparator(int length, char separator, const std::string& text);
    // Each segment is a property of the current object; a primitive is taken as its text, an
    // object or array as its JSON text. A missing segment logs "Error at key <segment>", any other
    // fault "Ex: <message> at path <path>"; both give "".
    static std::string GetValueByPath(const std::string& json, const std::string& path);
    // A key with "/" goes by path; otherwise the property's text, "" when missing or on any fault
    // (nothing logged).
    static std::string GetValueByKey(const std::string& json, const std::string& key);
};

}  // namespace Game::Widgets
