/*
 * Converts resources between their object form and "type~id~amount" text, singly or as a
 * ';'-separated list. The list converter hands each element to the single converter, so both share
 * one cell format. Empty text means Resource::Free for a single cell but is skipped inside a list
 * text.
 */
#include "config/converters/resource_csv_converter.h"

#include "config/cells/cell_text.h"

namespace Game::Configurations::Converter {

Resource ResourceCsvConverter::Parse(std::string_view text) {
    if (text.empty()) return Resource::Free;
    auto parts = CellText::Split(text, '~');
    const int32_t type = CellText::ParseInt(parts[0]);
    if (parts.size() < 2) CellText::FailMissingField();
    // Parsed before the id, so a bad amount is reported first.
    const int32_t amount = CellText::ParseInt(parts.back());
    // The id is the text between the first and the last "~", so "0~100" has the empty id.
    const size_t first = parts[0].size() + 1;
    // For "1002~1001~2~3" first is 4 + 1 = 5 and last is 13 - 1 - 1 = 11, which gives the id text
    // "1001~2".
    const size_t last = text.size() - parts.back().size() - 1;
    // With only two fields first passes last ("0~100" gives 2 and 1), and the unsigned subtraction
    // would wrap; the empty id then fails in Id::Parse.
    std::string_view idText = first <= last ? text.substr(first, last - first) : std::string_view();
    return Resource(static_cast<ResourceType>(type), Id::Parse(idText), amount);
}

std::string ResourceCsvConverter::ToString(const Resource& resource) {
    std::string text = std::to_string(platform::EnumToInt(resource.type));
    text += '~';
    text += resource.id.ToString();
    text += '~';
    text += std::to_string(resource.amount);
    return text;
}

std::vector<Resource> ResourceListCsvConverter::Parse(std::string_view text) {
    std::vector<Resource> list;
    if (text.empty()) return list;
    for (auto part : CellText::Split(text, ';'))
        if (!part.empty()) list.push_back(ResourceCsvConverter::Parse(part));
    return list;
}

std::optional<std::string> ResourceListCsvConverter::WriteCell(const std::vector<Resource>& value) {
    std::string text;
    for (const auto& r : value) {
        if (!text.empty()) text += ';';
        text += ResourceCsvConverter::ToString(r);
    }
    return text;
}

void ResourceListCsvConverter::ReadToken(const platform::json::Json& j, std::vector<Resource>& value,
                                         platform::json::ReadContext& ctx) {
    if (j.is_null()) {
        value.clear();
        return;
    }
    if (!j.is_array()) FailNotText(j, ctx);
    std::vector<Resource> list;
    const size_t depth = ctx.path.size();
    int64_t index = 0;
    for (const auto& element : j) {
        // The index advances for skipped elements too, so the path names the element's real
        // position in the array.
        ctx.path.push_back({{}, index++});
        if (element.is_string()) {
            Resource r;
            ResourceCsvConverter::ReadCell(element.get_ref<const std::string&>(), r, ctx);
            list.push_back(std::move(r));
        } else if (element.is_object()) {
            Resource r;
            platform::json::ReadValue(element, r, ctx);
            list.push_back(std::move(r));
        }
        // Drops this element's step, so the next one is not nested under it.
        ctx.path.resize(depth);
    }
    // Assigned only after the loop, so an exception midway leaves the caller's list as it was.
    value = std::move(list);
}

}  // namespace Game::Configurations::Converter
