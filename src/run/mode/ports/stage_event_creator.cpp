/*
 * Makes a stage event's record through the installed creator, or throws KeyNotFound with the
 * type's name.
 */
#include "run/mode/ports/stage_event_creator.h"

#include "platform/enums/enum.h"
#include "platform/exception.h"

namespace Game {

Gameplay::StageEvents::Data StageEventCreator::CreateData(StageEventType type, BaseGameplayModeData& data) {
    Gameplay::StageEvents::Data created;
    // IsInstalled comes first because Get would throw InvalidOperation; this way both failures
    // give KeyNotFound.
    if (!IsInstalled() || !Get("StageEventCreator").TryCreateData(type, data, created))
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "Attempt to find Key " + platform::EnumName(type) + " of IStageEvent, but failed");
    return created;
}

}  // namespace Game
