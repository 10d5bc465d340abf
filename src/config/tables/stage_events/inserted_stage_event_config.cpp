/*
 * Converts a cell of inserted events to a list and back. Parse cuts each element into a stage and
 * its events, the events at ',' and the pieces of one at '|'. Format rebuilds that layout without
 * the notes, so its text parses to the same stages, types and indices.
 */
#include "config/tables/stage_events/inserted_stage_event_config.h"

namespace Game::Config {

namespace CellText = Game::Configurations::Converter::CellText;

std::vector<InsertedStageEvent> InsertedStageEventPoolsJsonConverter::Parse(std::string_view text) {
    std::vector<InsertedStageEvent> list;
    ForEachElement(text, [&](const std::vector<std::string_view>& parts) {
        if (parts.size() < 2) CellText::FailMissingField();
        int32_t stage = CellText::ParseInt(parts[0]);
        std::vector<StageEventEntry> events;
        for (auto event : CellText::Split(parts[1], ',')) {
            auto pieces = CellText::Split(event, '|');
            auto type = CellText::ParseEnumName<StageEventType>(pieces[0]);
            std::vector<int32_t> indices;
            // The split at ',' above leaves at most one number here; "Merchant|x" has two pieces
            // and gets no index.
            if (pieces.size() >= 3)
                for (auto index : CellText::Split(pieces[2], ','))
                    indices.push_back(CellText::ParseInt(index));
            events.emplace_back(type, std::move(indices));
        }
        list.emplace_back(stage, std::move(events));
    });
    return list;
}

std::string InsertedStageEventPoolsJsonConverter::Format(const std::vector<InsertedStageEvent>& list) {
    std::string text;
    for (const auto& inserted : list) {
        if (!text.empty()) text += ';';
        text += std::to_string(inserted.stage) + '~';
        for (size_t i = 0; i < inserted.events.size(); ++i) {
            const auto& event = inserted.events[i];
            if (i > 0) text += ',';
            text += platform::EnumName(event.eventEventType);
            // The empty piece between the bars holds the note's place and keeps the index third,
            // as in "NormalBattle||12".
            if (!event.specialIndices.empty()) text += "||" + std::to_string(event.specialIndices.front());
        }
    }
    return text;
}

}  // namespace Game::Config
