#include "stage_events/events/register_bindings.h"

#include "stage_events/events/fighting_day_events.h"

namespace Game::StageEvents {

void RegisterBindings() {
    // The event classes register here, one RegisterStageEvent<C>() each, as they are written.
    RegisterFightingDayEvents();
}

}  // namespace Game::StageEvents
