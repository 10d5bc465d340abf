#include "platform/json/record_json.h"

#include <charconv>

#include "platform/console.h"

namespace platform::json {

namespace detail {

const char* TokenName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "Null";
        case Json::value_t::object:
            return "StartObject";
        case Json::value_t::array:
            return "StartArray";
        case Json::value_t::string:
            return "String";
        case Json::value_t::boolean:
            return "Boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "Integer";
        case Json::value_t::number_float:
            return "Float";
        default:
            return "Undefined";
    }
}

std::string TokenText(const Json& j) {
    if (j.is_string()) return j.get_ref<const std::string&>();
    if (j.is_structured()) return TokenName(j);
    return j.dump();
}

std::string_view TrimText(std::string_view text) {
    return ::platform::detail::Trim(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    text = TrimText(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

void WarnRepairedText(size_t count) {
    const std::string* key = RecordKeyScope::Current();
    std::string text = "Invalid UTF-8 in ";
    text += key ? "record " + *key : std::string("a JSON text");
    text += ": " + std::to_string(count) + (count == 1 ? " byte sequence was" : " byte sequences were") +
            " written as U+FFFD.";
    Console::Warning(text);
}

}  // namespace detail

void ReportUnknownMember(ReadContext& ctx, std::string_view type, std::string_view name) {
    ctx.path.push_back({name});
    ctx.ReportMemberError(type, name, "Unknown member " + std::string(name) + "; it was dropped.");
    ctx.path.pop_back();
}

Json ParseText(std::string_view text, bool strict) {
    Json root;
    try {
        nlohmann::detail::json_sax_dom_parser<Json> sax(root, true);
        Json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, strict);
    } catch (const Json::exception& e) {
        throw Exception(e.what(), ExceptionKind::Format);
    }
    return root;
}

}  // namespace platform::json
