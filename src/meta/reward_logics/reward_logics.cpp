/*
 * Turns the text cell of a reward into typed parameters and carries the reward out. Each logic is
 * used in two steps: ParseParameters converts the cell, and Invoke receives the result. Only
 * AddResource changes anything, by passing its resources to the wallet. The classes hold no state,
 * so one instance can serve many rewards.
 */
#include "meta/reward_logics/reward_logics.h"

#include "config/converters/flag_list_converters.h"
#include "config/converters/list_converters.h"
#include "config/converters/resource_csv_converter.h"
#include "config/converters/stat_converters.h"
#include "meta/economy/inventories_api.h"

namespace Game::RewardSystems::Logics {

namespace {

namespace Cells = Game::Configurations::Converter;
using Quendar::Core::Result;

// An empty cell means no category and never reaches the list parser.
Categories CategoriesOf(std::string_view text) {
    return text.empty() ? Categories::None : Cells::CategoryListToFlagCsvConverter::Parse(text);
}

}  // namespace

// Resources are added one by one, not summed first, so two entries of one currency are two wallet
// calls. An empty list adds nothing and is still Ok.
Result<> AddResource::Invoke(const LogicParameters& parameters) {
    for (const Resource& resource : parameters.resources)
        RetentionLayer::Economy::Inventories::API::AddResource(resource);
    return Result<>::Ok();
}

LogicParameters AddResource::ParseParameters(std::string_view text) const {
    return LogicParameters::Resources(Cells::ResourceListCsvConverter::Parse(text));
}

// Reports Ok without reading its parameters, so a caller can run any reward the same way.
Result<> GainPassives::Invoke(const LogicParameters&) {
    return Result<>::Ok();
}
LogicParameters GainPassives::ParseParameters(std::string_view text) const {
    return LogicParameters::Passives(Cells::IntegerListCsvConverter::Parse(text));
}

Result<> GainStat::Invoke(const LogicParameters&) {
    return Result<>::Ok();
}
LogicParameters GainStat::ParseParameters(std::string_view text) const {
    return LogicParameters::Stats(Cells::StatModelCsvConverter::Parse(text));
}

Result<> UnlockItemCategories::Invoke(const LogicParameters&) {
    return Result<>::Ok();
}
// Names in the list are combined as flags: "Starter;Archer" gives Starter | Archer.
LogicParameters UnlockItemCategories::ParseParameters(std::string_view text) const {
    return LogicParameters::ItemCategories(CategoriesOf(text));
}

Result<> UnlockPerkCategories::Invoke(const LogicParameters&) {
    return Result<>::Ok();
}
LogicParameters UnlockPerkCategories::ParseParameters(std::string_view text) const {
    return LogicParameters::PerkCategories(CategoriesOf(text));
}

Result<> UnlockRecipe::Invoke(const LogicParameters&) {
    return Result<>::Ok();
}
LogicParameters UnlockRecipe::ParseParameters(std::string_view text) const {
    return LogicParameters::Recipe(Cells::IntegerListCsvConverter::Parse(text));
}

}  // namespace Game::RewardSystems::Logics
