/*
 * Walks the item table once and asks the two key registries about each row's cells, collecting a
 * readable message for each key that does not resolve.
 */
#include "claw_machine/items/item_key_check.h"

#include <fmt/format.h>

#include "config/binding/bound_interfaces.h"
#include "config/tables/battle/item_config.h"
#include "run/entities/passive.h"
#include "run/item_usage.h"

namespace Game::ClawMachine {

std::vector<std::string> CheckItemKeys(const Config::ItemConfig& items) {
    using Quendar::Core::TypeBinder::Binder;
    std::vector<std::string> faults;
    for (const auto& [id, record] : items.Records()) {
        const std::string row = id.ToString();
        // An empty cell is legal and means no usage. Nothing stops at a fault, so one row can
        // report both cells.
        if (!record.triggerAction.empty() && !Binder<IItemUsage>::IsRegistered(record.triggerAction))
            faults.push_back(fmt::format("Item.csv row {}, triggerAction: \"{}\" is no registered item usage",
                                         row, record.triggerAction));
        for (const auto& key : record.passives)
            if (!key.empty() && !Binder<IPassiveLogic>::IsRegistered(key))
                faults.push_back(fmt::format(
                    "Item.csv row {}, passives: \"{}\" is no registered passive logic", row, key));
    }
    return faults;
}

}  // namespace Game::ClawMachine
