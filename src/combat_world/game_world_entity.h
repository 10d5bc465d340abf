#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/types/stat_type.h"
#include "core/result.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/attack_clip.h"
#include "run/entities/entity.h"
#include "run/entities/entity_id.h"

namespace platform {
class Transform;
}  // namespace platform

namespace Game {

// The view of one participant of a battle (an enemy view, the player panel), as the clip handler
// and the combat world update it. `IEntity` is the run model's marker of what stands on a side.
class IGameWorldEntity : public IEntity {
public:
    virtual platform::Task<> TakeDamageAsync(const AttackClip& clip, platform::CancellationToken token) = 0;
    // The view's scene transform (named apart from a component's own `transform()`).
    virtual platform::Transform* ViewTransform() const = 0;
    virtual platform::Task<> UpdateStatAsync(StatType statType, float finalValue,
                                             platform::CancellationToken token) = 0;
    virtual void TriggerPassive(int32_t configId) = 0;
    virtual platform::Task<> ChangePassiveAsync(int32_t configId, int32_t stack, int32_t finalValue,
                                                platform::CancellationToken token) = 0;
    // Views without intents have nothing to show.
    virtual platform::Task<> ShowIntentsAsync(const std::vector<std::string>& intentIds,
                                              platform::CancellationToken token) {
        (void)intentIds;
        (void)token;
        return platform::CompletedTask();
    }
};

// The views of one side of a battle. Look-ups never raise: they answer "Index out of range" or
// "Entity not found".
class IEntityContainer {
public:
    virtual ~IEntityContainer() = default;
    virtual Quendar::Core::Result<IEntity*> GetEntityAtIndex(int32_t index) = 0;
    virtual Quendar::Core::Result<IEntity*> GetEntity(EntityId guid) = 0;
    virtual Quendar::Core::Result<IGameWorldEntity*> GetGameWorldEntityAtIndex(int32_t index) = 0;
    virtual Quendar::Core::Result<IGameWorldEntity*> GetGameWorldEntity(EntityId guid) = 0;
    virtual Quendar::Core::Result<> Clear() = 0;
};

inline constexpr const char* kIndexOutOfRange = "Index out of range";
inline constexpr const char* kEntityNotFound = "Entity not found";

}  // namespace Game
