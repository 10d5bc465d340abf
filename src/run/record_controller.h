#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "run/bonus_player_data.h"
#include "run/entities/item_entity.h"
#include "run/entities/stat.h"

namespace Game {

// The read-only window a screen looks at a player through.
class IRecordController {
public:
    using PassivePair = std::pair<int32_t, int32_t>;  // configuration id, stack count

    virtual ~IRecordController() = default;
    virtual int32_t PlayerID() const = 0;
    virtual const std::map<StatType, Stat>& Stats() const = 0;
    virtual std::vector<PassivePair> Perks() const = 0;
    virtual std::vector<std::shared_ptr<ItemEntity>> Items() const = 0;
    virtual std::vector<PassivePair> Curses() const = 0;
    virtual const std::vector<BonusPlayerData::Equipment>& Equipments() const = 0;
};

}  // namespace Game
