/*
 * Checks the attack items with a second effect by using them in a battle and comparing the hits,
 * the passives granted and the order of the animation clips. Table tests hold one ItemRow per case
 * and pass it to Run; a setup lambda in a row shapes the battle before the use. Cases such as an
 * empty enemy formation, log text or the contents of a clip have tests of their own that drive the
 * fixture's situation directly, calling Begin where an earlier use must not count.
 */
#include <gtest/gtest.h>

#include "claw_machine/items/testing/item_rows.h"

namespace Game::ClawMachine::Testing {
namespace {

// Short names keep the rows readable. Damage types combine with |, as the row for 1042 with a
// Pierce item shows.
constexpr DamageType CC = DamageType::CanBeCritical;
constexpr DamageType Pierce = DamageType::Pierce;
constexpr PassiveType Buff = PassiveType::Buff;
constexpr PassiveType Debuff = PassiveType::Debuff;

using SideEffectItemsTest = ItemFamilyTest;

void SetStat(Entity& entity, StatType stat, float value) {
    entity.StatManager().SetStat({stat, value, EventContext()});
}

// Enemies at `health` in the standard slots.
auto EnemiesAt(float health) {
    // Max health stays at 1000, so 500 makes the enemies wounded and 5 lets a strength of 12 kill
    // them.
    return [health](BattleSituation& s, const std::shared_ptr<ItemEntity>&) {
        for (int32_t slot : {0, 2, 4})
            SetStat(*s.Battle().enemyFormation.entities[static_cast<size_t>(slot)], StatType::CurrentHealth,
                    health);
    };
}

// Runs before the item is used, which is how the rows for 1055 and 1118 get a starting count.
auto PlayerStacks(PassiveType type, int32_t id, int32_t stacks) {
    return [type, id, stacks](BattleSituation& s, const std::shared_ptr<ItemEntity>&) {
        s.Grant(s.Player(), type, id, stacks, "test");
    };
}

TEST_F(SideEffectItemsTest, AttackThenBuff) {
    // A row reads: name, item id, rank, setup, expected hits by slot, expected passives, expected
    // clip order. Enemies stand in slots 0, 2 and 4, of which 0 and 2 form the front line. In the
    // 1051 kill row a strength of 12 beats 5 health on all three, yet the buff is still 3 * 3 = 9,
    // since the targets were counted before the hit.
    const std::vector<ItemRow> rows = {
        {"1027 r0",
         1027,
         0,
         {},
         {{0, CC, 5}, {2, CC, 5}},
         {{kPlayer, Buff, 201, 1}},
         Then(HitClips(2), GrantClips(1, false))},
        {"1027 r1",
         1027,
         1,
         {},
         {{0, CC, 7.5f}, {2, CC, 7.5f}},
         {{kPlayer, Buff, 201, 2}},
         Then(HitClips(2), GrantClips(1, false))},
        {"1108 r0",
         1108,
         0,
         {},
         {{0, CC, 10}},
         {{kPlayer, Buff, 208, 1}},
         Then(HitClips(1), GrantClips(1, false))},
        {"1108 r1",
         1108,
         1,
         {},
         {{0, CC, 15}},
         {{kPlayer, Buff, 208, 2}},
         Then(HitClips(1), GrantClips(1, false))},
        {"1051 r0, three enemies",
         1051,
         0,
         {},
         {{0, CC, 8}, {2, CC, 8}, {4, CC, 8}},
         {{kPlayer, Buff, 202, 6}},
         Then(HitClips(3), GrantClips(1, false))},
        {"1051 r1, the hit kills all three",
         1051,
         1,
         EnemiesAt(5),
         {{0, CC, 12}, {2, CC, 12}, {4, CC, 12}},
         {{kPlayer, Buff, 202, 9}},
         Then(HitClips(3), GrantClips(1, false))},
        // 1053 gives more to an unwounded target.
        {"1053 r0 unwounded",
         1053,
         0,
         {},
         {{0, CC, 8}},
         {{kPlayer, Buff, 202, 2}},
         Then(HitClips(1), GrantClips(1, false))},
        {"1053 r0 wounded",
         1053,
         0,
         EnemiesAt(500),
         {{0, CC, 8}},
         {{kPlayer, Buff, 202, 1}},
         Then(HitClips(1), GrantClips(1, false))},
        {"1053 r1 unwounded",
         1053,
         1,
         {},
         {{0, CC, 12}},
         {{kPlayer, Buff, 202, 4}},
         Then(HitClips(1), GrantClips(1, false))},
        {"1053 r1 wounded",
         1053,
         1,
         EnemiesAt(500),
         {{0, CC, 12}},
         {{kPlayer, Buff, 202, 2}},
         Then(HitClips(1), GrantClips(1, false))},
        // 1055 reads the life steal it had before the attack.
        {"1055 r0, no life steal",
         1055,
         0,
         {},
         {{0, CC, 5}, {2, CC, 5}},
         {{kPlayer, Buff, 202, 6}},
         Then(HitClips(2), GrantClips(1, false))},
        {"1055 r0, 2 life steal",
         1055,
         0,
         PlayerStacks(Buff, 202, 2),
         {{0, CC, 15}, {2, CC, 15}},
         {{kPlayer, Buff, 202, 5}},
         Then(HitClips(2), GrantClips(1, false))},
        {"1055 r1, no life steal",
         1055,
         1,
         {},
         {{0, CC, 7.5f}, {2, CC, 7.5f}},
         {{kPlayer, Buff, 202, 8}},
         Then(HitClips(2), GrantClips(1, false))},
        {"1055 r1, 1 life steal",
         1055,
         1,
         PlayerStacks(Buff, 202, 1),
         {{0, CC, 15}, {2, CC, 15}},
         {{kPlayer, Buff, 202, 5}},
         Then(HitClips(2), GrantClips(1, false))},
    };
    for (const auto& row : rows) Run(row);
}

TEST_F(SideEffectItemsTest, Item1053LogsTheTargetBeforeTheHitAndEndsWithoutOne) {
    const Outcome hit = situation->Use(situation->AddItem(1053));
    // Both values are 1000, which shows that they were read before the hit took health.
    EXPECT_EQ(hit.Texts(platform::ConsoleLevel::Log),
              (std::vector<std::string>{"Enemy max hp: 1000", "Enemy hp: 1000"}));

    // The first use left stacks of 202 on the player, so the zero check below needs a new start.
    Begin();
    for (int32_t slot : {0, 2, 4}) situation->Battle().enemyFormation.Set(slot, nullptr);
    const Outcome none = situation->Use(situation->AddItem(1053));
    EXPECT_EQ(none.Texts(platform::ConsoleLevel::Error), std::vector<std::string>{"No target found"});
    EXPECT_TRUE(ItemClipKinds(none).empty());
    EXPECT_EQ(situation->Player()->PassiveManager().GetPassiveStack(202), 0);

    // No one to buff (the user is down): it says so and neither hits nor grants.
    Begin();
    // With current health 0 the user is no longer found as a Self target, while the enemies are
    // still there, so the second check is the one reached.
    SetStat(*situation->Player(), StatType::CurrentHealth, 0);
    const Outcome unbuffed = situation->Use(situation->AddItem(1053));
    EXPECT_EQ(unbuffed.Texts(platform::ConsoleLevel::Error),
              std::vector<std::string>{"No buff target found"});
    EXPECT_TRUE(ItemClipKinds(unbuffed).empty());
    // Full health proves that the missing buff target stopped the attack too, not just the grant.
    EXPECT_FLOAT_EQ(
        situation->Battle().enemyFormation.entities[0]->StatManager().GetStatValue(StatType::CurrentHealth),
        1000);
    EXPECT_EQ(situation->Player()->PassiveManager().GetPassiveStack(202), 0);
}

TEST_F(SideEffectItemsTest, BuffsStillComeWithoutAnEnemy) {
    struct Case {
        int32_t item;
        int32_t passiveId;
        int32_t stacks;
    };
    // 1051 grants for the enemies it hit: none; 1055 grants to the user whatever happened.
    for (const Case& c : {Case{1027, 201, 1}, Case{1108, 208, 1}, Case{1051, 202, 0}, Case{1055, 202, 6}}) {
        SCOPED_TRACE(c.item);
        Begin();
        for (int32_t slot : {0, 2, 4}) situation->Battle().enemyFormation.Set(slot, nullptr);
        const Outcome outcome = situation->Use(situation->AddItem(c.item));
        // The buff count is checked apart from the hits: 1051 gives 0 * 2 = 0, while 1055 gives
        // the full 6 of a user without earlier stacks.
        EXPECT_TRUE(HitsOf(outcome).empty());
        EXPECT_EQ(situation->Player()->PassiveManager().GetPassiveStack(c.passiveId), c.stacks);
    }
}

TEST_F(SideEffectItemsTest, AttackWithDebuff) {
    // A fourth enemy beside slots 0, 2 and 4 makes the stack division of 1037 leave a remainder.
    auto fourEnemies = [](BattleSituation& s, const std::shared_ptr<ItemEntity>&) {
        s.AddEnemy(1, {.currentHealth = 1000, .maxHealth = 1000});
    };
    auto enemyStacks = [](int32_t id, int32_t stacks) {
        return [id, stacks](BattleSituation& s, const std::shared_ptr<ItemEntity>&) {
            s.Grant(s.Battle().enemyFormation.entities[0], Debuff, id, stacks, "test");
        };
    };
    // Clip order for a debuff laid while the attack is built. The two counts are separate because
    // 1068 hits three times for one grant.
    const auto before = [](int32_t targets, int32_t hits) {
        return Then(GrantClips(targets, true), HitClips(hits));
    };
    const auto after = [](int32_t targets, int32_t hits) {
        return Then(HitClips(hits), GrantClips(targets, true));
    };
    // The 1037 strength divides exactly, 25 / 4 = 6.25, but its stacks are whole numbers, so going
    // from three to four enemies lowers them from 2 to 1. For 1048, 3 stacks of 307 times 2 at
    // rank 1 make 6 of 301. Where the stacks come to 0, the row expects no passive and no grant
    // clip, only the hit.
    const std::vector<ItemRow> rows = {
        // 1037 shares its strength and stacks among the enemies.
        {"1037 r0, three enemies",
         1037,
         0,
         {},
         {{0, CC, 25.f / 3}, {2, CC, 25.f / 3}, {4, CC, 25.f / 3}},
         {{0, Debuff, 306, 2}, {2, Debuff, 306, 2}, {4, Debuff, 306, 2}},
         before(3, 3)},
        {"1037 r0, four enemies",
         1037,
         0,
         fourEnemies,
         {{0, CC, 6.25f}, {1, CC, 6.25f}, {2, CC, 6.25f}, {4, CC, 6.25f}},
         {{0, Debuff, 306, 1}, {1, Debuff, 306, 1}, {2, Debuff, 306, 1}, {4, Debuff, 306, 1}},
         before(4, 4)},
        {"1037 r1, three enemies",
         1037,
         1,
         {},
         {{0, CC, 10}, {2, CC, 10}, {4, CC, 10}},
         {{0, Debuff, 306, 4}, {2, Debuff, 306, 4}, {4, Debuff, 306, 4}},
         before(3, 3)},
        {"1047 r0", 1047, 0, {}, {{0, CC, 5}}, {{0, Debuff, 307, 1}}, before(1, 1)},
        {"1047 r1", 1047, 1, {}, {{0, CC, 7}}, {{0, Debuff, 307, 2}}, before(1, 1)},
        // 1048 turns the target's 307 stacks into poison before the hit.
        {"1048 r0, 3 stacks of 307",
         1048,
         0,
         enemyStacks(307, 3),
         {{0, CC, 4}},
         {{0, Debuff, 301, 3}},
         before(1, 1)},
        {"1048 r1, 3 stacks of 307",
         1048,
         1,
         enemyStacks(307, 3),
         {{0, CC, 6}},
         {{0, Debuff, 301, 6}},
         before(1, 1)},
        {"1048 r0, no 307", 1048, 0, {}, {{0, CC, 4}}, {}, HitClips(1)},
        {"1068 r0", 1068, 0, {}, std::vector<Hit>(3, {0, CC, 4}), {{0, Debuff, 307, 3}}, before(1, 3)},
        {"1068 r1", 1068, 1, {}, std::vector<Hit>(3, {0, CC, 6}), {{0, Debuff, 307, 5}}, before(1, 3)},
        {"1083 r0", 1083, 0, {}, {{4, CC, 6}}, {{4, Debuff, 305, 2}}, before(1, 1)},
        {"1083 r1", 1083, 1, {}, {{4, CC, 9}}, {{4, Debuff, 305, 3}}, before(1, 1)},
        {"1091 r0", 1091, 0, {}, {{0, CC, 8}}, {{0, Debuff, 301, 2}}, after(1, 1)},
        {"1091 r1, the hit kills", 1091, 1, EnemiesAt(5), {{0, CC, 12}}, {{0, Debuff, 301, 3}}, after(1, 1)},
        {"1092 r0", 1092, 0, {}, {{4, CC, 8}}, {{4, Debuff, 301, 2}}, after(1, 1)},
        {"1092 r1", 1092, 1, {}, {{4, CC, 12}}, {{4, Debuff, 301, 3}}, after(1, 1)},
        // 1118 counts the user's strength as it stands after the hit.
        {"1118 r0, 3 strength",
         1118,
         0,
         PlayerStacks(Buff, 201, 3),
         {{0, CC, 25}},
         {{0, Debuff, 306, 3}},
         after(1, 1)},
        {"1118 r1, 3 strength",
         1118,
         1,
         PlayerStacks(Buff, 201, 3),
         {{0, CC, 30}},
         {{0, Debuff, 306, 6}},
         after(1, 1)},
        {"1118 r0, no strength", 1118, 0, {}, {{0, CC, 25}}, {}, HitClips(1)},
    };
    for (const auto& row : rows) Run(row);
}

TEST_F(SideEffectItemsTest, DebuffLaidBeforeTheHitTravelsWithItsRecord) {
    // Without stacks of 307 on its target, 1048 would grant nothing and there would be no clip to
    // look at.
    situation->Grant(situation->Battle().enemyFormation.entities[0], Debuff, 307, 3, "test");
    const Outcome outcome = situation->Use(situation->AddItem(1048, 1));
    const AnimationClipPtr* added = nullptr;
    // Keeps the first passive change. The loop variable must be a reference, because the pointer
    // is used after the loop and points into outcome.clips.
    for (const auto& seen : outcome.clips)
        if (seen.kind == Kind::ChangePassive && !added) added = &seen.clip;
    // Stops the test when no clip was found, since the next lines dereference the pointer.
    ASSERT_TRUE(added);
    ASSERT_TRUE((*added)->eventContext.Damage);
    // 6 is the strength of 1048 at rank 1, so the grant's context already held the finished damage
    // record.
    EXPECT_NEAR((*added)->eventContext.Damage->Strength, 6, 1e-5);
}

TEST_F(SideEffectItemsTest, SelfHarmAndBlock) {
    // The used item counts as one of the grabbed and items 1020 fill up the rest, so a count of 1
    // adds none.
    auto grabbed = [](int32_t count) {
        return [count](BattleSituation& s, const std::shared_ptr<ItemEntity>& item) {
            ItemList items{item};
            while (static_cast<int32_t>(items.size()) < count) items.push_back(s.AddItem(1020));
            s.SetGrabbed(items);
        };
    };
    // Sets current health along with the maximum, so the player is at full health for the new
    // limit.
    auto playerMax = [](float max) {
        return [max](BattleSituation& s, const std::shared_ptr<ItemEntity>&) {
            SetStat(*s.Player(), StatType::MaxHealth, max);
            SetStat(*s.Player(), StatType::CurrentHealth, max);
        };
    };
    auto block = [](float value) {
        return [value](BattleSituation& s, const std::shared_ptr<ItemEntity>&) {
            SetStat(*s.Player(), StatType::Block, value);
        };
    };
    const std::vector<Kind> selfHit = HitClips(1);
    // The self-hit goes by max health: 4 percent of 50 is 2 for 1011, and 5 percent of 100 times
    // three grabbed items is 15 for 1042. Rank raises only the attack, as 1052 shows with 14 and
    // 21 against the same 5. For 1116 the strength is Block times a rank factor, 10 * 3 = 30 and
    // 10 * 4.5 = 45.
    const std::vector<ItemRow> rows = {
        {"1011", 1011, 0, {}, {{kPlayer, Pierce, 4}}, {}, selfHit},
        {"1011, max health 50", 1011, 0, playerMax(50), {{kPlayer, Pierce, 2}}, {}, selfHit},
        // A self-hit without attacker takes no item damage type.
        {"1011, the item's own type stays out",
         1011,
         0,
         [](BattleSituation&, const auto& item) { item->temporaryData->damageType = CC; },
         {{kPlayer, Pierce, 4}},
         {},
         selfHit},
        {"1042 r0, three grabbed", 1042, 0, grabbed(3), {{0, CC, 18}, {kPlayer, CC, 15}}, {}, HitClips(2)},
        {"1042 r1, one grabbed", 1042, 1, grabbed(1), {{0, CC, 27}, {kPlayer, CC, 5}}, {}, HitClips(2)},
        {"1042 r0, a Pierce item",
         1042,
         0,
         [](BattleSituation& s, const auto& item) {
             // The item's own type joins both hits of 1042, unlike the self-hit of 1011 above.
             item->temporaryData->damageType = Pierce;
             s.SetGrabbed({item});
         },
         {{0, Pierce | CC, 18}, {kPlayer, Pierce | CC, 5}},
         {},
         HitClips(2)},
        {"1052 r0", 1052, 0, {}, {{0, CC, 14}, {kPlayer, Pierce, 5}}, {}, Then(HitClips(1), selfHit)},
        {"1052 r1", 1052, 1, {}, {{0, CC, 21}, {kPlayer, Pierce, 5}}, {}, Then(HitClips(1), selfHit)},
        {"1116 r0, 10 Block", 1116, 0, block(10), {{0, CC, 30}}, {}, HitClips(1)},
        {"1116 r1, 10 Block", 1116, 1, block(10), {{0, CC, 45}}, {}, HitClips(1)},
    };
    for (const auto& row : rows) Run(row);
}

TEST_F(SideEffectItemsTest, SelfHarmAndBlockChangeRunWithoutAnEnemy) {
    struct Case {
        int32_t item;
        std::vector<Hit> hits;
    };
    for (const Case& c :
         {Case{1042, {{kPlayer, CC, 5}}}, Case{1052, {{kPlayer, Pierce, 5}}}, Case{1116, {}}}) {
        SCOPED_TRACE(c.item);
        Begin();
        for (int32_t slot : {0, 2, 4}) situation->Battle().enemyFormation.Set(slot, nullptr);
        SetStat(*situation->Player(), StatType::Block, 10);
        auto item = situation->AddItem(c.item);
        // One grabbed item keeps the harm from 1042 at 1 * 5.
        situation->SetGrabbed({item});
        const auto hits = HitsOf(situation->Use(item));
        // Must stop on a size mismatch, because the loop indexes both lists up to hits.size().
        ASSERT_EQ(hits.size(), c.hits.size());
        for (size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].slot, c.hits[i].slot);
            EXPECT_EQ(hits[i].type, c.hits[i].type);
            EXPECT_NEAR(hits[i].strength, c.hits[i].strength, 1e-5);
        }
        // Half of the 10 Block goes even though nobody was hit.
        if (c.item == 1116) {
            EXPECT_FLOAT_EQ(situation->Player()->StatManager().GetStatValue(StatType::Block), 5);
        }
    }
}

TEST_F(SideEffectItemsTest, Item1116KeepsHalfTheBlockAfterItsHit) {
    SetStat(*situation->Player(), StatType::Block, 10);
    const Outcome outcome = situation->Use(situation->AddItem(1116, 1));
    EXPECT_FLOAT_EQ(situation->Player()->StatManager().GetStatValue(StatType::Block), 5);
    // The stat change comes after the hit, animated.
    const auto kinds = outcome.Kinds();
    // The search for the stat change starts at the attack, so a change that came only before it
    // would fail the test.
    const auto attack = std::find(kinds.begin(), kinds.end(), Kind::Attack);
    ASSERT_NE(attack, kinds.end());
    EXPECT_NE(std::find(attack, kinds.end(), Kind::ChangeStat), kinds.end());
}

}  // namespace
}  // namespace Game::ClawMachine::Testing
