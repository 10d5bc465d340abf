#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/converters/cell_converter.h"
#include "config/values/resource.h"

namespace Game::Configurations::Converter {

// "type~id…~amount": the type by its number, the amount last, everything between is the id, so a
// composite id keeps its elements. The empty cell is Resource::Free. Writes its cell, and reads
// the object form {"type", "id", "amount"} too, so a written cost reads back.
struct ResourceCsvConverter : Game::Config::CellConverter<ResourceCsvConverter, Resource> {
    static Resource Parse(std::string_view text);
    static std::string ToString(const Resource& resource);
    static std::optional<std::string> WriteCell(const Resource& value) { return ToString(value); }
};

// "resource;…", empty elements skipped; the JSON form also reads an array whose text elements are
// resource cells (an empty text is Free) and whose objects are resources. Writes one text.
struct ResourceListCsvConverter
    : Game::Config::CellConverter<ResourceListCsvConverter, std::vector<Resource>> {
    static std::vector<Resource> Parse(std::string_view text);
    static std::optional<std::string> WriteCell(const std::vector<Resource>& value);
    static void ReadToken(const platform::json::Json& j, std::vector<Resource>& value,
                          platform::json::ReadContext& ctx);
};

}  // namespace Game::Configurations::Converter
