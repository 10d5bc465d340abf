/*
 * Runs the class rules on the shipped class table through the hero fixture. Experience goes in
 * through the wallet and not through the facade, so the links set up at the start are tested along
 * with the marks. The last test restarts to show that marks and claims are read back from the
 * save.
 */
#include "meta/classes/classes_api.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "meta/testing/hero_fixture.h"
#include "platform/exception.h"
#include "run/services/class_operations.h"

namespace Game::RetentionLayer::Progressions::Classes {
namespace {

using ClassesTest = Testing::HeroFixture;

TEST_F(ClassesTest, AFreshRecordOnTheShippedClasses) {
    const auto& data = *Classes::GetData();
    ASSERT_EQ(data.classes.size(), 3u);
    EXPECT_EQ(data.classes[0], (Class{1, true, 0, -1, {}, {}}));
    EXPECT_FALSE(data.classes[1].isUnlocked);
    EXPECT_EQ(data.leveledClasses, (std::map<int32_t, bool>{{1, false}, {2, false}, {3, false}}));
    EXPECT_FALSE(Noti::Classes::HasClassLevelUpProperty().Value());
    // Class 2 is still locked, so the selection fails and class 1 stays selected.
    EXPECT_EQ(Classes::SelectClass(2).Message,
              std::optional<std::string>("Class with id 2 is not unlocked."));
    EXPECT_EQ(Classes::GetSelectedClassId(), 1);
    EXPECT_THROW((void)Classes::GetClass(9), platform::Exception);
    EXPECT_TRUE(Classes::UnlockClass(2));
    // A second unlock answers false because nothing changed.
    EXPECT_FALSE(Classes::UnlockClass(2));
    EXPECT_FALSE(Classes::SelectClass(2).IsErr());
    // The run reads the real classes through its port.
    EXPECT_EQ(GameSystem::Port<GameSystem::IClassesApi>::Get().GetSelectedClassId(), 2);
}

TEST_F(ClassesTest, ClassExperienceThroughTheWalletMarksALevelUp) {
    Inventories::AddResource(Resource::ClassExp(1, 100));
    EXPECT_EQ(Classes::GetClass(1).xp, 100);
    EXPECT_EQ(Inventories::GetResource(ResourceType::Experience, Id(2, 1)), 100);
    EXPECT_TRUE(Classes::IsClassLevelUp(1));
    EXPECT_TRUE(Noti::Classes::ObservableLevelUpClasses().at(1)->Value());
    EXPECT_TRUE(Noti::Classes::HasClassLevelUpProperty().Value());
    // Cleared first, so that the false below can only mean that going from 100 to 150 crossed no
    // level start; a mark left from the first 100 would hide it.
    Classes::ClearClassLevelUp(1);
    Inventories::AddResource(Resource::ClassExp(1, 50));
    EXPECT_EQ(Classes::GetClass(1).xp, 150);
    EXPECT_FALSE(Classes::IsClassLevelUp(1));
    EXPECT_FALSE(Noti::Classes::HasClassLevelUpProperty().Value());
    // Setting leaves the marks alone.
    Inventories::SetResource(Resource::ClassExp(1, 500));
    EXPECT_EQ(Classes::GetClass(1).xp, 500);
    EXPECT_FALSE(Classes::IsClassLevelUp(1));
}

TEST_F(ClassesTest, MarksAndClaimsComeBackAfterARestart) {
    Inventories::AddResource(Resource::ClassExp(1, 100));
    Classes::ClaimReward(1, 2);
    Classes::ClaimReward(1, 2);  // logged, nothing added
    EXPECT_EQ(Classes::GetClass(1).claimRewardIndices, (std::vector<int32_t>{2}));
    queue->Flush();
    Restart();
    EXPECT_TRUE(Classes::IsClaimReward(1, 2));
    EXPECT_TRUE(Classes::IsClassLevelUp(1));
    // The shared flag is not part of the record; it comes up again because Initialize finds class
    // 1 marked.
    EXPECT_TRUE(Noti::Classes::HasClassLevelUpProperty().Value());
    EXPECT_EQ(GameSystem::Operations::ClassOperations::GetClassCurrentLevel(1).level, 2);
}

}  // namespace
}  // namespace Game::RetentionLayer::Progressions::Classes
