#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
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

    // Each fills its one field and leaves the others empty.
    static LogicParameters Resources(std::vector<Resource> resources) {
        LogicParameters p;
        p.resources = std::move(resources);
        return p;
    }
    static LogicParameters ItemCategories(Categories categories) {
        LogicParameters p;
        p.itemCategories = categories;
        return p;
    }
    static LogicParameters PerkCategories(Categories categories) {
        LogicParameters p;
        p.perkCategories = categories;
        return p;
    }
    static LogicParameters Stats(std::vector<StatModel> stats) {
        LogicParameters p;
        p.stats = std::move(stats);
        return p;
    }
    static LogicParameters Passives(std::vector<int32_t> passiveIndices) {
        LogicParameters p;
        p.passiveIndices = std::move(passiveIndices);
        return p;
    }
    template <class List>
    static LogicParameters Recipe(const List& recipeIndices) {
        LogicParameters p;
        p.recipeIndices.assign(std::begin(recipeIndices), std::end(recipeIndices));
        return p;
    }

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
