#pragma once

#include <cstdint>
#include <memory>

#include "config/values/id.h"
#include "core/result.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/event_context.h"

namespace Game {
struct BaseGameplayModeData;
}  // namespace Game

namespace Game::Gameplay::Operations {

// The one way enemies enter the board: with the record's stats scaled by the battle's
// multipliers, every other stat at 0, the run's extra enemy modifiers, full health and a neutral
// damage-taken factor. Every operation needs a running battle (InvalidOperation otherwise).
class SummonOperations {
public:
    // Into the first free wave slot, then shows the enemy's stats; false (no enemy) when none.
    static bool TryExecute(BaseGameplayModeData& data, const Id& configId, const EventContext& context,
                           std::shared_ptr<EnemyEntity>& addedEnemy);
    // At `index`. A missing record logs the table's line and raises KeyNotFound, a slot outside
    // the board IndexOutOfRange, both before an id is taken.
    static bool TryExecute(BaseGameplayModeData& data, const Id& configId, int32_t index,
                           const EventContext& context, std::shared_ptr<EnemyEntity>& addedEnemy);
    static bool FindNonOccupiedSlot(BaseGameplayModeData& data, int32_t& index);
    // The lowest free slot of the formation type's wave slots: 1, 3, 5 for OneFrontTwoBack and
    // 0, 2, 4 for TwoFrontOneBack. "Board is full" (checked first) or "No empty slot" otherwise;
    // another formation type raises an argument error.
    static Quendar::Core::Result<int32_t> GetValidPosition(BaseGameplayModeData& data);
    // Places an enemy that is already built.
    static void Summon(BaseGameplayModeData& data, const std::shared_ptr<EnemyEntity>& enemy, int32_t index);
};

}  // namespace Game::Gameplay::Operations
