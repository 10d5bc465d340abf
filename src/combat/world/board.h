#pragma once

#include <cstdint>

#include "core/result.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/entity_id.h"

namespace platform {
class Canvas;
}  // namespace platform

namespace Game {

// One enemy's view on the board, as the effects drawn over it see it.
class IBoardEnemy {
public:
    virtual ~IBoardEnemy() = default;
    // Where hits land, in world space.
    virtual platform::Vector2 GetImpactPosition() const = 0;
    // The view's own canvas: effects over the enemy are parented to it. Null when it has none.
    virtual platform::Canvas* Canvas() const = 0;
};

// The enemy board as the combat world drives it. A scene component: the world moves its
// transform's x between the battle view and the grabbing zone.
class IBoard : public platform::Component {
public:
    virtual platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> SetupChapterVisualAsync(int32_t chapterId,
                                                     platform::CancellationToken token) = 0;
    virtual void StartCombat() = 0;
    // Leaves the battle and disposes every enemy view.
    virtual void Clear() = 0;
    // The view of the enemy with that id, the first in slot order; null when none stands there.
    virtual IBoardEnemy* FindEnemy(EntityId guid) = 0;
};

}  // namespace Game
