#pragma once

#include <cstdint>

#include "core/result.h"
#include "platform/enums/enum.h"
#include "random/attributes/attribute.h"
#include "random/attributes/attribute_manager.h"

namespace Game::RetentionLayer::GameAttributes {

// The meta attributes: bonuses the talent perks raise, read by the run result and idle rewards.
enum class AttributeType : int32_t {
    GoldGainFromCampaign = 0,
    GoldGainFromIdleRewards = 1,
    AccountXpGainFromCampaign = 2,
    AccountXpGainFromIdleRewards = 3,
    IdlesTimeLimitBySeconds = 4,
};
ENUM_NAMES(AttributeType, GoldGainFromCampaign, GoldGainFromIdleRewards, AccountXpGainFromCampaign,
           AccountXpGainFromIdleRewards, IdlesTimeLimitBySeconds)

// One attribute manager for the whole process; neither saved nor reset by the start-up.
class API {
public:
    using Manager = Quendar::AttributeSystems::AttributeManager<AttributeType>;
    using Modifier = Quendar::AttributeSystems::Attribute::Modifier;
    API() = delete;

    static Manager& AttributeManager() { return manager_; }
    // Sets the base value; always succeeds.
    static Quendar::Core::Result<> Set(AttributeType type, int32_t value);
    // "Cannot add modifier" when the manager refuses it (an identical one under the same key).
    static Quendar::Core::Result<> AddModifier(AttributeType type, const Modifier& modifier);
    // 0 for an attribute never touched.
    static float Get(AttributeType type) { return manager_.GetAttributeValue(type); }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        manager_ = Manager();
    }
#endif

private:
    inline static Manager manager_;
};

}  // namespace Game::RetentionLayer::GameAttributes
