#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "combat_world/game_world_entity.h"
#include "config/types/enemy_types.h"
#include "core/result.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/clips.h"
#include "run/entities/entity.h"
#include "run/entities/entity_id.h"
#include "run/entities/entity_types.h"

namespace platform {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace platform

namespace Game {

// One enemy's view on the board, as the world, the clip handler and the effects drawn over it see
// it. Any view the board holds is one of these.
class IBoardEnemy : public IGameWorldEntity {
public:
    // Where hits land, in world space.
    virtual platform::Vector2 GetImpactPosition() const = 0;
    // The view's own canvas: effects over the enemy are parented to it. Null when it has none.
    virtual platform::Canvas* Canvas() const = 0;
    // The entity shown; null when the view has not been set up.
    virtual std::shared_ptr<Game::Entity> Entity() const = 0;
    // The view's scene object; null for a view that has none.
    virtual platform::GameObject* Node() const = 0;
    // Plays the intent icon at that index; -1 stops.
    virtual void PlayIntentAnimation(int32_t intentIndex) = 0;
    virtual platform::Task<> PlayAttackAnimationAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> PlayCastSpellAnimationAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> PlayDeathAnimationAsync(platform::CancellationToken token) = 0;
    // Only the taunt marker answers a tag.
    virtual void UpdateTag(EntityTag tag, bool active) = 0;
    // The rectangle of its row of intent icons (on the view's world canvas); null for a view
    // without one.
    virtual platform::RectTransform* IntentQueueRect() const { return nullptr; }
};

// The enemy board as the combat world drives it: the enemy side's container. A scene component:
// the world moves its transform's x between the battle view and the grabbing zone.
class IBoard : public platform::Component, public IEntityContainer {
public:
    using EntityPtr = std::shared_ptr<Game::Entity>;

    virtual platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> SetupChapterVisualAsync(int32_t chapterId,
                                                     platform::CancellationToken token) = 0;
    virtual void StartCombat() = 0;
    // Places a wave's views, one after another; nothing while a living view stands. The formation
    // is already in the entities' slots.
    virtual platform::Task<> SpawnEnemiesAsync(std::vector<EntityPtr> entities, FormationType formationType,
                                               platform::CancellationToken token) = 0;
    // Places one view (a wave member or a summoned enemy) in its entity's slot.
    virtual platform::Task<> SpawnEnemyAsync(EntityPtr entity, platform::CancellationToken token) = 0;
    virtual void ShowUIEnemies(Clips::ShowEnemyUIType uiType) = 0;
    // Fades every view out together, then clears the board.
    virtual platform::Task<> DisposeCurrentEnemiesAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> ShowEntityDeadAsync(std::vector<EntityId> guids,
                                                 platform::CancellationToken token) = 0;
    // Starts each hit on its target's view and returns without waiting.
    virtual void ReceiveDamage(const std::vector<AttackClip>& clips, platform::CancellationToken token) = 0;
    // The view of the enemy with that id, the first in slot order; null when none stands there.
    virtual IBoardEnemy* FindEnemy(EntityId guid) = 0;
    // One entry per id, null where no view has it.
    virtual std::vector<IBoardEnemy*> FindEnemies(const std::vector<EntityId>& guids) = 0;
    // The middle-position canvas of the row the enemy stands in; null when it is not on the board.
    virtual platform::Canvas* GetMiddlePositionCanvas(EntityId guid) = 0;
    virtual platform::Task<> PlayEnemyAttackAnimationAsync(EntityId guid,
                                                           platform::CancellationToken token) = 0;
    virtual platform::Task<> PlayEnemyCastSpellAnimationAsync(EntityId guid,
                                                              platform::CancellationToken token) = 0;
    // Leaves the battle and destroys every enemy view.
    Quendar::Core::Result<> Clear() override = 0;
};

}  // namespace Game
