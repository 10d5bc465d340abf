#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/data/i_data.h"
#include "meta/feature_facade.h"
#include "platform/event.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/experiences_api.h"

namespace Game::RetentionLayer::Experiences {

using LevelInfo = GameSystem::LevelInfo;

// The account level the player was last told about ("ExperienceData"); the level itself is
// derived from the wallet's account experience at every call.
struct Data : Quendar::Core::IData {
    int32_t tempAccountLevel = 1;
    Data() { Version = 1; }
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(tempAccountLevel))

class API : public Game::Api::FeatureFacade<Data, 1> {
public:
    static constexpr const char* kName = "Experiences.API";
    static constexpr int32_t MAX_LEVEL = GameSystem::IExperiencesApi::MAX_LEVEL;

    // While set, experience gained opens no popup and commits nothing (the run result grants).
    inline static bool TemporaryPauseTriggerUILevelUp = false;

    // The record, then the subscription to the account experience (its first delivery may
    // already run a pending level-up), then the pending flag.
    static void Initialize();
    // The current level becomes the acknowledged one (a loaded account shows no level-up).
    static void OverwriteData();
    static void OverwriteData(std::shared_ptr<Data> data);
    static void Dispose();

    static int32_t GetAccountLevel();
    static LevelInfo GetAccountLevelInfo();
    // A whole level, its bar full; a level not in the table raises the invalid-argument error.
    static LevelInfo GetAccountLevelInfo(int32_t level);
    static LevelInfo GetLevelInfo(int32_t currentExp,
                                  const std::vector<std::pair<int32_t, int32_t>>& levels) {
        return GameSystem::IExperiencesApi::Walk(currentExp, levels);
    }
    static bool IsCanTriggerLevelUp() { return _triggerLevelUpNoti; }
    // Commits a pending level-up.
    static void TriggerLevelUp();

    // Debug operations.
    static void CheatLevel(int32_t newLevel);
    static void ResetLevel();
    static void CheatClassLevel(int32_t classId, int32_t newLevel);
    static void ResetClassLevel(int32_t classId);

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    friend struct Operations;
    static void OnChangeAccountEXP();
    inline static bool _triggerLevelUpNoti = false;
    inline static platform::Subscription _disposable;
};

// The level-up popup flow.
struct Operations {
    // Waits for the tutorial overlay to finish, then shows the popup.
    static platform::Task<> TryTriggerUILevelUp();
    // Opens the popup with the acknowledged and the current level; completes when it closes.
    static platform::Task<> ShowLevelUpUIAsync(platform::CancellationToken token);
};

}  // namespace Game::RetentionLayer::Experiences
