/*
 * Keeps a controller for each gameplay data object that was given one, in a single process-wide
 * map keyed by the object's address, so lookups compare identity and not contents.
 */
#include "combat/model/combat_controller.h"

#include <unordered_map>

namespace Game {
namespace {

std::unordered_map<const BaseGameplayModeData*, std::shared_ptr<ICombatController>>& Controllers() {
    static std::unordered_map<const BaseGameplayModeData*, std::shared_ptr<ICombatController>> controllers;
    return controllers;
}

}  // namespace

std::shared_ptr<ICombatController> CombatControllerSlot::Get(const BaseGameplayModeData& data) {
    const auto it = Controllers().find(&data);
    return it == Controllers().end() ? nullptr : it->second;
}

void CombatControllerSlot::Set(const BaseGameplayModeData& data,
                               std::shared_ptr<ICombatController> controller) {
    // Setting null erases the entry, so Get then answers null just as for data never set.
    if (controller)
        Controllers()[&data] = std::move(controller);
    else
        Controllers().erase(&data);
}

void CombatControllerSlot::ResetForTesting() {
    Controllers().clear();
}

}  // namespace Game
