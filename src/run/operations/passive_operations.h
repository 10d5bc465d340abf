#pragma once

#include <cstdint>
#include <memory>

#include "config/tables/battle/passive_config.h"
#include "config/types/passive_type.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/event_context.h"
#include "run/entities/passive_manager.h"

namespace Game::Gameplay::Operations {

// Gives passives to and takes them from the context's Target, keeping each with its companion
// clean-up passive (the general table's record at RemovePassiveLogicId).
class PassiveOperations {
public:
    // The item-debuff trail shown from an item to the enemy it debuffed.
    static constexpr const char* kItemDebuffTrail = "VFX/COMBAT/1_Item Debuff";

    // The context's Source is the source entity. Refused: nothing further.
    static void Add(BaseGameplayModeData& data, const AddingPassiveRequest& request,
                    const EventContext& context);
    // Takes `stack` stacks; the companion goes with the last one. No event is queued.
    static void Remove(BaseGameplayModeData& data, PassiveType type, int32_t configId, int32_t stack,
                       const EventContext& context);
    // The record in the type's table, or null. A type outside the enum is an argument error
    // naming "passiveType".
    static std::shared_ptr<const Config::PassiveRecord> GetPassiveConfig(PassiveType type, int32_t configId);
    // Buff when the buff table holds the id, else Debuff when the debuff table does, else Buff.
    static PassiveType ToEnemyPassiveType(int32_t passiveId);
};

}  // namespace Game::Gameplay::Operations
