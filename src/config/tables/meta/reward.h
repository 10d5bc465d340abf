#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/converters/stat_converters.h"
#include "config/types/categories.h"
#include "config/types/stat_model.h"
#include "config/values/resource.h"
#include "platform/json/fields.h"

namespace Game::RewardSystems {

// What a reward logic needs; a reward fills the one field its logic reads.
struct LogicParameters {
    std::vector<Resource> resources;
    Categories itemCategories = Categories::None;
    Categories perkCategories = Categories::None;
    std::vector<StatModel> stats;
    std::vector<int32_t> passiveIndices;
    std::vector<int32_t> recipeIndices;

    friend bool operator==(const LogicParameters&, const LogicParameters&) = default;
};
// Stats are authored as their cell text ("MaxHealth~25;Attack~5"); the rest in the default form.
RECORD_FIELDS(LogicParameters, FIELD(resources), FIELD(itemCategories), FIELD(perkCategories),
              FIELD_WITH(stats, Game::Configurations::Converter::StatModelCsvConverter),
              FIELD(passiveIndices), FIELD(recipeIndices))

// A data-driven reward: the key of its logic and that logic's parameters.
struct Reward {
    std::string logic;
    LogicParameters parameters;

    friend bool operator==(const Reward&, const Reward&) = default;
};
RECORD_FIELDS(Reward, FIELD(logic), FIELD(parameters))

}  // namespace Game::RewardSystems
