/*
 * Checks when a tutorial counts as finished, before and after the start-up, and what skipping them
 * all does to features, services and menu tabs. The fixture's counters and footer list record the
 * calls made through the links.
 */
#include "meta/progression/tutorials_api.h"

#include <gtest/gtest.h>

#include <vector>

#include "meta/progression/features_api.h"
#include "meta/testing/progression_fixture.h"

namespace Game::RetentionLayer::Tutorials {
namespace {

class TutorialsTest : public Testing::ProgressionFixture {};

TEST_F(TutorialsTest, OnlyFinishedTutorialsAnswerTrueAlsoBeforeTheStartUp) {
    EXPECT_FALSE(API::IsFinishTutorial(Type::BattleMechanics));  // no record yet
    API::Initialize();
    EXPECT_EQ(Stored("TutorialsData"), std::optional<std::string>(R"({"Version":1,"tutorialKeys":{}})"));
    API::FinishTutorial(Type::BattleMechanics);
    // The values 0 to 6 cover all seven types, and only value 0, the one finished above, may
    // answer true.
    for (int8_t value = 0; value <= 6; ++value)
        EXPECT_EQ(API::IsFinishTutorial(static_cast<Type>(value)), value == 0) << int(value);
    // Written straight into the record to show that an entry with another status than Claimed does
    // not count.
    API::GetData()->tutorialKeys[Type::ChooseReward] = Status::Active;
    EXPECT_FALSE(API::IsFinishTutorial(Type::ChooseReward));
}

TEST_F(TutorialsTest, ARecordOfAnotherVersionMakesEveryTutorialUnfinished) {
    queue->WriteNow("TutorialsData", R"({"Version":0,"tutorialKeys":{"0":3}})");
    Bind();
    // Reading does not check the version, so the stored entry still counts; Initialize then finds
    // 0 instead of 1 and the record starts afresh.
    EXPECT_TRUE(API::IsFinishTutorial(Type::BattleMechanics));  // read before the start-up
    API::Initialize();
    EXPECT_FALSE(API::IsFinishTutorial(Type::BattleMechanics));
}

TEST_F(TutorialsTest, SkippingAllFinishesEveryTutorialAndOpensEveryFeature) {
    Start();
    Campaigns::API::Initialize();
    Features::API::Initialize();
    API::Initialize();
    Features::API::DisplayFeature(Features::Type::UnlockIdleReward);
    // The event is Claimed but was never displayed, so its service is still started once while its
    // status stays Claimed.
    Features::API::GetData()->features[Features::Type::UnlockSevenDaysQuest] = Status::Claimed;
    API::FinishTutorial();
    EXPECT_EQ(sevenDaysStarts, 1);
    EXPECT_EQ(idleStarts, 0);  // its opening was shown
    for (int8_t value = 0; value <= 6; ++value) EXPECT_TRUE(API::IsFinishTutorial(static_cast<Type>(value)));
    EXPECT_EQ(API::GetData()->tutorialKeys.size(), 7u);
    for (int32_t value = 1; value <= 9; ++value) {
        const auto type = static_cast<Features::Type>(value);
        EXPECT_EQ(Features::API::GetData()->features.at(type),
                  type == Features::Type::UnlockSevenDaysQuest ? Status::Claimed : Status::Active);
    }
    using F = MainMenuFooterType;
    // One entry per feature in value order 1 to 9; features without a tab of their own pass None.
    EXPECT_EQ(footers, (std::vector<F>{F::Equipment, F::TalentTree, F::None, F::None, F::Shop, F::None,
                                       F::None, F::None, F::None}));
    EXPECT_EQ(campaignRefreshes, 1);
}

}  // namespace
}  // namespace Game::RetentionLayer::Tutorials
