/*
 * Checks which features open for a given campaign state, how an ended feature stays closed, and
 * how a stored record survives a start-up. Each test first calls StartAt, which writes a campaign
 * record and starts the campaign facade before the feature facade, because the chapter rule reads
 * the highest unlocked chapter. The tests then act through the facade and compare its record, the
 * notification properties and the fixture's counters of service starts.
 */
#include "meta/progression/features_api.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "meta/progression/campaigns_api.h"
#include "meta/testing/progression_fixture.h"

namespace Game::RetentionLayer::Features {
namespace {

using Noti = Notification::NotiSystem;

// Collects only Active types, so a Claimed one is left out, and as a set it compares without
// regard to order.
std::set<Type> Active() {
    std::set<Type> open;
    for (const auto& [type, status] : API::GetData()->features)
        if (status == Status::Active) open.insert(type);
    return open;
}

class FeaturesTest : public Testing::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        // The ids 0 to 4 line up with the five chapters that StartAt builds.
        Testing::InstallProgressionTables({}, "id\n0\n1\n2\n3\n4\n", "id\n0\n");
    }
    // A start-up with chapters 0..highest - 1 completed and `highest` unlocked.
    void StartAt(int32_t highest) {
        Campaigns::Data data;
        data.Version = 1;
        // For highest = 3 this gives chapters 0, 1 and 2 Completed, 3 Unlocked and 4 Locked; for
        // highest = 0 nothing is completed.
        for (int32_t i = 0; i < 5; ++i)
            data.campaignMaps.push_back({i < highest ? Campaigns::ChapterState::Completed
                                                     : (i == highest ? Campaigns::ChapterState::Unlocked
                                                                     : Campaigns::ChapterState::Locked),
                                         0,
                                         {}});
        Campaigns::API::Slot::CreateNew(std::move(data));
        // The campaign facade has to be up before the feature facade, whose start-up already
        // applies the chapter rule.
        Campaigns::API::Initialize();
        API::Initialize();
    }
};

// Each row adds to the one before it: nothing opens at chapters 0 and 1, two features at 2, two
// more with a service behind them at 3, and the privilege card at 4.
TEST_F(FeaturesTest, TheChapterRuleOpensFeaturesByTheHighestUnlockedChapter) {
    const struct {
        int32_t highest;
        std::set<Type> open;
        int starts;
    } rows[] = {
        {0, {}, 0},
        {1, {}, 0},
        {2, {Type::UnlockChapterPack, Type::UnlockAlchemist}, 0},
        {3,
         {Type::UnlockChapterPack, Type::UnlockAlchemist, Type::UnlockSevenDaysQuest, Type::UnlockIdleReward},
         1},
        {4,
         {Type::UnlockChapterPack, Type::UnlockAlchemist, Type::UnlockSevenDaysQuest, Type::UnlockIdleReward,
          Type::UnlockPrivilegeCard},
         1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.highest);
        // The rows share one test body, so the record and the links are renewed and the counters
        // zeroed; otherwise the features opened by one row would still be open in the next.
        Fresh();
        BindProgression();
        sevenDaysStarts = idleStarts = 0;
        StartAt(row.highest);
        EXPECT_EQ(Active(), row.open);
        EXPECT_EQ(sevenDaysStarts, row.starts);
        EXPECT_EQ(idleStarts, row.starts);
        for (const auto type : row.open) EXPECT_TRUE(API::IsHasMechanic(type));
        // Every later start-up starts the open services twice.
        API::Initialize();
        // One start from the opening plus two from the second start-up makes 3; a row with 0
        // starts stays at 0.
        EXPECT_EQ(sevenDaysStarts, row.starts * 3);
        EXPECT_EQ(idleStarts, row.starts * 3);
    }
}

TEST_F(FeaturesTest, AnEndedFifteenDayEventNeverReopens) {
    StartAt(3);
    std::vector<Type> ended;
    // Subscribed after StartAt, since each SetupData replaces the stream and an earlier
    // subscription would hang on the old one.
    auto subscription = API::FinishedFeature().Subscribe([&](Type type) { ended.push_back(type); });
    API::FinishSevenDaysQuests();
    EXPECT_EQ(ended, (std::vector<Type>{Type::UnlockSevenDaysQuest}));
    EXPECT_EQ(Noti::Features::FeatureProperties()[Type::UnlockSevenDaysQuest]->Value(), Status::Claimed);
    // Zeroed so that the check below sees only starts caused by the two attempts to reopen.
    sevenDaysStarts = 0;
    API::OnCampaignUnlocked(4);
    API::ActiveFeature(Type::UnlockSevenDaysQuest);
    EXPECT_EQ(API::GetData()->features.at(Type::UnlockSevenDaysQuest), Status::Claimed);
    EXPECT_FALSE(API::IsHasMechanic(Type::UnlockSevenDaysQuest));
    EXPECT_EQ(sevenDaysStarts, 0);
    // The privilege card did open, which proves that the chapter rule ran for chapter 4 and passed
    // over the Claimed event on its way.
    EXPECT_TRUE(API::IsHasMechanic(Type::UnlockPrivilegeCard));
}

TEST_F(FeaturesTest, WhenActiveTellsOnceAtTheOpeningAndTalentOpensAfterARun) {
    StartAt(0);
    int told = 0;
    auto subscription = API::WhenActive(Type::UnlockTalent, [&] { ++told; });
    EXPECT_EQ(told, 0);
    // The first finished run opens the talent feature; the second run and the direct call find a
    // status already there, so the count stays at 1.
    API::OnFinishedCampaign(0);
    API::OnFinishedCampaign(0);
    API::ActiveFeature(Type::UnlockTalent);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(API::IsHasMechanic(Type::UnlockTalent));
    int late = 0;
    auto already = API::WhenActive(Type::UnlockTalent, [&] { ++late; });
    EXPECT_EQ(late, 1);  // open already: at once
}

// Being presented and being open are separate facts: the shop is displayed twice here while it is
// still locked, and opens only through ActiveFeatures.
TEST_F(FeaturesTest, PresentationsAreKeptAndMayRepeat) {
    StartAt(0);
    EXPECT_FALSE(API::IsDisplayedFeature(Type::UnlockShop));
    API::DisplayFeature(Type::UnlockShop);
    API::DisplayFeature(Type::UnlockShop);
    EXPECT_TRUE(API::IsDisplayedFeature(Type::UnlockShop));
    EXPECT_EQ(API::GetData()->cacheFeatures, (std::vector<Type>{Type::UnlockShop, Type::UnlockShop}));
    API::ActiveFeatures({Type::UnlockEquipment, Type::UnlockShop});
    EXPECT_EQ(Active(), (std::set<Type>{Type::UnlockEquipment, Type::UnlockShop}));
    EXPECT_EQ(Noti::Features::FeatureProperties()[Type::UnlockShop]->Value(), Status::Active);
}

TEST_F(FeaturesTest, ARecordOfVersionOneIsResetAndReopenedByTheChapterRule) {
    // The old record has to be in the store before Bind and the start-up, so that the start-up
    // meets it as saved data.
    queue->WriteNow("FeatureFlagsData", R"({"Version":1,"features":{"5":1},"cacheFeatures":[6]})");
    Bind();
    StartAt(2);
    EXPECT_EQ(API::GetData()->Version, 2);
    // Neither the feature nor the presentation in the old record is carried over; what is open
    // comes from chapter 2 alone.
    EXPECT_EQ(Active(), (std::set<Type>{Type::UnlockChapterPack, Type::UnlockAlchemist}));
    EXPECT_TRUE(API::GetData()->cacheFeatures.empty());
    EXPECT_EQ(Noti::Features::FeatureProperties().size(), 9u);
    // Writes wait in the queue, so it is flushed before the store's keys are searched for the
    // backup of the old text.
    queue->Flush();
    bool kept = false;
    for (const auto& key : store->Keys())
        kept = kept || (key.rfind("FeatureFlagsData.bad.", 0) == 0 &&
                        store->Read(key)->find(R"("Version":1)") != std::string::npos);
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace Game::RetentionLayer::Features
