/*
 * Applies the talent perks' effects. Each Invoke makes one change, either to the energy stamina
 * through StaminaAPI or to a game attribute through AddBonus. The attribute perks pass on the
 * result of adding the modifier, while the stamina perks report Ok themselves.
 */
#include "meta/talents/talent_perk_passives.h"

#include <chrono>
#include <string>

#include "meta/energy/stamina_api.h"
#include "meta/progression/game_attributes_api.h"

namespace Game::RetentionLayer::Talents {
namespace {

using Attributes = GameAttributes::API;
using AttributeType = GameAttributes::AttributeType;
using Modifier = Attributes::Modifier;

// Shared by the attribute perks, so that their bonuses are all base-additive and carry no lifetime
// limit.
Result<> AddBonus(AttributeType type, float value, std::string key) {
    return Attributes::AddModifier(type, Modifier(value, Modifier::AttributeModifierType::BaseAdditive,
                                                  Modifier::LifeTimeType::None, std::move(key)));
}

}  // namespace

Result<> TalentPerkPassive1::Invoke(int32_t index) {
    // The index is part of the key, so index 3 gives "TalentPerkMaxEnergy3" and each index adds
    // its 5 under a key of its own.
    StaminaAPI::AddStaminaCapacity(StaminaType::Energy, "TalentPerkMaxEnergy" + std::to_string(index), 5);
    return Result<>::Ok();
}

Result<> TalentPerkPassive2::Invoke(int32_t index) {
    return AddBonus(AttributeType::GoldGainFromCampaign, 0.05f,
                    "TalentPerkCampaignGoldBonus" + std::to_string(index));
}

Result<> TalentPerkPassive3::Invoke(int32_t index) {
    return AddBonus(AttributeType::GoldGainFromIdleRewards, 0.05f,
                    "TalentPerkIdleGoldBonus" + std::to_string(index));
}

Result<> TalentPerkPassive4::Invoke(int32_t index) {
    return AddBonus(AttributeType::AccountXpGainFromCampaign, 0.05f,
                    "TalentPerkCampaignXpBonus" + std::to_string(index));
}

Result<> TalentPerkPassive5::Invoke(int32_t index) {
    return AddBonus(AttributeType::AccountXpGainFromIdleRewards, 0.05f,
                    "TalentPerkIdleXpBonus" + std::to_string(index));
}

Result<> TalentPerkPassive6::Invoke(int32_t) {
    // The negative span shortens the recovery by ten seconds. The index plays no part.
    StaminaAPI::AddRecoveryDuration(StaminaType::Energy,
                                    std::chrono::duration_cast<TickSpan>(std::chrono::seconds(-10)));
    return Result<>::Ok();
}

Result<> TalentPerkPassive7::Invoke(int32_t) {
    // The attribute counts in seconds: 7200 is two more hours.
    return AddBonus(AttributeType::IdlesTimeLimitBySeconds, 7200.0f, std::string());
}

}  // namespace Game::RetentionLayer::Talents
