#pragma once

#include <string_view>

#include "run/services/ports/logic.h"

// The data-driven rewards of the class steps. Only the resource reward does anything; the
// others are shown by the screens that read them and accept their parameters.
namespace Game::RewardSystems::Logics {

// "reward_add-resource": each resource into the wallet, in order, a save each.
class AddResource final : public ILogic {
public:
    static constexpr std::string_view KEY = "reward_add-resource";
    Quendar::Core::Result<> Invoke(const LogicParameters& parameters) override;
    LogicParameters ParseParameters(std::string_view text) const override;
};

class GainPassives final : public ILogic {
public:
    static constexpr std::string_view KEY = "reward_gain-passives";
    Quendar::Core::Result<> Invoke(const LogicParameters& parameters) override;
    LogicParameters ParseParameters(std::string_view text) const override;
};

class GainStat final : public ILogic {
public:
    static constexpr std::string_view KEY = "reward_gain-stat";
    Quendar::Core::Result<> Invoke(const LogicParameters& parameters) override;
    LogicParameters ParseParameters(std::string_view text) const override;
};

class UnlockItemCategories final : public ILogic {
public:
    static constexpr std::string_view KEY = "reward_unlock-item-categories";
    Quendar::Core::Result<> Invoke(const LogicParameters& parameters) override;
    LogicParameters ParseParameters(std::string_view text) const override;
};

class UnlockPerkCategories final : public ILogic {
public:
    static constexpr std::string_view KEY = "reward_unlock-perk-categories";
    Quendar::Core::Result<> Invoke(const LogicParameters& parameters) override;
    LogicParameters ParseParameters(std::string_view text) const override;
};

class UnlockRecipe final : public ILogic {
public:
    static constexpr std::string_view KEY = "reward_unlock-recipe";
    Quendar::Core::Result<> Invoke(const LogicParameters& parameters) override;
    LogicParameters ParseParameters(std::string_view text) const override;
};

}  // namespace Game::RewardSystems::Logics
