/*
 * Reads a two-part cell of whole numbers into a float vector and writes a vector back.
 */
#include "config/converters/vector2_csv_converter.h"

#include "config/cells/cell_text.h"

namespace Game::Configurations::Converter {

platform::Vector2 Vector2CsvConverter::Parse(std::string_view text) {
    auto fields = CellText::Split(text, '~');
    // An empty cell or "1~2~3" ends here without an error; only a two-field cell reaches the
    // number parsing.
    if (fields.size() != 2) return platform::Vector2(0, 0);
    return platform::Vector2(static_cast<float>(CellText::ParseInt(fields[0])),
                             static_cast<float>(CellText::ParseInt(fields[1])));
}

std::optional<std::string> Vector2CsvConverter::WriteCell(const platform::Vector2& value) {
    return CellText::FormatFloat(value.x) + "~" + CellText::FormatFloat(value.y);
}

}  // namespace Game::Configurations::Converter
