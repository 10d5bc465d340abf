#pragma once

#include <cstdint>

#include "run/entities/passive.h"

namespace Game::Passives::ClassPassives {

// The class's reward passive: every selectable reward offers three items and three perks.
class ClassPassive_4001 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "class_passive_4001";

    bool IsReachedMaxTimeTrigger(const Entity&, int32_t triggeredTimes) override {
        return triggeredTimes > 0;
    }
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

}  // namespace Game::Passives::ClassPassives
