/*
 * Turns a three-part duration cell into a count of seconds and back.
 */
#include "config/converters/time_span_csv_converter.h"

#include "config/cells/cell_text.h"

namespace Game::Configurations::Converter {

TimeSpan TimeSpanCsvConverter::Parse(std::string_view text) {
    if (text.empty()) return TimeSpan::zero();
    auto fields = CellText::Split(text, '~');
    if (fields.size() != 3)
        CellText::FailSerialization("Expected 3 fields (hours~minutes~seconds) in a time span, but got " +
                                    std::to_string(fields.size()));
    // Held in 64 bits so that the multiplication by 3600 below is done in 64 bits too.
    const int64_t hours = CellText::ParseInt(fields[0]);
    const int64_t minutes = CellText::ParseInt(fields[1]);
    const int64_t seconds = CellText::ParseInt(fields[2]);
    // The fields are summed without range checks: "1~90~0" is 3600 + 5400 = 9000 seconds, written
    // back as "2~30~0".
    return TimeSpan(hours * 3600 + minutes * 60 + seconds);
}

std::optional<std::string> TimeSpanCsvConverter::WriteCell(const TimeSpan& value) {
    // For example, -3661 gives "-1~-1~-1", which Parse sums back to -3661.
    const int64_t total = value.count();
    // Truncation toward zero keeps all three fields of one sign.
    return std::to_string(total / 3600) + "~" + std::to_string(total % 3600 / 60) + "~" +
           std::to_string(total % 60);
}

}  // namespace Game::Configurations::Converter
