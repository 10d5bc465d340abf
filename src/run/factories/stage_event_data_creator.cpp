/*
 * Turns a stage event type into a fresh record by finding the logic registered under the type's
 * enum name and copying what it makes. With no logic, or a null record from it, the result is
 * false and created is left as it was.
 */
#include "run/factories/stage_event_data_creator.h"

#include <memory>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "platform/enums/enum.h"
#include "run/stage_event.h"

namespace Game::Factories {

bool BindedStageEventDataCreator::TryCreateData(StageEventType type, BaseGameplayModeData& data,
                                                Gameplay::StageEvents::Data& created) {
    std::shared_ptr<IStageEvent> event;
    if (!Quendar::Core::TypeBinder::Binded<IStageEvent>::TryGet(platform::EnumName(type), event))
        return false;
    const auto record = event->CreateData(data);
    if (!record) return false;
    created = *record;
    return true;
}

}  // namespace Game::Factories
