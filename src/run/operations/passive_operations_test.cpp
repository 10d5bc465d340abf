/*
 * Checks how passives are added to and removed from the hero and enemies, with their companions,
 * triggers and clips. Requests are built from the passive tables, so stack limits and companion
 * ids come from the records the fixture loads. A recorder keeps the clip calls and a script log
 * keeps what the bound logic was told. Where only the effect of a later call matters, a fresh
 * scope hides the earlier clips and triggers.
 */
#include "run/operations/passive_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exception.h"
#include "run/entities/passive_tables.h"
#include "run/operations/testing/operations_fixture.h"

namespace Game::Gameplay::Operations {
namespace {

using Strings = std::vector<std::string>;

class PassiveOperationsTest : public Testing::OperationsFixture {
protected:
    // Builds the request as a table-driven caller would, with the record and its logic key. The
    // key is copied before the record is moved into the request, and a missing record fails the
    // expectation without being dereferenced.
    static AddingPassiveRequest FromTable(PassiveType type, int32_t id, int32_t stack) {
        auto record = PassiveTables::Find(type, id);
        EXPECT_TRUE(record);
        const std::string key = record ? record->logic : "";
        return AddingPassiveRequest(type, std::move(record), stack, key);
    }
    // The hero is the source in each of these contexts; a null item stands for a passive that no
    // item caused.
    EventContext From(std::shared_ptr<ItemEntity> item, const std::shared_ptr<Entity>& target) const {
        return EventContext(EventType::UsingItem, data.player, std::move(item), target);
    }
    static int32_t Stack(const Entity& entity, int32_t id) {
        return entity.PassiveManager().GetPassiveStack(id);
    }
};

// Passive 203 has the companion -203. The first call adds both with 2 stacks, the second raises
// only the main one to 5.
TEST_F(PassiveOperationsTest, ABuffComesWithItsCompanionOnce) {
    auto enemy = enemies[0];
    PassiveOperations::Add(data, FromTable(PassiveType::Buff, 203, 2), From(nullptr, enemy));
    EXPECT_EQ(Stack(*enemy, 203), 2);
    EXPECT_EQ(Stack(*enemy, -203), 2);
    PassiveOperations::Add(data, FromTable(PassiveType::Buff, 203, 3), From(nullptr, enemy));
    EXPECT_EQ(Stack(*enemy, 203), 5);
    EXPECT_EQ(Stack(*enemy, -203), 2);  // not added again while held
    EXPECT_EQ(Pending(), (Strings{"PassiveAdded", "PassiveAdded"}));
    EXPECT_TRUE(Queue().empty());
    // The add clip shows the request's stack and the total after it; no item, no trail.
    EXPECT_EQ(Clips(), (Strings{"ChangePassive/Append", "ChangePassive/Append"}));
    EXPECT_EQ(recorder->Calls()[1].arguments[1], "203");
    EXPECT_EQ(recorder->Calls()[1].arguments[2], "3");
    EXPECT_EQ(recorder->Calls()[1].arguments[3], "5");
}

// One row for each path through the clip choice. A trail needs an item and an enemy together, so
// the two rows that lack one of them expect only the stack clip.
TEST_F(PassiveOperationsTest, ClipsDependOnTheTypeTheItemAndTheTarget) {
    struct Case {
        const char* name;
        AddingPassiveRequest request;
        bool fromItem;
        bool onEnemy;
        Strings clips;
    };
    const Case cases[] = {
        {"item debuff on enemy",
         FromTable(PassiveType::Debuff, 301, 1),
         true,
         true,
         {"ChangePassive/Append", "TrailEffect/Append"}},
        {"intent debuff on enemy",
         FromTable(PassiveType::Debuff, 301, 1),
         false,
         true,
         {"ChangePassive/Append"}},
        {"item debuff on hero",
         FromTable(PassiveType::Debuff, 301, 1),
         true,
         false,
         {"ChangePassive/Append"}},
        {"item effect", FromTable(PassiveType::ItemEffect, 506, 1), true, true, {"AddItemEffect/Append"}},
        {"perk", FromTable(PassiveType::Perk, 1000, 1), true, false, {}},
        {"logic key only",
         AddingPassiveRequest(PassiveType::Buff, "perk_1009", 1, "perk_1009"),
         true,
         true,
         {}},
    };
    // The last two rows are silent for different reasons: the perk has a record but its type has
    // no clip, while the bare logic key has no record at all. Both must still leave the trigger.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clips and triggers of the previous row would otherwise be counted in this one, although
        // the stacks on the shared entities do carry over.
        FreshScope();
        std::shared_ptr<Entity> target = c.onEnemy ? std::shared_ptr<Entity>(enemies[1]) : data.player;
        PassiveOperations::Add(data, c.request, From(c.fromItem ? item1 : nullptr, target));
        EXPECT_EQ(Clips(), c.clips);
        EXPECT_EQ(Pending(), (Strings{"PassiveAdded"}));
        // Only the row with two clips has a trail, as its second call: it starts at the item and
        // uses the debuff effect.
        if (c.clips.size() == 2) {
            EXPECT_EQ(recorder->Calls()[1].arguments[0], item1->guid.ToString());
            EXPECT_EQ(recorder->Calls()[1].arguments[2], PassiveOperations::kItemDebuffTrail);
        }
    }
}

// The first call fills the limit of 3, so the single stack after it is refused. The scope is
// renewed between them, so an empty result can only describe the refused call.
TEST_F(PassiveOperationsTest, ARefusedPassiveLeavesNoTrace) {
    // Buff 201 holds at most 3 stacks.
    auto enemy = enemies[0];
    PassiveOperations::Add(data, FromTable(PassiveType::Buff, 201, 3), From(nullptr, enemy));
    FreshScope();
    PassiveOperations::Add(data, FromTable(PassiveType::Buff, 201, 1), From(nullptr, enemy));
    EXPECT_EQ(Stack(*enemy, 201), 3);
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(Clips().empty());
}

// Removes 4 stacks in two steps, 1 and then 3, to see both sides of the companion rule.
TEST_F(PassiveOperationsTest, RemovingTheLastStackTakesTheCompanionAndTellsTheLogic) {
    auto enemy = enemies[0];
    PassiveOperations::Add(data, FromTable(PassiveType::Buff, 203, 4), From(nullptr, enemy));
    FreshScope();
    PassiveOperations::Remove(data, PassiveType::Buff, 203, 1, From(nullptr, enemy));
    EXPECT_EQ(Stack(*enemy, 203), 3);
    // The companion keeps its full 4 stacks while the main passive holds 3; it does not shrink
    // along with it.
    EXPECT_EQ(Stack(*enemy, -203), 4);
    PassiveOperations::Remove(data, PassiveType::Buff, 203, 3, From(nullptr, enemy));
    EXPECT_EQ(Stack(*enemy, 203), 0);
    EXPECT_EQ(Stack(*enemy, -203), 0);
    // The first number is the stack that remains after each removal, not the number taken, and the
    // second is the strength.
    EXPECT_EQ(script.log, (Strings{"perk_1011:Remove(3, 1)", "perk_1011:Remove(0, 1)"}));
    // No event; the removal clips are not waited for.
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(Clips(), (Strings{"ChangePassive/Join/forget", "ChangePassive/Join/forget"}));
    // The recorded values are the target's guid, the passive id, the 3 stacks taken and the 0
    // left. The fifth value is filled in from the call itself and so is not pinned.
    EXPECT_EQ(recorder->Calls().back().arguments,
              (Strings{"300000010", "203", "3", "0", recorder->Calls().back().arguments[4]}));

    // A record missing from its table: nothing at all.
    PassiveOperations::Remove(data, PassiveType::Buff, 999, 1, From(nullptr, enemy));
    // Still the two clips from before, so the unknown id added none.
    EXPECT_EQ(Clips().size(), 2u);
}

// The same id gives a record or null depending on the type: 301 exists as a debuff but not as a
// buff. An unknown id is a null result, while a type outside the enum is an exception.
TEST_F(PassiveOperationsTest, LooksRecordsUpByType) {
    EXPECT_EQ(PassiveOperations::GetPassiveConfig(PassiveType::Debuff, 301)->logic, "perk_1010");
    EXPECT_EQ(PassiveOperations::GetPassiveConfig(PassiveType::Buff, 301), nullptr);
    EXPECT_THROW(PassiveOperations::GetPassiveConfig(static_cast<PassiveType>(9), 1), platform::Exception);
    try {
        PassiveOperations::GetPassiveConfig(static_cast<PassiveType>(-1), 1);
    } catch (const platform::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("passiveType"), std::string::npos);
    }
    EXPECT_EQ(PassiveOperations::ToEnemyPassiveType(201), PassiveType::Buff);
    EXPECT_EQ(PassiveOperations::ToEnemyPassiveType(301), PassiveType::Debuff);
    // An id in neither table falls back to Buff, so the answer alone does not prove that a record
    // exists.
    EXPECT_EQ(PassiveOperations::ToEnemyPassiveType(12345), PassiveType::Buff);
}

}  // namespace
}  // namespace Game::Gameplay::Operations
