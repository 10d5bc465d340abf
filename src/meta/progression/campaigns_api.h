#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "config/values/resource.h"
#include "core/data/i_data.h"
#include "meta/feature_facade.h"
#include "platform/enums/enum.h"
#include "platform/random/random_stream.h"
#include "run/entities/item_entity.h"

namespace Game::RetentionLayer::Campaigns {

enum class ChapterState : uint8_t { Locked = 0, Unlocked = 1, Completed = 2 };
ENUM_NAMES(ChapterState, Locked, Unlocked, Completed)

// One campaign chapter's progress; its id is its position in the record.
struct Chapter {
    using State = ChapterState;
    State state = State::Locked;
    int32_t highestStage = 0;
    // The startFromStage of each claimed milestone, in claim order.
    std::vector<int32_t> claimedRewardMilestones;

    friend bool operator==(const Chapter&, const Chapter&) = default;
};
RECORD_FIELDS(Chapter, FIELD(state), FIELD(highestStage), FIELD(claimedRewardMilestones))

// The campaign progress ("CampaignData").
struct Data : Quendar::Core::IData {
    std::vector<Chapter> campaignMaps;
    void SetDefaultValue() override { Version = 1; }
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(campaignMaps))

class API : public Game::Api::FeatureFacade<Data, 1> {
public:
    static constexpr const char* kName = "Campaigns.API";

    // The record, the red dot, then the chapters matched to the chapter table (a new player: 0
    // unlocked, the rest locked; chapters past the highest unlocked one come back locked).
    static void Initialize();
    static void OverwriteData(std::shared_ptr<Data> data) { OverwriteRecord(std::move(data)); }

    // A locked chapter right after the last completed one counts; capped at the table's last.
    static int32_t GetHighestUnlockedCampaignChapter();
    // Completes the highest unlocked chapter (in memory even when it fails) and unlocks the
    // next; saved only on success.
    static bool UnlockNextCampaignChapter(int32_t& unlockedChapterId);
    static bool TryGetCampaignChapter(int32_t chapterId, Chapter*& chapter);
    // Marks the milestone claimed and pays its preset to the wallet, in one save group. Refused
    // (false, nothing granted): an unknown chapter, a claimed milestone, a milestone no preset has.
    static bool TryClaimCampaignChapterMilestoneReward(int32_t chapterId, int32_t milestone,
                                                       std::vector<Resource>& claimedResources);
    // An id outside the chapters raises the index-out-of-range error.
    static void UpdateHighestCampaignStage(int32_t chapterId, int32_t stage);
    // The last chapter played, with its stage; (0, -1) when none was.
    static std::pair<int32_t, int32_t> GetHighestCampaignStage();
    static int32_t GetHighestCampaignStage(int32_t campaignId);
    static std::pair<int32_t, int32_t> GetHighestClaimedCampaignMilestone();
    // True when some reached milestone is not claimed yet.
    static bool HasClaimedMilestones();
    static void UpdateHasClaimedMilestonesProperty();
    // What finishing a run of the chapter pays (granted by the caller): the guaranteed resources
    // and the class experience scaled by the progress, then the diamond, chest-key and enhance
    // material drops drawn from `random` (advanced in place). The first entry below 1 is removed;
    // later ones stay for the caller's merge. No chapter or reward row: an invalid-argument
    // error, nothing drawn.
    static std::vector<Resource> GetRewardsForCampaignCompletion(int32_t chapterId, int32_t classId,
                                                                 const BattleResult& result,
                                                                 platform::RandomStream& random);
    // Debug: unlocks chapters up to `newChapter` with what a won run unlocks beside them.
    static void CheatCampaign(int32_t newChapter);
};

}  // namespace Game::RetentionLayer::Campaigns
