#pragma once

#include <cstdint>
#include <string_view>

#include "meta/talents/talents_api.h"

namespace Game::RetentionLayer::Talents {

// +5 energy capacity, keyed by the talent.
class TalentPerkPassive1 final : public ITalentPerkPassiveLogic {
public:
    static constexpr std::string_view KEY = "talent-perk-passive_1";
    Result<> Invoke(int32_t index) override;
};

// +5 % gold from campaigns.
class TalentPerkPassive2 final : public ITalentPerkPassiveLogic {
public:
    static constexpr std::string_view KEY = "talent-perk-passive_2";
    Result<> Invoke(int32_t index) override;
};

// +5 % gold from idle rewards.
class TalentPerkPassive3 final : public ITalentPerkPassiveLogic {
public:
    static constexpr std::string_view KEY = "talent-perk-passive_3";
    Result<> Invoke(int32_t index) override;
};

// +5 % account experience from campaigns.
class TalentPerkPassive4 final : public ITalentPerkPassiveLogic {
public:
    static constexpr std::string_view KEY = "talent-perk-passive_4";
    Result<> Invoke(int32_t index) override;
};

// +5 % account experience from idle rewards.
class TalentPerkPassive5 final : public ITalentPerkPassiveLogic {
public:
    static constexpr std::string_view KEY = "talent-perk-passive_5";
    Result<> Invoke(int32_t index) override;
};

// Energy recovers 10 s sooner.
class TalentPerkPassive6 final : public ITalentPerkPassiveLogic {
public:
    static constexpr std::string_view KEY = "talent-perk-passive_6";
    Result<> Invoke(int32_t index) override;
};

// The idle cap grows by two hours; one shared (empty) key, so several such talents add it once.
class TalentPerkPassive7 final : public ITalentPerkPassiveLogic {
public:
    static constexpr std::string_view KEY = "talent-perk-passive_7";
    Result<> Invoke(int32_t index) override;
};

}  // namespace Game::RetentionLayer::Talents
