/*
 * Converts a list of equipment materials to and from cells of amount, tag and rarity. Parse and
 * WriteCell are inverse over non-empty lists, while the empty list has no text form and ReadToken
 * takes it from a JSON null instead.
 */
#include "config/converters/list_equipment_material_state_csv_converter.h"

#include "config/cells/cell_text.h"

namespace Game::Configurations::Converter {

using RetentionLayer::EquipmentMaterial;
using RetentionLayer::EquipmentMaterialTag;
using RetentionLayer::EquipmentRarity;

ListEquipmentMaterialStateCsvConverter::Value ListEquipmentMaterialStateCsvConverter::Parse(
    std::string_view text) {
    Value list;
    // There is no check for empty text: it yields one empty element, whose amount fails to parse.
    for (auto part : CellText::Split(text, ';')) {
        auto fields = CellText::Split(part, '~');
        int32_t amount = CellText::ParseInt(fields[0]);
        // The amount is already parsed here, so a malformed one is reported before a missing
        // field; fields past the third are ignored.
        if (fields.size() < 3) CellText::FailMissingField();
        EquipmentMaterialTag tag = EquipmentMaterialTag::Any;
        tag |= CellText::ParseEnumStandard<EquipmentMaterialTag>(fields[1], true);
        EquipmentRarity rarity = CellText::ParseEnumByMemberValue<EquipmentRarity>(fields[2]);
        list.emplace_back(amount, tag, rarity);
    }
    return list;
}

std::optional<std::string> ListEquipmentMaterialStateCsvConverter::WriteCell(const Value& value) {
    if (value.empty()) return std::nullopt;  // the empty text would not read back
    std::string text;
    for (const auto& m : value) {
        if (!text.empty()) text += ';';
        text += std::to_string(m.amount) + "~" + platform::EnumName(m.tag) + "~" +
                CellText::EnumMemberValue(m.rarity);
    }
    return text;
}

void ListEquipmentMaterialStateCsvConverter::ReadToken(const platform::json::Json& j, Value& value,
                                                       platform::json::ReadContext& ctx) {
    if (j.is_null()) {
        value.clear();
        return;
    }
    // True means the token was a scalar and has been read as a cell; other tokens fall through to
    // the base.
    if (ReadScalarCell(j, value, ctx)) return;
    CellConverter::ReadToken(j, value, ctx);
}

}  // namespace Game::Configurations::Converter
