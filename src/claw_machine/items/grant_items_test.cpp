/*
 * Checks the grant items by using them in a battle situation and looking at what is left: stacks,
 * Block, clips, events and console texts. Plain cases are rows handed to Run, while cases that
 * need special tables, empty enemy slots or a set order build their own situation after Begin.
 * Enemies stand in slots 0, 2 and 4, so nearest means slot 0 and furthest slot 4. The shrink cases
 * also pin the random stream, so both the picks and the number of draws can be compared exactly.
 */
#include <gtest/gtest.h>

#include "claw_machine/items/testing/item_rows.h"
#include "config/tables/battle/passive_config.h"
#include "run/combat_model/combat_state_data.h"
#include "run/random_state.h"

namespace Game::ClawMachine::Testing {
namespace {

constexpr PassiveType Buff = PassiveType::Buff;
constexpr PassiveType Debuff = PassiveType::Debuff;

using GrantItemsTest = ItemFamilyTest;

void SetStat(Entity& entity, StatType stat, float value) {
    // Sets the value outright with an empty event context, so it stands as a starting state and
    // not as the effect of an item.
    entity.StatManager().SetStat({stat, value, EventContext()});
}

auto PlayerStacks(PassiveType type, int32_t id, int32_t stacks) {
    // Captures by value because the row runs the setup after this function has returned.
    return [type, id, stacks](BattleSituation& s, const std::shared_ptr<ItemEntity>&) {
        s.Grant(s.Player(), type, id, stacks, "test");
    };
}

// The stat and passive clips of a use, in order: what tells a Block from a grant.
std::vector<Kind> StatAndPassiveClips(const Outcome& outcome) {
    std::vector<Kind> kinds;
    // Other kinds of clip are dropped, so an expected order lists nothing but stat and passive
    // changes.
    for (const auto& seen : outcome.clips)
        if (seen.kind == Kind::ChangeStat || seen.kind == Kind::ChangePassive) kinds.push_back(seen.kind);
    return kinds;
}

TEST_F(GrantItemsTest, CommonGrants) {
    // The fourth field is a setup run before the use; the last two are the stacks expected
    // afterwards and the clips. An expected stack starts with kPlayer or an enemy slot. GrantClips
    // takes the number of grants: 3 for the three enemies of 1080, 2 for the two buffs of 1004 at
    // rank 1.
    const std::vector<ItemRow> rows = {
        {"1024 r0", 1024, 0, {}, {}, {{kPlayer, Buff, 201, 2}}, GrantClips(1, false)},
        {"1024 r1", 1024, 1, {}, {}, {{kPlayer, Buff, 201, 3}}, GrantClips(1, false)},
        {"1117 r1", 1117, 1, {}, {}, {{kPlayer, Buff, 208, 6}}, GrantClips(1, false)},
        {"1028 r0", 1028, 0, {}, {}, {{kPlayer, Buff, 214, 1}}, GrantClips(1, false)},
        {"1029 r0", 1029, 0, {}, {}, {{kPlayer, Buff, 217, 1}}, GrantClips(1, false)},
        {"1029 r1", 1029, 1, {}, {}, {{kPlayer, Buff, 217, 2}}, GrantClips(1, false)},
        {"1049 r0", 1049, 0, {}, {}, {{kPlayer, Buff, 206, 2}}, GrantClips(1, false)},
        {"1049 r1", 1049, 1, {}, {}, {{kPlayer, Buff, 206, 3}}, GrantClips(1, false)},
        {"1050 r0", 1050, 0, {}, {}, {{kPlayer, Buff, 202, 2}}, GrantClips(1, false)},
        {"1050 r1", 1050, 1, {}, {}, {{kPlayer, Buff, 202, 3}}, GrantClips(1, false)},
        {"1110 r0", 1110, 0, {}, {}, {{kPlayer, Buff, 203, 2}}, GrantClips(1, false)},
        {"1110 r1", 1110, 1, {}, {}, {{kPlayer, Buff, 203, 3}}, GrantClips(1, false)},
        {"1080 r0",
         1080,
         0,
         {},
         {},
         {{0, Debuff, 305, 2}, {2, Debuff, 305, 2}, {4, Debuff, 305, 2}},
         GrantClips(3, true)},
        {"1104 r1", 1104, 1, {}, {}, {{0, Debuff, 306, 3}}, GrantClips(1, true)},
        {"1084 r0", 1084, 0, {}, {}, {{4, Debuff, 305, 2}}, GrantClips(1, true)},
        {"1093 r1", 1093, 1, {}, {}, {{4, Debuff, 301, 6}}, GrantClips(1, true)},
        {"1012 r1", 1012, 1, {}, {}, {{0, Debuff, 313, 1}}, GrantClips(1, true)},
        {"1013 r0", 1013, 0, {}, {}, {{0, Debuff, 302, 1}}, GrantClips(1, true)},
        {"1014 r0", 1014, 0, {}, {}, {{0, Debuff, 301, 1}}, GrantClips(1, true)},
        {"1016 r0", 1016, 0, {}, {}, {{0, Debuff, 303, 1}}, GrantClips(1, true)},
        {"1004 r0", 1004, 0, {}, {}, {{kPlayer, Buff, 207, 1}}, GrantClips(1, false)},
        {"1004 r1",
         1004,
         1,
         {},
         {},
         {{kPlayer, Buff, 207, 1}, {kPlayer, Buff, 208, 5}},
         GrantClips(2, false)},
        {"1030 r0",
         1030,
         0,
         {},
         {},
         {{kPlayer, Buff, 201, 6}, {kPlayer, Debuff, 314, 1}},
         GrantClips(2, false)},
        {"1030 r1",
         1030,
         1,
         {},
         {},
         {{kPlayer, Buff, 201, 8}, {kPlayer, Debuff, 314, 1}},
         GrantClips(2, false)},
        // Stacks already there: the totals.
        {"1031 r0 at 4",
         1031,
         0,
         PlayerStacks(Buff, 201, 4),
         {},
         {{kPlayer, Buff, 201, 8}},
         GrantClips(1, false)},
        {"1031 r1 at 4",
         1031,
         1,
         PlayerStacks(Buff, 201, 4),
         {},
         {{kPlayer, Buff, 201, 12}},
         GrantClips(1, false)},
        {"1031 r0 at 12",
         1031,
         0,
         PlayerStacks(Buff, 201, 12),
         {},
         {{kPlayer, Buff, 201, 22}},
         GrantClips(1, false)},
        {"1031 r1 at 12",
         1031,
         1,
         PlayerStacks(Buff, 201, 12),
         {},
         {{kPlayer, Buff, 201, 27}},
         GrantClips(1, false)},
        {"1031 without strength", 1031, 0, {}, {}, {}, {}},
        {"1094 on 3 poison",
         1094,
         0,
         [](BattleSituation& s, const std::shared_ptr<ItemEntity>&) {
             // Slot 0 is the nearest enemy, the one 1094 will pick. Its 3 stacks are granted once
             // more, hence the 6 expected below.
             s.Grant(s.Battle().enemyFormation.entities[0], Debuff, 301, 3, "test");
         },
         {},
         {{0, Debuff, 301, 6}},
         GrantClips(1, true)},
        {"1094 without poison", 1094, 1, {}, {}, {}, {}},
    };
    for (const auto& row : rows) Run(row);
}

TEST_F(GrantItemsTest, GrantsWithoutLogicLandNothingUntilTheTableGivesThemOne) {
    // Pairs of item and the buff it asks for. 1089 is among them with the same buff as 1064 and is
    // used again below, once that buff has a logic.
    const std::vector<std::pair<int32_t, int32_t>> ids = {{1064, 204}, {1071, 215}, {1072, 216}, {1089, 204}};
    for (const auto& [item, buff] : ids) {
        SCOPED_TRACE(item);
        Begin();
        const Outcome outcome = situation->Use(situation->AddItem(item));
        EXPECT_EQ(situation->Player()->PassiveManager().GetPassiveStack(buff), 0);
        // Zero stacks alone could hide a grant that still played something, so the clips must be
        // missing as well.
        EXPECT_TRUE(ItemClipKinds(outcome).empty());
    }
    Begin();
    situation->Use(situation->AddItem(1070));
    // 1070 aims at all enemies, so each occupied slot is checked.
    for (int32_t slot : {0, 2, 4}) EXPECT_EQ(enemies[slot]->PassiveManager().GetPassiveStack(309), 0);

    // With a logic, 1089's numbers show: more without Block.
    struct Row {
        int32_t rank;
        float block;
        int32_t stacks;
    };
    // Half a point of Block is the telling case: it must already count as having Block, so rank 0
    // drops from 5 stacks to 3 and rank 1 from 7 to 4.
    for (const Row& row : std::vector<Row>{{0, 0, 5}, {1, 0, 7}, {0, 0.5f, 3}, {1, 0.5f, 4}}) {
        SCOPED_TRACE("1089 r" + std::to_string(row.rank) + " at Block " + std::to_string(row.block));
        Begin();
        // Swaps in a one-row buff table whose logic column is filled for 204. It comes before the
        // item is used, since the grant needs that logic to land. The maximum of 999 keeps the
        // expected 3 to 7 stacks clear of the limit.
        BattleSituation::ReplaceTable<Config::PassiveConfig>(
            "id,classTypes,categories,maxStack,hasMultipleInstance,rarity,scope,priority,logic,visual\n"
            "204,,,999,false,Common,Battle,0,buff_204_test,passive_visual_default\n",
            [](Config::TableSet& set, std::shared_ptr<const Config::PassiveConfig> table) {
                // Just the buff table is replaced; the other tables of the set stay as they were.
                set.Passive.BuffConfig = table;
            });
        SetStat(*situation->Player(), StatType::Block, row.block);
        const Outcome outcome = situation->Use(situation->AddItem(1089, row.rank));
        EXPECT_EQ(situation->Player()->PassiveManager().GetPassiveStack(204), row.stacks);
        EXPECT_EQ(ItemClipKinds(outcome), GrantClips(1, false));
    }
}

// Covers every target type aimed at enemies: nearest, furthest and all.
TEST_F(GrantItemsTest, DebuffsWithoutAnEnemyDoNothingAndTwoOfThemSaySo) {
    for (int32_t id : {1093, 1094, 1104, 1084, 1080, 1012}) {
        SCOPED_TRACE(id);
        Begin();
        // Clears the three occupied slots, so any target search among the enemies comes back
        // empty.
        for (int32_t slot : {0, 2, 4}) situation->Battle().enemyFormation.Set(slot, nullptr);
        const Outcome outcome = situation->Use(situation->AddItem(id));
        EXPECT_TRUE(ItemClipKinds(outcome).empty());
        // Looks at the events too, so a passive added without a clip would also fail the test.
        for (EventType type : outcome.EventTypes()) EXPECT_NE(type, EventType::PassiveAdded);
        const auto errors = outcome.Texts(platform::ConsoleLevel::Error);
        // 1093 and 1094 must log exactly one error. The others, 1084 among them with the same
        // target type as 1093, must log none.
        if (id == 1093 || id == 1094)
            EXPECT_EQ(errors, std::vector<std::string>{"No target found"});
        else
            EXPECT_TRUE(errors.empty());
    }
}

TEST_F(GrantItemsTest, BlockAndBuffComeInTheItemsOrder) {
    struct Row {
        int32_t item, rank;
        float block;
        int32_t buff, stacks;
        std::vector<Kind> order;
    };
    // The two items share their rank 0 Block of 6 but list the kinds in opposite order, so
    // swapping the calls in either Execute fails here.
    const std::vector<Row> rows = {
        {1103, 0, 6, 208, 2, {Kind::ChangeStat, Kind::ChangePassive}},
        {1103, 1, 7.5f, 208, 3, {Kind::ChangeStat, Kind::ChangePassive}},
        {1111, 0, 6, 203, 2, {Kind::ChangePassive, Kind::ChangeStat}},
        {1111, 1, 9, 203, 3, {Kind::ChangePassive, Kind::ChangeStat}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.item) + " r" + std::to_string(row.rank));
        Begin();
        const Outcome outcome = situation->Use(situation->AddItem(row.item, row.rank));
        EXPECT_FLOAT_EQ(situation->Player()->StatManager().GetStatValue(StatType::Block), row.block);
        EXPECT_EQ(situation->Player()->PassiveManager().GetPassiveStack(row.buff), row.stacks);
        // Block and stacks end up the same whichever comes first; the clip sequence is what shows
        // the order.
        EXPECT_EQ(StatAndPassiveClips(outcome), row.order);
    }
}

TEST_F(GrantItemsTest, TheLowerTheHealthTheMoreBuffsAfterBlockAndALogLine) {
    struct Row {
        float health;
        std::vector<int32_t> buffs;
        std::string line;
    };
    // The healths 90, 70 and 50 each add one buff to the row before, and 95 is high enough for
    // none.
    const std::vector<Row> rows = {
        {95, {}, "phan tram mau: 0.95"},
        {90, {203}, "phan tram mau: 0.9"},
        {70, {203, 208}, "phan tram mau: 0.7"},
        {50, {203, 208, 213}, "phan tram mau: 0.5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.health);
        Begin();
        // Set before the use, because the item compares the health ratio while it runs.
        SetStat(*situation->Player(), StatType::CurrentHealth, row.health);
        const Outcome outcome = situation->Use(situation->AddItem(1122));
        // The same in every row: health decides the buffs and has no part in the Block.
        EXPECT_FLOAT_EQ(situation->Player()->StatManager().GetStatValue(StatType::Block), 15);
        // One stat clip for the Block, then one passive clip for each buff: the 50 row expects
        // four clips in all.
        std::vector<Kind> expected{Kind::ChangeStat};
        for (size_t i = 0; i < row.buffs.size(); ++i) expected.push_back(Kind::ChangePassive);
        EXPECT_EQ(StatAndPassiveClips(outcome), expected);
        std::vector<int32_t> granted;
        for (const auto& seen : outcome.clips)
            if (seen.kind == Kind::ChangePassive && seen.clip->eventContext.Passive)
                granted.push_back(seen.clip->eventContext.Passive->configId);
        // The ids and their order are compared when as many clips name a passive as the row lists;
        // the loop after it checks that each buff is present in either case.
        if (granted.size() == row.buffs.size()) {
            EXPECT_EQ(granted, row.buffs);
        }
        for (int32_t buff : row.buffs)
            EXPECT_GT(situation->Player()->PassiveManager().GetPassiveStack(buff), 0);
        const auto logs = outcome.Texts(platform::ConsoleLevel::Log);
        // Searches among the log lines instead of comparing them all, so other messages may appear
        // beside this one.
        EXPECT_NE(std::find(logs.begin(), logs.end(), row.line), logs.end())
            << ::testing::PrintToString(logs);
    }
}

// The pool [1001 itself, a 1010, a shrunk item, c0..c3] with the shrink stream at a fixed state.
class ShrinkTest : public GrantItemsTest {
protected:
    // Builds the pool around the item to be used and returns just the eligible items, so the tests
    // can name their picks by index.
    std::vector<std::shared_ptr<ItemEntity>> Fill(int32_t rank, int32_t candidates) {
        self = situation->AddItem(1001, rank);
        // Has to be refused as neutral: it is neither the used item nor shrunk, yet no case
        // expects it among the picks.
        situation->AddItem(1010);
        auto shrunk = situation->AddItem(1020);
        // Given 507 in advance so that it must be passed over. Shrunk reads the events of the use,
        // which do not include this grant.
        situation->Grant(shrunk, PassiveType::ItemEffect, 507, 1, "test");
        std::vector<std::shared_ptr<ItemEntity>> c;
        // Alternates between items 1020 and 1021: four candidates are 1020, 1021, 1020, 1021.
        for (int32_t i = 0; i < candidates; ++i) c.push_back(situation->AddItem(1020 + i % 2));
        // Set after all items are added, so that draws made while filling the pool could not shift
        // the picks.
        stream().value = platform::RandomStream(2463534242u);
        return c;
    }
    RandomState::Stream& stream() {
        // Returned by reference, so the state written in Fill is the one the item draws from.
        return situation->Data().randomState.Get(RandomType::ChangeItemsInPoolScale);
    }
    // The items given 507 by this use, in grant order.
    static std::vector<EntityId> Shrunk(const Outcome& outcome) {
        std::vector<EntityId> ids;
        // Events without a target are skipped, since there would be no guid to record.
        for (const auto& event : outcome.events)
            if (event.EventType == EventType::PassiveAdded && event.Target) ids.push_back(event.Target->guid);
        return ids;
    }
    // Set by Fill, so each case must call Fill before using it; after Begin the old item belongs
    // to the previous situation.
    std::shared_ptr<ItemEntity> self;
};

TEST_F(ShrinkTest, PicksFromTheEligibleItemsWithTheShrinkStream) {
    auto c = Fill(0, 4);
    const Outcome outcome = situation->Use(self);
    // Rank 0 takes three of the four. The order c2, c1, c3 is that of the draws, not of the hand,
    // so a change in how the stream is consumed shows up here.
    EXPECT_EQ(Shrunk(outcome), (std::vector<EntityId>{c[2]->guid, c[1]->guid, c[3]->guid}));
    // Pins the state after the use, which catches an extra or a missing draw even when the picks
    // agree.
    EXPECT_EQ(stream().value.state, 2008045182u);

    Begin();
    c = Fill(1, 4);
    // Rank 1 takes all four. The stream starts from the same state, so the first three match the
    // rank 0 picks and c0 comes last.
    EXPECT_EQ(Shrunk(situation->Use(self)),
              (std::vector<EntityId>{c[2]->guid, c[1]->guid, c[3]->guid, c[0]->guid}));

    // One candidate: one step, and it is picked.
    Begin();
    c = Fill(0, 1);
    EXPECT_EQ(Shrunk(situation->Use(self)), std::vector<EntityId>{c[0]->guid});
    // The rank would allow three picks, but one candidate costs a single step of the stream.
    EXPECT_EQ(stream().value.state, platform::RandomStream::Step(2463534242u));

    Begin();
    c = Fill(0, 0);
    // Read after Fill, which resets the stream, and compared after the use: with nothing to pick,
    // the item returns before drawing.
    const auto before = stream().value.state;
    EXPECT_TRUE(Shrunk(situation->Use(self)).empty());
    EXPECT_EQ(stream().value.state, before);
}

}  // namespace
}  // namespace Game::ClawMachine::Testing
