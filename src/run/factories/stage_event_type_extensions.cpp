#include "run/factories/stage_event_type_extensions.h"

#include <memory>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "platform/enums/enum.h"
#include "run/factories/battle.h"

namespace Game {

BattleDifficulty StageEventTypeExtensions::ToBattleDifficulty(StageEventType type) {
    std::shared_ptr<IBattle> battle;
    if (!Quendar::Core::TypeBinder::Binded<IBattle>::TryGet(platform::EnumName(type), battle))
        return BattleDifficulty::Normal;
    return battle->BattleDifficulty();
}

}  // namespace Game
