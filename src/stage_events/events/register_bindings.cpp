#include "stage_events/events/register_bindings.h"

#include "stage_events/events/register_fortune_and_rest_days.h"

namespace Game::StageEvents {

void RegisterBindings() {
    // The event classes register here, one RegisterStageEvent<C>() each, as they are written.
    RegisterFortuneAndRestDays();
}

}  // namespace Game::StageEvents
