#pragma once

#include <memory>
#include <vector>

#include "config/types/stage_event_type.h"
#include "config/values/stage_event_data.h"
#include "run/feature.h"

namespace Game {

struct BaseGameplayModeData;

// One kind of day. The registry keeps one shared instance per type name; what a day needs lives
// in its record and the run model, never in the event. The run record needs only what is here.
class IStageEvent {
public:
    using Data = Gameplay::StageEvents::Data;

    virtual ~IStageEvent() = default;

    virtual StageEventType Type() const = 0;
    // The day's record when the selection picks this event: by default one of Type with no
    // special indices, not inserted, and an empty reward.
    virtual std::shared_ptr<Data> CreateData(BaseGameplayModeData& runData) {
        (void)runData;
        return std::make_shared<Data>(Type());
    }
    // What a run can unlock at this event; none by default.
    virtual std::vector<std::shared_ptr<IFeature>> Features() const { return {}; }
};

}  // namespace Game
