/*
 * Binds the stage events to the program's registries, some directly by class and others through
 * two group helpers, and adds one merchant feature. An event class reached by none of these calls
 * is not registered from here.
 */
#include "stage_events/events/register_bindings.h"

#include "stage_events/contract/register_stage_event.h"
#include "stage_events/events/blacksmith.h"
#include "stage_events/events/collector.h"
#include "stage_events/events/fighting_day_events.h"
#include "stage_events/events/magic_fountain.h"
#include "stage_events/events/merchant.h"
#include "stage_events/events/mystery_mirror.h"
#include "stage_events/events/register_fortune_and_rest_days.h"
#include "stage_events/events/the_cross_roads.h"

namespace Game::StageEvents {

void RegisterBindings() {
    // The event classes register here, one RegisterStageEvent<C>() each, as they are written.
    RegisterFortuneAndRestDays();
    Gameplay::StageEvents::RegisterStageEvent<Blacksmith>();
    Gameplay::StageEvents::RegisterStageEvent<Collector>();
    Gameplay::StageEvents::RegisterStageEvent<MysteryMirror>();
    Gameplay::StageEvents::RegisterStageEvent<MagicFountain>();
    // A group helper like the one for fortune and rest days; its events are listed there, not
    // here.
    RegisterFightingDayEvents();
    Gameplay::StageEvents::RegisterStageEvent<Merchant>();
    Gameplay::StageEvents::RegisterStageEvent<TheCrossRoads>();
    // This is a feature, not a stage event, so it goes to the IFeature binder under its own KEY.
    Quendar::Core::TypeBinder::Binder<IFeature>::Register<Merchant::GoldMemberShip>(
        Merchant::GoldMemberShip::KEY);
}

}  // namespace Game::StageEvents
