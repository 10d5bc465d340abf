/*
 * Fills the three preview slots with event type names, from the events chosen so far and the
 * chapter's fixed events. The distance to the goal decides which of two layouts is used. Results
 * go into one shared buffer, so a caller that needs them past the next call must copy them.
 */
#include "run/mode/stage_event_utils.h"

#include <fmt/format.h>

#include "config/loader/loader.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "platform/console.h"
#include "platform/enums/enum.h"

namespace Game {

const std::array<std::string, 3>& StageEventUtils::GetNextEvents(
    const std::vector<std::shared_ptr<Gameplay::StageEvents::Data>>& selectedStageEvents,
    int32_t currentStage, int32_t goalStage, int32_t chapterId) {
    auto typeOf = [](const std::shared_ptr<Gameplay::StageEvents::Data>& event) {
        return event ? event->eventEventType : StageEventType::None;
    };
    // With nothing chosen yet the run counts as just begun; a null last entry reads as None.
    const StageEventType last =
        selectedStageEvents.empty() ? StageEventType::BeginRun : typeOf(selectedStageEvents.back());
    const std::string none = platform::EnumName(StageEventType::None);
    // Clears what the previous call left, so a slot that is not filled below reads None.
    _eventsTemp.fill(none);

    const auto chapters = Config::Loader::Campaigns::ChapterConfig();
    const Config::CampaignChapterRecord* chapter = nullptr;
    if (chapters) {
        if (auto found = chapters->Get(chapterId)) chapter = found.Unwrap();
    }
    if (!chapter) {
        platform::Console::Warning(fmt::format("Record id {} is null.", chapterId));
        return _eventsTemp;
    }
    const auto& fixed = chapter->fixedStageEvents;
    // Stages are summed in 64 bits: a stage read from anywhere may stand near the int limit.
    auto fixedAt = [&fixed](int64_t stage) -> const Config::FixedStageEvent* {
        // If a stage has several fixed events, the first in table order wins.
        for (const auto& event : fixed)
            if (event.stage == stage) return &event;
        return nullptr;
    };

    // With goal 10, stage 6 is still far (9 < 10) and stage 7 is near (10 < 10 fails).
    if (static_cast<int64_t>(currentStage) + 3 < goalStage) {
        _eventsTemp[0] = platform::EnumName(last);
        for (int32_t k = 1; k <= 2; ++k) {
            if (const auto* event = fixedAt(static_cast<int64_t>(currentStage) + k))
                _eventsTemp[k] = platform::EnumName(event->eventEventType);
        }
        return _eventsTemp;
    }
    const auto count = static_cast<int64_t>(selectedStageEvents.size());
    for (int32_t j = 0; j < 3; ++j) {
        // The window hangs on the goal, not on the current stage: goal 10 reads indices 7, 8 and
        // 9. An index outside the list warns and leaves its slot at None.
        const int64_t index = static_cast<int64_t>(goalStage) - 3 + j;
        if (index < 0 || index >= count) {
            platform::Console::Warning(fmt::format("Index out of range: {} -> [0, {}]", index, count - 1));
            continue;
        }
        _eventsTemp[j] = platform::EnumName(typeOf(selectedStageEvents[static_cast<size_t>(index)]));
    }
    // A separate pass, so a fixed event also fills a slot whose index was out of range.
    for (int32_t j = 0; j < 3; ++j) {
        if (const auto* event = fixedAt(static_cast<int64_t>(goalStage) - 3 + j))
            _eventsTemp[j] = platform::EnumName(event->eventEventType);
    }
    return _eventsTemp;
}

}  // namespace Game
