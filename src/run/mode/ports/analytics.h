#pragma once

#include <vector>

#include "run/base_gameplay_mode.h"
#include "run/mode/ports/installed_port.h"

namespace Game::Analytics {

// The analytics events a run reports.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void CampaignRunCompeted(const BaseGameplayModeData& data) = 0;
};

struct API : InstalledPort<IAnalytics> {
    static void CampaignRunCompeted(const BaseGameplayModeData& data) {
        Get("Analytics.API").CampaignRunCompeted(data);
    }
};

// Keeps the stage and the battle result of every finished run it is told of.
class RecordingAnalytics : public IAnalytics {
public:
    struct Report {
        int32_t stage = 0;
        std::optional<BattleResult> result;
    };
    void CampaignRunCompeted(const BaseGameplayModeData& data) override {
        reports.push_back(Report{data.stage, data.combatData ? data.combatData->battleResult : std::nullopt});
    }
    std::vector<Report> reports;
};

}  // namespace Game::Analytics
