#include "stage_events/events/register_bindings.h"

namespace Game::StageEvents {

void RegisterBindings() {
    // The event classes register here, one RegisterStageEvent<C>() each, as they are written.
}

}  // namespace Game::StageEvents
