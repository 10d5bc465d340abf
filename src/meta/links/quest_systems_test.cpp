/*
 * Checks that quest events behave as values (equality, hash, text) and that the shared trigger
 * passes an event on only while a function is installed.
 */
#include "meta/links/quest_systems.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Game::RetentionLayer::QuestSystems {
namespace {

TEST(QuestUpdateFilterTest, ValueEqualityAndTheTextForm) {
    const QuestUpdateFilter stamina(QuestType::ConsumeStamina, {5});
    EXPECT_EQ(stamina.amount, 0);
    EXPECT_EQ(stamina.ToString(), "questType: ConsumeStamina, amount: 0, parameters: 5");
    EXPECT_EQ(QuestUpdateFilter(QuestType::CompleteCampaignChapter, 1.5f, {3, 4}).ToString(),
              "questType: CompleteCampaignChapter, amount: 1.5, parameters: 3;4");
    EXPECT_EQ(QuestUpdateFilter(QuestType::ReachAccountLevel, {}).ToString(),
              "questType: ReachAccountLevel, amount: 0, parameters: ");
    EXPECT_EQ(stamina, QuestUpdateFilter(QuestType::ConsumeStamina, 0, {5}));
    // The parameter lists differ in length, so a trailing 0 is not the same as no parameter.
    EXPECT_NE(stamina, QuestUpdateFilter(QuestType::ConsumeStamina, {5, 0}));
    EXPECT_NE(stamina, QuestUpdateFilter(QuestType::ConsumeStamina, 1, {5}));
    const std::unordered_set<QuestUpdateFilter> set = {stamina,
                                                       QuestUpdateFilter(QuestType::ConsumeStamina, {5})};
    // Two separately built but equal events collapse into one entry, which needs the hash and the
    // equality to agree.
    EXPECT_EQ(set.size(), 1u);
}

TEST(QuestUpdateFilterTest, TheTriggerGoesNowhereUntilOneIsInstalled) {
    Links::Trigger(QuestUpdateFilter(QuestType::ConsumeStamina, {1}));  // nothing installed: nothing happens
    int heard = 0;
    Links::InstallTrigger([&](const QuestUpdateFilter&) { ++heard; });
    Links::Trigger(QuestUpdateFilter(QuestType::ConsumeStamina, {1}));
    // Also needed for the tests after this one: the trigger is static, and the lambda refers to
    // the local counter.
    Links::InstallTrigger(nullptr);
    Links::Trigger(QuestUpdateFilter(QuestType::ConsumeStamina, {1}));
    // Of three events only the middle one met an installed function.
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace Game::RetentionLayer::QuestSystems
