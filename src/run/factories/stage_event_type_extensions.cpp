/*
 * Answers questions about a stage event type by finding the logic registered under the type's enum
 * name and asking it, with a fixed fallback when there is none. Events and battles have separate
 * registries, so a type can be known to one and not the other.
 */
#include "run/factories/stage_event_type_extensions.h"

#include <memory>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "platform/enums/enum.h"
#include "run/factories/battle.h"
#include "run/stage_event.h"

namespace Game {

namespace {

std::shared_ptr<IStageEvent> EventOf(StageEventType type) {
    std::shared_ptr<IStageEvent> event;
    // Checked first so that no lookup is made in an event registry that hasn't been set up; the
    // callers then use their fallback.
    if (!Quendar::Core::TypeBinder::Binded<IStageEvent>::IsInitialized() ||
        !Quendar::Core::TypeBinder::Binded<IStageEvent>::TryGet(platform::EnumName(type), event))
        return nullptr;
    return event;
}

}  // namespace

EventGroup StageEventTypeExtensions::ToEventGroupType(StageEventType type) {
    const auto event = EventOf(type);
    return event ? event->Group() : EventGroup::Specific;
}

FortuneType StageEventTypeExtensions::ToFortuneType(StageEventType type) {
    const auto event = EventOf(type);
    return event ? event->FortuneType() : FortuneType::None;
}

BattleDifficulty StageEventTypeExtensions::ToBattleDifficulty(StageEventType type) {
    std::shared_ptr<IBattle> battle;
    if (!Quendar::Core::TypeBinder::Binded<IBattle>::TryGet(platform::EnumName(type), battle))
        return BattleDifficulty::Normal;
    return battle->BattleDifficulty();
}

}  // namespace Game
