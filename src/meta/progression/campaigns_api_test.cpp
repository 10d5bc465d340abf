/*
 * Runs the campaign progress against small tables and checks states, stages, claims and the red
 * dot, in memory and as stored. Tables have to be in place before Initialize, which fits the
 * record to them; StartWith stores a chosen record first and then calls it. Several tests write to
 * the record through GetData to set up a state; such a write is neither saved nor shown by the red
 * dot until an API call does so.
 */
#include "meta/progression/campaigns_api.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/data/save_group.h"
#include "meta/progression/features_api.h"
#include "meta/testing/progression_fixture.h"
#include "platform/console.h"
#include "platform/exception.h"

namespace Game::RetentionLayer::Campaigns {
namespace {

using State = Chapter::State;
using Noti = Notification::NotiSystem;

// Ids run from 0 without gaps, as the record takes a chapter's id for its position.
std::string ChapterRows(int count) {
    std::string text = "id\n";
    for (int i = 0; i < count; ++i) text += std::to_string(i) + "\n";
    return text;
}

std::vector<State> States() {
    std::vector<State> states;
    for (const auto& chapter : API::GetData()->campaignMaps) states.push_back(chapter.state);
    return states;
}

class CampaignsTest : public Testing::ProgressionFixture {
protected:
    // The default rewards give chapter 0 milestones at 5 and 10; the other chapters have no reward
    // row.
    void UseChapters(int count,
                     std::string rewards = "id,milestoneRewards\n0,5~'0~1~10';10~'0~1~20;1~0~5'\n") {
        Testing::InstallProgressionTables({}, ChapterRows(count), std::move(rewards));
    }
    // A stored record with these states, then the start-up.
    void StartWith(const std::vector<State>& states) {
        Data data;
        data.Version = 1;
        for (const auto state : states) data.campaignMaps.push_back({state, 0, {}});
        Campaigns::API::Slot::CreateNew(std::move(data));
        // With as many states as table rows Initialize leaves them alone; with another count it
        // would rebuild the list.
        API::Initialize();
    }
};

TEST_F(CampaignsTest, AFreshRecordUnlocksTheFirstChapterOnly) {
    UseChapters(3);
    API::Initialize();
    EXPECT_EQ(States(), (std::vector<State>{State::Unlocked, State::Locked, State::Locked}));
    EXPECT_EQ(API::GetHighestUnlockedCampaignChapter(), 0);
    EXPECT_EQ(API::GetHighestCampaignStage(), (std::pair<int32_t, int32_t>{0, -1}));
    // Initialize has already saved the new list, with states as numbers.
    EXPECT_EQ(Stored("CampaignData"),
              std::optional<std::string>(R"({"Version":1,"campaignMaps":[{"state":1,"highestStage":0,)"
                                         R"("claimedRewardMilestones":[]},{"state":0,"highestStage":0,)"
                                         R"("claimedRewardMilestones":[]},{"state":0,"highestStage":0,)"
                                         R"("claimedRewardMilestones":[]}]})"));
}

TEST_F(CampaignsTest, TheHighestUnlockedChapterByStates) {
    UseChapters(3);
    // The first row has a locked chapter right after a completed one: 2 counts although it is
    // still locked. In the last row nothing is open, which falls back to 0.
    const struct {
        std::vector<State> states;
        int32_t highest;
    } rows[] = {
        {{State::Completed, State::Completed, State::Locked}, 2},
        {{State::Completed, State::Unlocked, State::Locked}, 1},
        {{State::Completed, State::Completed, State::Completed}, 2},
        {{State::Locked, State::Locked, State::Locked}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.highest);
        StartWith(row.states);
        EXPECT_EQ(API::GetHighestUnlockedCampaignChapter(), row.highest);
    }
}

TEST_F(CampaignsTest, UnlockingTheNextChapterCompletesTheCurrentOneEvenWhenItFails) {
    UseChapters(3);
    API::Initialize();
    int32_t unlocked = 0;
    EXPECT_TRUE(API::UnlockNextCampaignChapter(unlocked));
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(States(), (std::vector<State>{State::Completed, State::Unlocked, State::Locked}));

    StartWith({State::Completed, State::Completed, State::Completed});
    platform::ConsoleCapture capture;
    EXPECT_FALSE(API::UnlockNextCampaignChapter(unlocked));
    // Back to -1 from the 1 of the successful call.
    EXPECT_EQ(unlocked, -1);
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Warning, "No more campaign chapters to unlock."));

    // Only a record longer than the table can find its next chapter open: the cap stops short.
    StartWith({State::Unlocked, State::Locked, State::Locked});
    const auto before = Stored("CampaignData");
    // Shrinks the table under the record: without Initialize the three chapters stay, so the open
    // chapter 2 is found first and the cap turns it into 1.
    UseChapters(2);
    API::GetData()->campaignMaps[2].state = State::Unlocked;
    EXPECT_EQ(API::GetHighestUnlockedCampaignChapter(), 1);
    EXPECT_FALSE(API::UnlockNextCampaignChapter(unlocked));
    EXPECT_TRUE(
        capture.Contains(platform::ConsoleLevel::Warning, "Next campaign chapter is already unlocked."));
    // The chapter is completed in memory; the next save stores it.
    EXPECT_EQ(States(), (std::vector<State>{State::Unlocked, State::Completed, State::Unlocked}));
    // The failed call saved nothing, and neither did the direct write to chapter 2.
    EXPECT_EQ(Stored("CampaignData"), before);
}

TEST_F(CampaignsTest, AGrownTableAddsLockedChaptersAfterTheCompletedOnes) {
    UseChapters(3);
    StartWith({State::Completed, State::Completed, State::Completed});
    API::GetData()->campaignMaps[1].highestStage = 40;
    API::GetData()->campaignMaps[1].claimedRewardMilestones = {5};
    UseChapters(5);
    // Three chapters against five rows make Initialize rebuild the list. It sees 2 as the highest,
    // copies 0 to 2 and adds 3 and 4 locked.
    API::Initialize();
    EXPECT_EQ(States(), (std::vector<State>{State::Completed, State::Completed, State::Completed,
                                            State::Locked, State::Locked}));
    EXPECT_EQ(API::GetData()->campaignMaps[1], (Chapter{State::Completed, 40, {5}}));
    // The rebuilt record reads 3, since the scan now meets completed chapter 2 below the locked
    // ones.
    EXPECT_EQ(API::GetHighestUnlockedCampaignChapter(), 3);
}

TEST_F(CampaignsTest, HighestStagesAndIdsOutsideTheChapters) {
    UseChapters(3);
    API::Initialize();
    API::UpdateHighestCampaignStage(1, 12);
    API::UpdateHighestCampaignStage(1, 9);  // lower: kept
    API::UpdateHighestCampaignStage(0, 30);
    EXPECT_EQ(API::GetHighestCampaignStage(1), 12);
    // Chapter 1 wins over the higher stage 30 of chapter 0 because it comes later.
    EXPECT_EQ(API::GetHighestCampaignStage(), (std::pair<int32_t, int32_t>{1, 12}));
    // One below and one past the valid positions 0 to 2.
    for (const int32_t id : {-1, 3}) {
        try {
            API::UpdateHighestCampaignStage(id, 50);
            ADD_FAILURE() << id;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::IndexOutOfRange);
        }
        EXPECT_THROW((void)API::GetHighestCampaignStage(id), platform::Exception);
    }
    EXPECT_EQ(API::GetHighestCampaignStage(), (std::pair<int32_t, int32_t>{1, 12}));
}

TEST_F(CampaignsTest, ClaimableMilestonesByStageAndClaims) {
    UseChapters(3);
    API::Initialize();
    EXPECT_FALSE(API::HasClaimedMilestones());  // nothing played
    // Stage 7 reaches milestone 5 but not 10.
    API::UpdateHighestCampaignStage(0, 7);
    EXPECT_TRUE(API::HasClaimedMilestones());
    EXPECT_TRUE(Noti::Campaigns::HasClaimedMileStonesProperty().Value());
    API::GetData()->campaignMaps[0].claimedRewardMilestones = {5};
    // 5 is claimed and 10 not reached. The claim was written directly, so the method is asked and
    // not the property, which was last set before it.
    EXPECT_FALSE(API::HasClaimedMilestones());
    EXPECT_EQ(API::GetHighestClaimedCampaignMilestone(), (std::pair<int32_t, int32_t>{0, 5}));
    // Standing exactly on a milestone's stage counts as reaching it.
    API::UpdateHighestCampaignStage(0, 10);
    EXPECT_TRUE(API::HasClaimedMilestones());
}

TEST_F(CampaignsTest, TheShippedFirstChapterPaysItsMilestoneOnceInOneCommit) {
    // Binds save groups to the fixture's queue, so that the commits of a claim can be counted
    // below.
    Quendar::Core::SaveGroup::Bind(queue.get());
    Start();
    API::Initialize();
    API::UpdateHighestCampaignStage(0, 15);
    EXPECT_TRUE(API::HasClaimedMilestones());
    EXPECT_TRUE(Noti::Campaigns::HasClaimedMileStonesProperty().Value());
    // Empties the queue first, so that the commits counted from here belong to the claim.
    queue->Flush();
    const int applies = store->ApplyCount();

    std::vector<Resource> claimed;
    EXPECT_TRUE(API::TryClaimCampaignChapterMilestoneReward(0, 10, claimed));
    EXPECT_EQ(claimed, (std::vector<Resource>{Resource::Currency(CurrencyType::Diamond, 20)}));
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0].amount, 20);
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(1)), 20);
    queue->Flush();
    // The mark and the 20 diamonds reached the store in one commit.
    EXPECT_EQ(store->ApplyCount(), applies + 1);
    EXPECT_NE(Stored("CampaignData")->find(R"("claimedRewardMilestones":[10])"), std::string::npos);
    // At stage 15 milestone 10 is claimed and 20 is out of reach.
    EXPECT_FALSE(API::HasClaimedMilestones());
    EXPECT_FALSE(Noti::Campaigns::HasClaimedMileStonesProperty().Value());

    platform::ConsoleCapture capture;
    EXPECT_FALSE(API::TryClaimCampaignChapterMilestoneReward(0, 10, claimed));
    // The refusal also emptied the list left from the successful claim.
    EXPECT_TRUE(claimed.empty());
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Warning,
                                 "Milestone reward for chapter 0, milestone 10 is already claimed."));
    EXPECT_FALSE(API::TryClaimCampaignChapterMilestoneReward(7, 10, claimed));
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error, "Invalid chapter ID: 7"));
    // A milestone no preset has pays nothing and is not marked.
    EXPECT_FALSE(API::TryClaimCampaignChapterMilestoneReward(0, 15, claimed));
    // Two warnings: the repeated claim and the missing milestone 15. The unknown chapter logged an
    // error instead.
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Warning), 2u);
    EXPECT_EQ(API::GetData()->campaignMaps[0].claimedRewardMilestones, (std::vector<int32_t>{10}));
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(1)), 20);
    // The claim trusts its caller on the stage: milestone 20 pays at stage 15 too.
    EXPECT_TRUE(API::TryClaimCampaignChapterMilestoneReward(0, 20, claimed));
    // 20 from milestone 10 and 30 from milestone 20.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(1)), 50);
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(0)), 1000);
    Quendar::Core::SaveGroup::ResetForTesting();
}

TEST_F(CampaignsTest, AChapterWithoutARewardRowHasNoMilestones) {
    UseChapters(2, "id,milestoneRewards\n0,5~'0~1~10'\n");
    API::Initialize();
    API::GetData()->campaignMaps[0].state = State::Completed;
    API::GetData()->campaignMaps[1].state = State::Unlocked;
    API::UpdateHighestCampaignStage(0, 5);
    API::GetData()->campaignMaps[0].claimedRewardMilestones = {5};
    platform::ConsoleCapture capture;
    API::UpdateHighestCampaignStage(1, 20);
    // Chapter 0 has claimed its one preset, so the search moves on to chapter 1, which has no
    // presets to claim.
    EXPECT_FALSE(API::HasClaimedMilestones());
    EXPECT_EQ(API::GetHighestClaimedCampaignMilestone(), (std::pair<int32_t, int32_t>{1, -1}));
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error,
                                 "Key 1 not found in Game.Config.ChapterRewardConfig"));
}

TEST_F(CampaignsTest, CheatingUnlocksEachChapterWithItsFeaturesAndOffers) {
    UseChapters(5);
    std::vector<std::string> calls;
    ProgressionLinks::unlockIdleReward = [&](int32_t id) { calls.push_back("idle " + std::to_string(id)); };
    ProgressionLinks::unlockChapterPack = [&](int32_t id) { calls.push_back("pack " + std::to_string(id)); };
    API::Initialize();
    Features::API::Initialize();
    // Starts from chapter 0, so 1 and 2 are unlocked in turn.
    API::CheatCampaign(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"idle 1", "pack 1", "idle 2", "pack 2"}));
    EXPECT_EQ(API::GetHighestUnlockedCampaignChapter(), 2);
    // Feature unlocks go straight to Features::API and not through a link, so they are checked
    // there.
    EXPECT_TRUE(Features::API::IsHasMechanic(Features::Type::UnlockAlchemist));
}

}  // namespace
}  // namespace Game::RetentionLayer::Campaigns
