#pragma once

#include <memory>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/base_gameplay_mode_data.h"
#include "run/entities/entity_id.h"

namespace Game {

// The battle-end hooks of the stage event that started a battle. Every hook has a default, so an
// event overrides only what it needs; the battle flow calls only OnCombatOverAsync.
class ICombatController {
public:
    virtual ~ICombatController() = default;

    virtual void OnDefeated(BaseGameplayModeData& data, EntityId defeated) {
        (void)data;
        (void)defeated;
    }
    virtual void PreprocessCombatOver(BaseGameplayModeData& data, EntityId winner) {
        (void)data;
        (void)winner;
    }
    virtual platform::Task<> OnCombatOverAsync(BaseGameplayModeData& data, bool isWin,
                                               platform::CancellationToken token) {
        (void)data;
        (void)isWin;
        (void)token;
        return platform::CompletedTask();
    }
    virtual void OnCombatFinished(BaseGameplayModeData& data) { (void)data; }
};

}  // namespace Game
