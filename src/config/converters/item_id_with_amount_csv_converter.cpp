/*
 * Expands "id~count" elements into a flat list of repeated ids and folds neighbouring equal ids
 * back into counts.
 */
#include "config/converters/item_id_with_amount_csv_converter.h"

#include "config/cells/cell_text.h"

namespace Game::Configurations::Converter {

std::vector<Id> ItemIdWithAmountCsvConverter::Parse(std::string_view text) {
    std::vector<Id> ids;
    if (text.empty()) return ids;
    for (auto part : CellText::Split(text, ';')) {
        auto fields = CellText::Split(part, '~');
        // The id is parsed before the field count is checked, so a bad id is reported ahead of a
        // missing count.
        Id id = Id::Parse(fields[0]);
        if (fields.size() < 2) CellText::FailMissingField();
        int32_t count = CellText::ParseInt(fields[1]);
        for (int32_t i = 0; i < count; ++i) ids.push_back(id);
    }
    return ids;
}

std::optional<std::string> ItemIdWithAmountCsvConverter::WriteCell(const std::vector<Id>& value) {
    std::string text;
    // A composite id would come out as "1001~2~1", which Parse reads as 1001 twice.
    for (size_t i = 0; i < value.size();) {
        // Only one-element ids fit before the count; others keep the JSON form.
        if (value[i].size() != 1) return std::nullopt;
        // One past the last equal neighbour, so run - i is the count.
        size_t run = i + 1;
        while (run < value.size() && value[run] == value[i]) ++run;
        if (!text.empty()) text += ';';
        text += value[i].ToString() + "~" + std::to_string(run - i);
        i = run;
    }
    return text;
}

}  // namespace Game::Configurations::Converter
