#pragma once

#include <string_view>
#include <vector>

#include "config/tables/meta/talent_config.h"

namespace Game::GameSystem {

// The meta game's talents (Talents.API).
class ITalentsApi {
public:
    static constexpr std::string_view kPortName = "Talents.API";
    virtual ~ITalentsApi() = default;

    // Core talents, then perk talents.
    virtual std::vector<Config::TalentRecord> GetUnlockedTalents() const = 0;
};

}  // namespace Game::GameSystem
