/*
 * Checks target selection against a real formation, inventory and player, with the expected
 * results written as slot numbers. The fixture builds a run in combat, Place fills enemy slots,
 * Alive runs the search for living targets, and Slots turns the entities found into numbers that
 * are compared in order. The tests cover both sides as the source, rows and taunt, searches
 * without a condition, and unknown target types.
 */
#include "run/find_target.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/inventory.h"
#include "run/entities/testing/entity_fixture.h"

namespace Game {
namespace {

// The player starts alive, and one item sits both in the inventory and in the combat hand.
class FindTargetTest : public Testing::EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        data.player = std::make_shared<PlayerEntity>(EntityId(200000001), Id(1), Categories::None,
                                                     Categories::None, std::vector<int32_t>{});
        // The player-side searches pass -1 as the source position, so Self finds the player by
        // this index, which no enemy slot shares.
        data.player->index = -1;
        SetHealth(*data.player, 30);
        item = NewItem(1);
        EXPECT_FALSE(data.player->Inventory().AddItem(item).IsErr());
        data.combatData = std::make_shared<CombatStateData>(
            std::vector<int32_t>{1}, std::map<StatType, float>{}, platform::RandomStream(3), ItemList{item},
            BattleDifficulty::Normal);
        data.combatData->hand = {item};
    }
    // Writes the current health directly. An enemy set to 0 counts as dead but stays in its
    // formation slot.
    static void SetHealth(Entity& entity, float health) {
        entity.StatManager().SetStat({StatType::CurrentHealth, health, EventContext()});
    }
    // A living enemy in `slot`; `taunt` marks it.
    std::shared_ptr<EnemyEntity> Place(int32_t slot, bool taunt = false, float health = 10) {
        // The id follows from the slot, so slot 5 gets 300000005 and enemies in different slots
        // have different ids.
        auto enemy = std::make_shared<EnemyEntity>(EntityId(300000000 + slot), Id(10));
        enemy->index = slot;
        if (taunt) enemy->tag = EntityTag::Taunt;
        SetHealth(*enemy, health);
        data.combatData->enemyFormation.Set(slot, enemy);
        return enemy;
    }
    // Slots of the enemies found, -1 for the player, -2 for an item, -9 for an empty slot.
    std::vector<int32_t> Slots(const FindTarget::Targets& targets) const {
        std::vector<int32_t> out;
        // An enemy reports its own index, so one found through the dead list still shows the slot
        // it had.
        for (const auto& e : targets) {
            if (!e)
                out.push_back(-9);
            else if (e->type == EntityType::Player)
                out.push_back(-1);
            else if (e->type == EntityType::Item)
                out.push_back(-2);
            else
                out.push_back(e->index);
        }
        return out;
    }
    std::vector<int32_t> Alive(EntityType source, int32_t index, TargetType type) const {
        return Slots(FindTarget::FindAliveTarget(data, source, index, type));
    }

    BaseGameplayModeData data;
    std::shared_ptr<ItemEntity> item;
};

using Row = std::pair<TargetType, std::vector<int32_t>>;

TEST_F(FindTargetTest, SummaryFromThePlayerSideAndFromAnEnemy) {
    Place(0);
    Place(1);
    Place(2, false, 0);  // dead, still in its slot
    Place(3);
    Place(5);
    // The order inside a row is part of the expectation: BackLineEnemies gives 5 before 3 because
    // the main target is listed first and the rest of its row follows in candidate order.
    const std::vector<Row> fromPlayerSide = {
        {TargetType::Self, {-1}},
        {TargetType::NearestEnemy, {0}},
        {TargetType::FurthestEnemy, {5}},
        {TargetType::FrontLineEnemies, {0, 1}},
        {TargetType::BackLineEnemies, {5, 3}},
        {TargetType::AllEnemies, {0, 1, 3, 5}},
        {TargetType::AllAllies, {-1}},
        {TargetType::All, {-1, 0, 1, 3, 5}},
    };
    for (const auto& [type, expected] : fromPlayerSide) {
        EXPECT_EQ(Alive(EntityType::Player, -1, type), expected) << platform::EnumName(type);
        // An item source sees the same: items never pass the living test, so Self is the player.
        EXPECT_EQ(Alive(EntityType::Item, 0, type), expected) << platform::EnumName(type);
    }
    // Seen from the enemy in slot 3 the sides swap: the player is the sole opponent, and All lists
    // the enemies first and the player last.
    const std::vector<Row> fromEnemy = {
        {TargetType::Self, {3}},
        {TargetType::NearestEnemy, {-1}},
        {TargetType::FurthestEnemy, {-1}},
        {TargetType::FrontLineEnemies, {-1}},
        {TargetType::AllEnemies, {-1}},
        {TargetType::AllAllies, {0, 1, 3, 5}},
        {TargetType::All, {0, 1, 3, 5, -1}},
    };
    for (const auto& [type, expected] : fromEnemy)
        EXPECT_EQ(Alive(EntityType::Enemy, 3, type), expected) << platform::EnumName(type);
    // A dead enemy source matches no living candidate: Self gives every living enemy.
    EXPECT_EQ(Alive(EntityType::Enemy, 2, TargetType::Self), (std::vector<int32_t>{0, 1, 3, 5}));
}

TEST_F(FindTargetTest, RowsAndTauntPickTheMainTarget) {
    struct Case {
        std::string name;
        std::vector<std::pair<int32_t, bool>> enemies;  // slot, taunt
        std::vector<Row> rows;
    };
    // In the case with taunt in the back, slot 4 is the main target for both row types, so both
    // return the back row with 4 first, although slots 0 and 1 are filled. With the front row
    // empty, the nearest enemy is 3, and its row is the back one.
    const std::vector<Case> cases = {
        {"gaps in front",
         {{2, false}, {4, false}},
         {{TargetType::NearestEnemy, {2}},
          {TargetType::FurthestEnemy, {4}},
          {TargetType::FrontLineEnemies, {2}},
          {TargetType::BackLineEnemies, {4}}}},
        {"front row empty",
         {{3, false}, {4, false}, {5, false}},
         {{TargetType::FrontLineEnemies, {3, 4, 5}}}},
        {"taunt in the back",
         {{0, false}, {1, false}, {3, false}, {4, true}, {5, false}},
         {{TargetType::NearestEnemy, {4}},
          {TargetType::FurthestEnemy, {4}},
          {TargetType::FrontLineEnemies, {4, 3, 5}},
          {TargetType::BackLineEnemies, {4, 3, 5}}}},
        {"two taunts",
         {{0, true}, {2, false}, {5, true}},
         {{TargetType::NearestEnemy, {0}}, {TargetType::FurthestEnemy, {5}}}},
        {"taunt ignored by All", {{1, true}}, {{TargetType::All, {-1, 1}}}},
        {"nobody alive", {{0, false}}, {}},
    };
    for (const auto& c : cases) {
        // A new formation for each case keeps enemies of the previous one out of the results.
        data.combatData->enemyFormation = Formation();
        for (const auto& [slot, taunt] : c.enemies) Place(slot, taunt);
        // The last case has no rows, so nothing is compared for it here; it just leaves one living
        // enemy in slot 0 for the check after the loop.
        for (const auto& [type, expected] : c.rows)
            EXPECT_EQ(Alive(EntityType::Player, -1, type), expected)
                << c.name << " " << platform::EnumName(type);
    }
    // The last case: the one enemy dies, every enemy type is empty.
    SetHealth(*data.combatData->enemyFormation.entities[0], 0);
    for (auto type : {TargetType::NearestEnemy, TargetType::FurthestEnemy, TargetType::FrontLineEnemies,
                      TargetType::BackLineEnemies, TargetType::AllEnemies})
        EXPECT_TRUE(Alive(EntityType::Player, -1, type).empty()) << platform::EnumName(type);
}

TEST_F(FindTargetTest, WithoutConditionEmptySlotsAndTheDeadAreCandidates) {
    Place(1);
    // This enemy is both in slot 4 and in the dead list. The raw list holds the six slots followed
    // by the dead list, so 4 is expected twice.
    auto dead = Place(4, false, 0);
    data.combatData->deadEntities.push_back(dead);
    // Slot 0 is empty and nobody taunts: no main target, the raw list comes back.
    EXPECT_EQ(Slots(FindTarget::Find(data, EntityType::Player, -1, TargetType::NearestEnemy, {})),
              (std::vector<int32_t>{-9, 1, -9, -9, 4, -9, 4}));
    // The last candidate is the dead list's enemy.
    EXPECT_EQ(Slots(FindTarget::Find(data, EntityType::Player, -1, TargetType::FurthestEnemy, {})),
              (std::vector<int32_t>{4}));
    // AllAllies from an enemy searches the same side as the player's enemy types, so the
    // candidates are the same.
    EXPECT_EQ(Slots(FindTarget::GetTargets(data, EntityType::Enemy, TargetType::AllAllies, {})),
              (std::vector<int32_t>{-9, 1, -9, -9, 4, -9, 4}));

    // Outside battles the player side is the player and the inventory; enemies are none.
    data.combatData.reset();
    // The item shows up because no condition is given; the living test would drop it.
    EXPECT_EQ(Slots(FindTarget::Find(data, EntityType::Item, -1, TargetType::AllAllies, {})),
              (std::vector<int32_t>{-1, -2}));
    EXPECT_TRUE(FindTarget::FindAliveTarget(data, EntityType::Player, -1, TargetType::AllEnemies).empty());
    // A source of type None yields no candidates on either side.
    EXPECT_TRUE(FindTarget::FindAliveTarget(data, EntityType::None, -1, TargetType::All).empty());
}

TEST_F(FindTargetTest, ListsAreNewAndUnknownTypesRaise) {
    Place(0);
    auto first = FindTarget::FindAliveTarget(data, EntityType::Player, -1, TargetType::AllEnemies);
    // Emptying the returned list must leave the run untouched: the next search still finds slot 0,
    // and the formation keeps its six slots.
    first.clear();
    EXPECT_EQ(Alive(EntityType::Player, -1, TargetType::AllEnemies), (std::vector<int32_t>{0}));
    EXPECT_EQ(data.combatData->enemyFormation.entities.size(), 6u);

    // The living enemy placed above is needed for the throw, because an empty candidate list
    // returns before the type is examined.
    const auto unknown = static_cast<TargetType>(9);
    EXPECT_THROW(FindTarget::FindAliveTarget(data, EntityType::Player, -1, unknown), platform::Exception);
    // With no candidate the type is never looked at.
    EXPECT_EQ(FindTarget::GetMainTarget({}, 0, unknown), nullptr);
    // The item fails by its type, before its health is considered.
    EXPECT_FALSE(FindTarget::IsAlive(item));
    EXPECT_FALSE(FindTarget::IsAlive(nullptr));
}

}  // namespace
}  // namespace Game
