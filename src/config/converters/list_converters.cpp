/*
 * Turns a ';'-separated cell into a list in cell order; in the numeric lists one bad element fails
 * the whole cell.
 */
#include "config/converters/list_converters.h"

#include "config/cells/cell_text.h"

namespace Game::Configurations::Converter {

std::vector<int32_t> IntegerListCsvConverter::Parse(std::string_view text) {
    std::vector<int32_t> list;
    // Split gives one empty element for the empty text, which ParseInt would reject.
    if (text.empty()) return list;
    for (auto part : CellText::Split(text, ';')) list.push_back(CellText::ParseInt(part));
    return list;
}

std::vector<float> FloatListCsvConverter::Parse(std::string_view text) {
    std::vector<float> list;
    if (text.empty()) return list;
    for (auto part : CellText::Split(text, ';')) list.push_back(static_cast<float>(CellText::ParseInt(part)));
    return list;
}

std::vector<std::string> StringListCsvConverter::Parse(std::string_view text) {
    std::vector<std::string> list;
    // Without this the empty cell would become a list holding one empty string.
    if (text.empty()) return list;
    for (auto part : CellText::Split(text, ';')) list.emplace_back(part);
    return list;
}

}  // namespace Game::Configurations::Converter
