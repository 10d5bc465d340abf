#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/converters/cell_converter.h"
#include "config/types/equipment_types.h"

namespace Game::Configurations::Converter {

// "amount~tag~rarity;…": the tag by the standard parse in any case, or-ed onto Any; the rarity by
// name or alias ("Epic_1"). An absent value is the empty list; the empty text fails.
struct ListEquipmentMaterialStateCsvConverter
    : Game::Config::CellConverter<ListEquipmentMaterialStateCsvConverter,
                                  std::vector<RetentionLayer::EquipmentMaterial>> {
    using Value = std::vector<RetentionLayer::EquipmentMaterial>;
    static Value Parse(std::string_view text);
    static std::optional<std::string> WriteCell(const Value& value);
    static void ReadToken(const platform::json::Json& j, Value& value, platform::json::ReadContext& ctx);
};

}  // namespace Game::Configurations::Converter
