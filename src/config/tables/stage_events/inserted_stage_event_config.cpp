#include "config/tables/stage_events/inserted_stage_event_config.h"

namespace Game::Config {

namespace CellText = Game::Configurations::Converter::CellText;

std::vector<InsertedStageEvent> InsertedStageEventPoolsJsonConverter::Parse(std::string_view text) {
    std::vector<InsertedStageEvent> list;
    ForEachElement(text, [&](const std::vector<std::string_view>& parts) {
        if (parts.size() < 2) CellText::FailMissingField();
        int32_t stage = CellText::ParseInt(parts[0]);
        std::vector<InsertedStageEvent::Data> events;
        for (auto event : CellText::Split(parts[1], ',')) {
            auto pieces = CellText::Split(event, '|');
            auto type = CellText::ParseEnumName<StageEventType>(pieces[0]);
            std::vector<int32_t> indices;
            if (pieces.size() >= 3)
                for (auto index : CellText::Split(pieces[2], ','))
                    indices.push_back(CellText::ParseInt(index));
            events.emplace_back(type, std::move(indices), false);
        }
        list.emplace_back(stage, std::move(events));
    });
    return list;
}

}  // namespace Game::Config
