#pragma once

#include <vector>

#include "config/types/stage_event_type.h"
#include "run/stage_event_data.h"
#include "stage_events/library/stage_event_contracts.h"

namespace Game::Gameplay::StageEvents::ConvertRules {

// The rule that converts nothing: the offered events stay as they are. No run mode builds it.
class CommonConvertRule final : public Quendar::StageEventSystems::Core::IConvertRule<StageEventType, Data> {
public:
    bool TryConvert(std::vector<Data>& selections) override {
        (void)selections;
        return false;
    }
};

}  // namespace Game::Gameplay::StageEvents::ConvertRules
