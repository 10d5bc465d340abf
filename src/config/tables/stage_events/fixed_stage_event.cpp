/*
 * Converts fixed stage events between their cell text and a list, in both directions. Parsing
 * reads the indices as optional and formatting leaves them out when there are none, so written
 * text fits the form that parsing accepts.
 */
#include "config/tables/stage_events/fixed_stage_event.h"

#include <string>

namespace Game::Config {

namespace CellText = Game::Configurations::Converter::CellText;

std::vector<FixedStageEvent> FixedStageEvent::CollectionJsonConverter::Parse(std::string_view text) {
    std::vector<FixedStageEvent> list;
    ForEachElement(text, [&](const std::vector<std::string_view>& parts) {
        // The parts are views into the same cell text, which lets the message quote the whole
        // element, from the start of the first part to the end of the last.
        if (parts.size() != 2 && parts.size() != 3)
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "A fixed stage event is stage~type or stage~type~indices, not '" +
                                std::string(parts.front().data(), parts.back().data() + parts.back().size()) +
                                "'.");
        int32_t stage = CellText::ParseInt(parts[0]);
        auto type = static_cast<StageEventType>(CellText::ParseInt(parts[1]));
        std::vector<int32_t> indices;
        // An empty third part, as in "5~2~", counts as no indices; without this check the empty
        // text would go on to be split and parsed as numbers.
        if (parts.size() == 3 && !parts[2].empty())
            for (auto index : CellText::Split(parts[2], ',')) indices.push_back(CellText::ParseInt(index));
        list.emplace_back(stage, type, std::move(indices));
    });
    return list;
}

std::string FixedStageEvent::CollectionJsonConverter::Format(const std::vector<FixedStageEvent>& list) {
    std::string text;
    for (const auto& fixed : list) {
        if (!text.empty()) text += ';';
        text +=
            std::to_string(fixed.stage) + '~' + std::to_string(static_cast<int32_t>(fixed.eventEventType));
        // Skips the second '~' too, so stage 5 of type 2 without indices is written as "5~2", and
        // with indices 7 and 8 as "5~2~7,8".
        if (fixed.specialIndices.empty()) continue;
        text += '~';
        for (size_t i = 0; i < fixed.specialIndices.size(); ++i) {
            if (i > 0) text += ',';
            text += std::to_string(fixed.specialIndices[i]);
        }
    }
    return text;
}

}  // namespace Game::Config
