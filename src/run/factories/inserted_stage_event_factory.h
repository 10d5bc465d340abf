#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/tables/stage_events/inserted_stage_event_config.h"
#include "config/types/stage_event_factory.h"
#include "run/random_state.h"
#include "run/stage_event_data.h"

namespace Game::Factories {

// The events the inserted-event table lists for a stage. A normal or elite battle without
// waves draws a battle and its waves from `_random` (two steps); every other event keeps its
// indices, which here are wave ids. No event logic is asked; the records carry no reward.
class InsertedStageEventFactory final
    : public Quendar::StageEventSystems::Core::IStageEventFactory<StageEventType,
                                                                  Gameplay::StageEvents::Data> {
public:
    using Data = Gameplay::StageEvents::Data;

    InsertedStageEventFactory(std::optional<Config::InsertedStageEventRecord> insertedStageEventConfigRecord,
                              std::shared_ptr<RandomState::Stream> random);

    // The goal stage plays no part.
    std::vector<Data> GetStageEvents(int32_t currentStage, int32_t goalStage) override;

private:
    std::optional<Config::InsertedStageEventRecord> _insertedStageEventConfigRecord;
    std::shared_ptr<RandomState::Stream> _random;
};

}  // namespace Game::Factories
