/*
 * Reads values out of JSON texts and hands them back as plain strings. A path is walked one
 * segment at a time: the value found is turned into text, and that text is parsed again for the
 * next segment, so a string that itself holds a JSON object can be walked into as well. Keys with
 * a slash are handed over to the path walk.
 */
#include "widgets/string_utility.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "platform/console.h"

namespace Game::Widgets {

namespace {

// A primitive as its text (a JSON string without quotes); an object or array as its JSON text.
std::string TextOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_null()) return "";
    return value.dump();
}

// Malformed text throws in the parser, while a valid array or scalar throws here; the callers'
// catch blocks turn both into "".
nlohmann::json ParseObject(const std::string& text) {
    auto parsed = nlohmann::json::parse(text);
    if (!parsed.is_object()) throw std::runtime_error("the text is no JSON object");
    return parsed;
}

}  // namespace

std::string StringUtility::WithSeparator(int length, char separator, const std::string& text) {
    return length < 1 ? text : std::string(1, separator) + text;
}

std::string StringUtility::GetValueByPath(const std::string& json, const std::string& path) {
    try {
        std::string current = json;
        size_t from = 0;
        while (true) {
            // For "a/b" the first slash is at 1, which gives "a" and moves from to 2; the next
            // search finds no slash, so the rest, "b", is the last segment. An empty path still
            // makes one pass and looks up the key "".
            const size_t slash = path.find('/', from);
            const std::string segment =
                path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            const auto object = ParseObject(current);
            const auto it = object.find(segment);
            if (it == object.end()) {
                platform::Console::Error("Error at key " + segment);
                return "";
            }
            current = TextOf(*it);
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return current;
    } catch (const std::exception& e) {
        platform::Console::Error(std::string("Ex: ") + e.what() + " at path " + path);
        return "";
    }
}

std::string StringUtility::GetValueByKey(const std::string& json, const std::string& key) {
    if (key.find('/') != std::string::npos) return GetValueByPath(json, key);
    try {
        const auto object = ParseObject(json);
        const auto it = object.find(key);
        return it == object.end() ? std::string() : TextOf(*it);
    } catch (const std::exception&) {
        return "";
    }
}

}  // namespace Game::Widgets
