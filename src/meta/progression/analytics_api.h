#pragma once

#include <cstdint>
#include <string>

#include "config/types/talent_type.h"
#include "run/base_gameplay_mode.h"

namespace Game::RetentionLayer::Analytics {

// The game's four analytics events, sent at once to the installed analytics service.
class API {
public:
    API() = delete;
    // "level_start": a new campaign run was created and saved.
    static void CampaignRunStarted(const BaseGameplayModeData& data);
    // "level_end": the run mode exits; without battle data or result the outcome is "Exception".
    static void CampaignRunCompeted(const BaseGameplayModeData& data);
    // "open_gacha": chests of a banner opened at once.
    static void OpenGacha(const std::string& bannerName, int32_t count);
    // "unlock-talent-tree".
    static void UnlockTalent(TalentType talentType, int32_t id);
};

}  // namespace Game::RetentionLayer::Analytics
