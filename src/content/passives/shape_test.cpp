#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "content/testing/content_situation.h"
#include "platform/enums/enum.h"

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

// Every logic of the content, held by each kind of entity, offered every event with its source
// but no target (with and without the other members a logic may look for): none may fail. A
// logic that needs a target finds its event not valid.
TEST(PassiveShape, NoLogicFailsOnAnEventWithoutTarget) {
    size_t logics = 0;
    for (const auto& row : Config::PassiveLogicBinder::Types()) {
        const std::string key(row.key);
        for (const auto kind : {EntityType::Player, EntityType::Enemy, EntityType::Item}) {
            auto s = NewSituation();
            auto enemy = s->AddEnemy(0);
            auto other = s->AddEnemy(2);
            auto item = s->AddItem(1011);
            if (!Quendar::Core::TypeBinder::Binded<IPassiveLogic>::Get(key)) break;
            if (kind == EntityType::Player) ++logics;
            const std::shared_ptr<Entity> holder =
                kind == EntityType::Player  ? std::shared_ptr<Entity>(s->Player())
                : kind == EntityType::Enemy ? std::shared_ptr<Entity>(enemy)
                                            : std::shared_ptr<Entity>(item);
            ASSERT_TRUE(holder->PassiveManager().TryAddPassive(
                AddingPassiveRequest(PassiveType::Buff, key, 3, "sweep"), holder->guid));
            for (int32_t type = 0; type <= static_cast<int32_t>(EventType::EnqueuingToken); ++type) {
                const auto eventType = static_cast<EventType>(type);
                SCOPED_TRACE(key + " on " + std::string(platform::EnumName(kind)) + " at " +
                             std::string(platform::EnumName(eventType)));
                EXPECT_NO_THROW(s->Offer(EventContext(eventType, holder, nullptr)));
                EventContext full(eventType, holder, item, nullptr);
                full.Damage = Damage{.Owner = other, .Attacker = other, .Receiver = holder, .Strength = 5};
                full.StatModifier.emplace(
                    StatType::CurrentHealth,
                    StatModifier(-5, StatModifierType::BaseAdditive, LifeTimeType::None, ""));
                EXPECT_NO_THROW(s->Offer(full));
            }
        }
    }
    // Keys no class of this binary serves have stand-ins: every key is offered.
    EXPECT_EQ(logics, Config::PassiveLogicBinder::Types().size());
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
