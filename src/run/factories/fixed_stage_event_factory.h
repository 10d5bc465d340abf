#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/tables/battle/battle_pool_config.h"
#include "config/tables/stage_events/fixed_stage_event.h"
#include "config/types/stage_event_factory.h"
#include "run/factories/stage_event_data_creator.h"

namespace Game::Factories {

// The events a chapter pins to its stages. The event's logic makes the record; a battle then
// gets its waves anew from the run's EventContent stream: from the battle its special index
// names, or from the run mode's battle pool when it names none. Every record is marked inserted.
class FixedStageEventFactory final
    : public Quendar::StageEventSystems::Core::IStageEventFactory<StageEventType,
                                                                  Gameplay::StageEvents::Data> {
public:
    using Data = Gameplay::StageEvents::Data;

    // `battlePoolConfigRecord` is the battle pool table's first record (none for an empty table).
    // The events' records come from the stage-event registry unless `creator` is given.
    FixedStageEventFactory(
        BaseGameplayModeData& gameplayModeData, std::vector<Config::FixedStageEvent> fixedStageEventPool,
        std::optional<Config::BattlePoolRecord> battlePoolConfigRecord,
        std::shared_ptr<IStageEventDataCreator> creator = std::make_shared<BindedStageEventDataCreator>());

    // Empty or one record; the goal stage plays no part.
    std::vector<Data> GetStageEvents(int32_t currentStage, int32_t goalStage) override;
    // The first fixed event of the stage, in list order.
    bool TryGetDataByStage(int32_t stage, const Config::FixedStageEvent*& value) const;

private:
    BaseGameplayModeData& _gameplayModeData;
    std::vector<Config::FixedStageEvent> _fixedStageEventPool;
    std::optional<Config::BattlePoolRecord> _battlePoolConfigRecord;
    std::shared_ptr<IStageEventDataCreator> creator_;
};

}  // namespace Game::Factories
