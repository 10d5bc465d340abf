/*
 * Looks up the running battle for the rules that need one; the error is raised before any
 * reference is formed from an empty `combatData`.
 */
#include "run/operations/battle_data_guard.h"

#include <string>

#include "platform/exception.h"
#include "run/base_gameplay_mode.h"

namespace Game::Gameplay::Operations {

CombatStateData& RequireBattle(BaseGameplayModeData& data, std::string_view operation) {
    if (!data.combatData)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string(operation) + " needs a running battle.");
    return *data.combatData;
}

}  // namespace Game::Gameplay::Operations
