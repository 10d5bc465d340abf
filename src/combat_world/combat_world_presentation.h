#pragma once

#include "combat_world/game_world_entity.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/clips.h"
#include "run/entities/attack_clip.h"
#include "run/entities/entity_types.h"
#include "run/entities/event_context.h"

namespace Game {

class CombatWorld;

// How the combat world draws hits, stat and passive changes, item effects and trails on the
// effects canvas and the participant views. The world forwards its drawing services here; a world
// without one draws nothing and completes at once (the headless battles).
class ICombatWorldPresentation {
public:
    virtual ~ICombatWorldPresentation() = default;
    // A hit of at least 1 true damage.
    virtual platform::Task<> EntityTakeDamageAsync(CombatWorld& world, IGameWorldEntity& view,
                                                   EntityType kind, AttackClip clip,
                                                   platform::CancellationToken token) = 0;
    // A hit that dealt no true damage.
    virtual platform::Task<> EntityInvincibleAsync(CombatWorld& world, IGameWorldEntity& view,
                                                   EntityType kind, AttackClip clip,
                                                   platform::CancellationToken token) = 0;
    virtual platform::Task<> ShowStatAsync(CombatWorld& world, IGameWorldEntity& view, EntityType kind,
                                           Clips::ChangeStat data, platform::CancellationToken token) = 0;
    virtual platform::Task<> ShowPassiveAsync(CombatWorld& world, IGameWorldEntity& view, EntityType kind,
                                              Clips::ChangePassive data,
                                              platform::CancellationToken token) = 0;
    virtual platform::Task<> PlayItemEffectAsync(CombatWorld& world, Clips::ItemEffectClip clip,
                                                 platform::CancellationToken token) = 0;
    virtual platform::Task<> PlayTrailEffectAsync(CombatWorld& world, Clips::TrailEffectClip clip,
                                                  EventContext context,
                                                  platform::CancellationToken token) = 0;
};

}  // namespace Game
