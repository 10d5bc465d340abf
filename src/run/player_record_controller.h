#pragma once

#include <map>
#include <memory>
#include <vector>

#include "config/types/passive_type.h"
#include "run/record_controller.h"

namespace Game {

struct BaseGameplayModeData;

// The player of a run as the screens see it. Copies nothing: every read looks at the run model
// as it is at that moment.
class PlayerRecordController final : public IRecordController {
public:
    explicit PlayerRecordController(std::shared_ptr<BaseGameplayModeData> data);

    int32_t PlayerID() const override { return 1; }
    const std::map<StatType, Stat>& Stats() const override;
    // A new list on each read: (configuration id, stacks) of every perk with a record, by
    // priority level in the order the levels were first filled, then by the level's order.
    std::vector<PassivePair> Perks() const override;
    // The inventory keeps its items in an ordered map, so this is a new list of the current items.
    std::vector<std::shared_ptr<ItemEntity>> Items() const override;
    std::vector<PassivePair> Curses() const override;
    const std::vector<BonusPlayerData::Equipment>& Equipments() const override;
    const std::map<CurrencyType, int32_t>& Currencies() const;

private:
    std::vector<PassivePair> PairsOf(PassiveType type) const;

    std::shared_ptr<BaseGameplayModeData> _data;
};

}  // namespace Game
