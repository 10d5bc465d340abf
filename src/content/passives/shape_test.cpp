#include <gtest/gtest.h>

#include "content/testing/content_situation.h"

namespace Game::Content::Testing {
namespace {

// Events that name no owner: every logic must stay quiet, through the real dispatch.
TEST(PassiveShape, AnEventWithoutItsSourceOrTargetConcernsNobody) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    s->Grant(enemy, PassiveType::Debuff, 301, 5, "test");
    s->Grant(enemy, PassiveType::Buff, 206, 2, "test");
    s->Grant(s->Player(), PassiveType::Debuff, 303, 10, "test");
    for (const auto type : {EventType::StartingTurn, EventType::EndingTurn, EventType::EnqueuingToken,
                            EventType::PassiveAdded, EventType::BeingSlay, EventType::Attacking}) {
        const Outcome outcome = Raise(*s, type, nullptr, nullptr);
        for (const auto kind : outcome.Kinds()) EXPECT_NE(kind, AnimationClip::Type::TriggerPassive);
    }
    EXPECT_EQ(StackOf(*enemy, 301), 5);
    EXPECT_EQ(StackOf(*enemy, 206), 2);
    EXPECT_EQ(StackOf(*s->Player(), 303), 10);
}

// The owner is the entity holding the passive, not the event's source: another entity's turn does
// not start this one's poison.
TEST(PassiveShape, AnotherEntitysEventIsNotTheOwners) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    auto other = s->AddEnemy(2);
    s->Grant(enemy, PassiveType::Debuff, 301, 5, "test");
    Raise(*s, EventType::StartingTurn, other);
    Raise(*s, EventType::StartingTurn, s->Player());
    EXPECT_EQ(StackOf(*enemy, 301), 5);
}

// A once-only logic fires once per addition; a new addition arms it again.
TEST(PassiveShape, AOnceOnlyLogicFiresOncePerAddition) {
    auto s = NewSituation();
    s->Player()->StatManager().SetStat({StatType::ItemRewardAmount, 5, EventContext()});
    s->Grant(s->Player(), PassiveType::ClassPassive, 4001, 1, "test");
    s->Player()->StatManager().SetStat({StatType::ItemRewardAmount, 5, EventContext()});
    Raise(*s, EventType::PassiveAdded, s->Player(), s->Player());
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::ItemRewardAmount), 5);
}

}  // namespace
}  // namespace Game::Content::Testing
