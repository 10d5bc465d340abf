#pragma once

#include "config/types/stage_event_type.h"

namespace Game {

struct BaseGameplayModeData;

// Whether the selection may draw an event type today; the events and the selection's global
// conditions answer it.
class IStageEventCondition {
public:
    virtual ~IStageEventCondition() = default;
    virtual bool IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) {
        (void)runData;
        (void)eventType;
        return true;
    }
};

}  // namespace Game
