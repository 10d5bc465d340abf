/*
 * Turns campaign runs, chest openings and talent unlocks into named events, each with an ordered
 * list of typed parameters. The public methods build that list and pass it to Send, the one place
 * that reaches the platform service, and keep no state between calls. Both run events take their
 * level name from LevelName, so a start and its end can be matched by it.
 */
#include "meta/progression/analytics_api.h"

#include <vector>

#include "core/json/json_convert_data.h"
#include "platform/analytics/analytics_service.h"
#include "platform/enums/enum.h"
#include "platform/json/record_json.h"

namespace Game::RetentionLayer::Analytics {
namespace {

using platform::AnalyticsParameter;

// With no service installed the event is dropped, not kept for later.
void Send(const char* name, const std::vector<AnalyticsParameter>& parameters) {
    if (auto* service = platform::IAnalyticsService::Installed()) service->LogEvent(name, parameters);
}

std::string LevelName(const BaseGameplayModeData& data) {
    return "Campaign_" + std::to_string(data.chapterId);
}

}  // namespace

void API::CampaignRunStarted(const BaseGameplayModeData& data) {
    Send("level_start",
         {{"level_name", LevelName(data)}, {"cp", static_cast<double>(data.bonusPlayerData.power)}});
}

void API::CampaignRunCompeted(const BaseGameplayModeData& data) {
    auto outcome = BattleResultOutcome::Exception;
    if (data.combatData && data.combatData->battleResult) outcome = data.combatData->battleResult->outcome;
    // quantity goes out as text, stage 7 as "7", and equipments as one string holding a JSON
    // array, "[]" for none.
    Send("level_end", {{"level_name", LevelName(data)},
                       {"success", std::string(platform::EnumName(outcome))},
                       {"quantity", std::to_string(data.stage)},
                       {"equipments", platform::json::ToJson(data.bonusPlayerData.equipmentModels,
                                                             Quendar::Core::JsonConvertData::Settings())}});
}

void API::OpenGacha(const std::string& bannerName, int32_t count) {
    Send("open_gacha", {{"gacha_type", bannerName}, {"open_times", static_cast<int64_t>(count)}});
}

void API::UnlockTalent(TalentType talentType, int32_t id) {
    Send("unlock-talent-tree",
         {{"talent_type", std::string(platform::EnumName(talentType))}, {"id", static_cast<int64_t>(id)}});
}

}  // namespace Game::RetentionLayer::Analytics
