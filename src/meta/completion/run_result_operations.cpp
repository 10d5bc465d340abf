/*
 * Settles a finished campaign run: works out the rewards, records chapter progress, grants the
 * rewards, deletes the run and builds the state for the result popup. Settle does all of this
 * without suspending, and CompleteCampaignAsync shows the outcome only afterwards. The order
 * inside Settle matters: what may fail on missing data is worked out before progress or wallet
 * change, and level snapshots are taken on both sides of the grant so that the popup can show the
 * climb. A current run with a player must exist when Settle is called.
 */
#include "meta/completion/run_result_operations.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "config/tables/meta/chapter_reward_config.h"
#include "core/data/save_group.h"
#include "meta/economy/counters.h"
#include "meta/economy/inventories_api.h"
#include "meta/links/quest_systems.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/game_attributes_api.h"
#include "meta/progression/progression_links.h"
#include "meta/rewards/idles_api.h"
#include "meta/rewards/resource_operations.h"
#include "platform/exception.h"
#include "random/run_streams.h"
#include "run/base_gameplay_mode.h"
#include "run/mode/game_mode_operations.h"
#include "run/player_record_controller.h"
#include "run/services/class_operations.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::Campaigns {
namespace {

using GameSystem::Operations::ClassOperations;
using Quendar::RandomGenerators::RandomType;
using CompletionExperiences = RetentionLayer::Experiences::API;
using CompletionInventories = RetentionLayer::Economy::Inventories::API;
using CompletionAttributes = RetentionLayer::GameAttributes::API;
using CompletionAttribute = RetentionLayer::GameAttributes::AttributeType;
using ResourceOperations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using CompleteCampaignChapter = GameSystem::Operations::UserDataCollections::CompleteCampaignChapter;

// The boost is a fraction added to 1, so 100 with a boost of 0.25 becomes 125, and with a boost of
// 0 it stays 100.
int32_t BoostedByCampaign(int32_t amount, CompletionAttribute boost) {
    return Config::RoundToInt(static_cast<float>(amount) * (1.0f + CompletionAttributes::Get(boost)));
}

// The grant of the run's rewards, with the level-up popup held back until the result is shown;
// the flag goes down on every path.
void GrantRunRewards(const std::vector<Resource>& resources) {
    struct Pause {
        Pause() { CompletionExperiences::TemporaryPauseTriggerUILevelUp = true; }
        ~Pause() { CompletionExperiences::TemporaryPauseTriggerUILevelUp = false; }
    } pause;
    CompletionInventories::AddResources(resources);
}

// The chapter's progress for the outcome; answers the stage recorded.
int32_t RecordChapterProgress(BattleResultOutcome outcome, int32_t chapterId, int32_t stage,
                              const BaseGameplayModeData& data) {
    switch (outcome) {
        case BattleResultOutcome::Win: {
            int32_t next = -1;
            // A chapter below the highest unlocked one opens nothing; the last one only warns.
            if (chapterId == API::GetHighestUnlockedCampaignChapter() &&
                API::UnlockNextCampaignChapter(next)) {
                // Here next holds the chapter just opened, and its features, idle reward and pack
                // follow from it; winning an older chapter again skips all three.
                Features::API::OnCampaignUnlocked(next);
                (void)Idles::API::UnlockReward(next);
                ProgressionLinks::Call(ProgressionLinks::unlockChapterPack, next);
            }
            Features::API::OnFinishedCampaign(chapterId);
            CompleteCampaignChapter::Count(chapterId, 1);
            QuestSystems::Links::Trigger(
                {QuestSystems::QuestType::CompleteCampaignChapter, 1.0f, {chapterId}});
            // A win is recorded at the goal stage when the run has stage data, whatever stage was
            // passed in: with a goal of 30, a stage of 29 becomes 30.
            stage = data.stageEventData ? data.stageEventData->goalStage : stage;
            API::UpdateHighestCampaignStage(chapterId, stage);
            return stage;
        }
        // A loss still counts as finishing the chapter for the features, but not for the
        // completion count or the quest; an abandoned run only updates the highest stage.
        case BattleResultOutcome::Lose:
            Features::API::OnFinishedCampaign(chapterId);
            API::UpdateHighestCampaignStage(chapterId, stage);
            return stage;
        case BattleResultOutcome::Abandon:
            API::UpdateHighestCampaignStage(chapterId, stage);
            return stage;
        // Leaves the chapter's progress alone, though Settle still goes on to the grant and the
        // deletion.
        case BattleResultOutcome::Exception:
            return stage;
    }
    return stage;
}

}  // namespace

// Draws from the run's own reward stream through a reference, so a second call may give different
// rewards; Settle puts the stream back if this throws.
std::vector<Resource> RunResultOperations::GetRewards(const BattleResult& result,
                                                      BaseGameplayModeData& data) {
    const int32_t classId = data.player->configId.MainId();
    auto& stream = data.randomState.Get(RandomType::CompleteRunReward).value;
    auto resources = ResourceOperations::Merge(
        API::GetRewardsForCampaignCompletion(data.chapterId, classId, result, stream));
    // Boosting after the merge rounds each merged entry once: with a boost of 0.1, a merged 10
    // becomes 11, while two separate 5s would become 6 each.
    ApplyCampaignBoosts(resources);
    return resources;
}

void RunResultOperations::ApplyCampaignBoosts(std::vector<Resource>& resources) {
    for (auto& resource : resources) {
        // Only resources under main id 0 are boosted; currency or experience with another main id
        // keeps its amount, as do other types.
        if (resource.id.MainId() != 0) continue;
        if (resource.type == ResourceType::Currency)
            resource.amount = BoostedByCampaign(resource.amount, CompletionAttribute::GoldGainFromCampaign);
        else if (resource.type == ResourceType::Experience)
            resource.amount =
                BoostedByCampaign(resource.amount, CompletionAttribute::AccountXpGainFromCampaign);
    }
}

std::vector<RunResultOperations::LevelInfo> RunResultOperations::GetLevelInfos(
    const LevelInfo& snapShot1, const LevelInfo& snapShot2,
    const std::function<LevelInfo(int32_t)>& getLevelInfo) {
    // The snapshots frame the levels passed through. From level 1 to 3 the list is the first
    // snapshot, level 1, level 2 and the second snapshot; with no level gained it is just the two
    // snapshots.
    std::vector<LevelInfo> infos;
    infos.push_back(snapShot1);
    for (int32_t level = snapShot1.level; level < snapShot2.level; ++level)
        infos.push_back(getLevelInfo(level));
    infos.push_back(snapShot2);
    return infos;
}

std::shared_ptr<GameSystem::RunResultPopupState> RunResultOperations::Settle(const BattleResult& result) {
    const auto data = BaseGameplayModeApi::GetCurrentData();
    if (!data || !data->player)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "No run to complete: the slot \"GameplayData\" holds none");
    auto recordController = std::make_shared<PlayerRecordController>(data);
    const int32_t chapterId = data->chapterId;
    const int32_t classId = data->player->configId.MainId();

    // Rewards and snapshots first: a missing reward row or class leaves the run as it was, its
    // reward stream included, so it can be resumed.
    auto& stream = data->randomState.Get(RandomType::CompleteRunReward).value;
    // This is a copy, while stream refers into the run, so the catch below can undo the draws.
    const auto streamBefore = stream;
    std::vector<Resource> resources;
    LevelInfo classBefore, accountBefore;
    try {
        resources = GetRewards(result, *data);
        classBefore = ClassOperations::GetClassCurrentLevel(classId);
        accountBefore = CompletionExperiences::GetAccountLevelInfo();
    } catch (...) {
        stream = streamBefore;
        throw;
    }
    // Takes the lower of the two stages but never less than 0: 12 in the run and 10 in the result
    // give 10, and a result of -1 gives 0.
    int32_t stage = std::max(0, std::min(data->stage, result.stage));

    // The progress, the grant and the deletion reach the save file in one commit: a kill in
    // between cannot leave a paid run to be resumed and paid again. A failing step keeps what the
    // steps before it did, as the group commits them before the failure goes on.
    std::exception_ptr failure;
    Quendar::Core::SaveGroup::Run([&] {
        try {
            stage = RecordChapterProgress(result.outcome, chapterId, stage, *data);
            GrantRunRewards(resources);
            // Comes last, so a throw from the recording or the grant leaves the run in its slot.
            BaseGameplayModeApi::Slot::Delete();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure) std::rethrow_exception(failure);

    const LevelInfo classAfter = ClassOperations::GetClassCurrentLevel(classId);
    const LevelInfo accountAfter = CompletionExperiences::GetAccountLevelInfo();

    auto state = std::make_shared<GameSystem::RunResultPopupState>();
    state->outcome = result.outcome;
    state->chapterIndex = chapterId;
    state->stage = stage;
    // Read after the progress was recorded, so it already takes this run into account.
    state->maxStage = std::max(0, API::GetHighestCampaignStage(chapterId));
    state->resources = std::move(resources);
    state->classLevelInfos = std::make_shared<const std::vector<LevelInfo>>(GetLevelInfos(
        classBefore, classAfter, [](int32_t level) { return ClassOperations::GetClassLevel(level); }));
    state->accountLevelInfos = std::make_shared<const std::vector<LevelInfo>>(
        GetLevelInfos(accountBefore, accountAfter,
                      [](int32_t level) { return CompletionExperiences::GetAccountLevelInfo(level); }));
    // An abandon is answered from the main menu, which only needs refreshing.
    if (result.outcome == BattleResultOutcome::Abandon)
        state->SetBackToMainMenu([](platform::CancellationToken token) {
            return GameModeOperations::UpdateMainMenuAsync(std::move(token));
        });
    else
        state->SetBackToMainMenu([](platform::CancellationToken token) {
            return GameModeOperations::BackToMainMenuAsync(std::move(token));
        });
    state->recordController = std::move(recordController);
    return state;
}

// The result comes by value because the coroutine keeps its own copy across each wait, when a
// caller's object might be gone. Cancelling during the popups undoes nothing that Settle did.
platform::Task<> RunResultOperations::CompleteCampaignAsync(BattleResult result,
                                                            platform::CancellationToken token) {
    auto state = Settle(result);
    auto& popups = GameSystem::Port<GameSystem::IPopupController>::Get();
    co_await popups.HideAllPopupAsync(token);
    co_await popups.ShowPopupAsync(GameSystem::PopupIndex::RunResult, std::move(state), token);
    // The level-up held back during the grant is shown here, after the wait on the result popup
    // has ended.
    if (CompletionExperiences::IsCanTriggerLevelUp()) {
        CompletionExperiences::TriggerLevelUp();
        co_await Experiences::Operations::ShowLevelUpUIAsync(token);
    }
}

}  // namespace Game::RetentionLayer::Campaigns
