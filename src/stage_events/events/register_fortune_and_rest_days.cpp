/*
 * Registers seventeen stage-event classes, one template call per class, so that the registry can
 * hand each out under its enum name.
 */
#include "stage_events/events/register_fortune_and_rest_days.h"

#include "stage_events/contract/register_stage_event.h"
#include "stage_events/events/campfire.h"
#include "stage_events/events/choice_fortune_events.h"
#include "stage_events/events/fortune_events.h"
#include "stage_events/events/reward_days.h"

namespace Game::StageEvents {

// The test initialises the binder after this call, so the bindings are in place by then. A class
// added to this group needs its header, a line here, and an entry in that test's day list and
// name.
void RegisterFortuneAndRestDays() {
    using Gameplay::StageEvents::RegisterStageEvent;
    RegisterStageEvent<AncientBracelet>();
    RegisterStageEvent<CursedCoin>();
    RegisterStageEvent<GlowingStone>();
    RegisterStageEvent<HealingLight>();
    RegisterStageEvent<HiddenStash>();
    RegisterStageEvent<PoisonGas>();
    RegisterStageEvent<ShadowBlade>();
    RegisterStageEvent<SpiritWhisper>();
    RegisterStageEvent<SpikeTrap>();
    RegisterStageEvent<WillOfTheWisp>();
    RegisterStageEvent<WillOfTheWisp1>();
    RegisterStageEvent<MysteriousTreasure>();
    RegisterStageEvent<MysteriousTreasure1>();
    RegisterStageEvent<Campfire>();
    RegisterStageEvent<SanctuaryAltar>();
    RegisterStageEvent<SanctuaryAltar1>();
    RegisterStageEvent<CursedAltar>();
}

}  // namespace Game::StageEvents
