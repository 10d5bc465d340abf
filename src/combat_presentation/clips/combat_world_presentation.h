#pragma once

#include <string>

#include "combat_world/combat_world_presentation.h"
#include "platform/math/vector.h"

namespace Game {

class Entity;

// Draws the combat world's hits, stat and passive changes, item effects and trails with the
// effect controller: on the participant views, the player panel's portrait and the world's
// effects canvas. Holds no state; the joint waits borrow their task lists from the shared pool.
//
// Positions on the effects canvas come in two forms: an enemy's impact point and a pooled item's
// view are converted from the world through the main camera (canvas units about the canvas's
// centre), while the hero's position is its view transform's x and y as they are. Both meet when
// the node the player panel reports as its transform stands in the effects canvas's own frame
// (see the folder's README).
class CombatWorldPresentation final : public ICombatWorldPresentation {
public:
    platform::Task<> EntityTakeDamageAsync(CombatWorld& world, IGameWorldEntity& view, EntityType kind,
                                           AttackClip clip, platform::CancellationToken token) override;
    platform::Task<> EntityInvincibleAsync(CombatWorld& world, IGameWorldEntity& view, EntityType kind,
                                           AttackClip clip, platform::CancellationToken token) override;
    platform::Task<> ShowStatAsync(CombatWorld& world, IGameWorldEntity& view, EntityType kind,
                                   Clips::ChangeStat data, platform::CancellationToken token) override;
    platform::Task<> ShowPassiveAsync(CombatWorld& world, IGameWorldEntity& view, EntityType kind,
                                      Clips::ChangePassive data, platform::CancellationToken token) override;
    platform::Task<> PlayItemEffectAsync(CombatWorld& world, Clips::ItemEffectClip clip,
                                         platform::CancellationToken token) override;
    platform::Task<> PlayTrailEffectAsync(CombatWorld& world, Clips::TrailEffectClip clip,
                                          EventContext context, platform::CancellationToken token) override;

    // Where an entity stands on the effects canvas: an enemy's impact point and a pooled item
    // converted, the hero's transform as it is, an item being triggered at the drop point. False
    // (position (0, 0)) for any other kind or a view that is not found.
    static bool TryGetCanvasPositionFromEntity(CombatWorld& world, const Entity& entity,
                                               const EventContext& context, platform::Vector2& position);
    // A world position on the effects canvas, seen through the main camera; false without a main
    // camera or an effects canvas.
    static bool GetEffectCanvasPosition(CombatWorld& world, platform::Vector3 worldPosition,
                                        platform::Vector2& position);
    // A heal's floating text: the whole amount, rounded down.
    static std::string HealText(float statAmount);
};

}  // namespace Game
