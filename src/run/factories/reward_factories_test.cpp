/*
 * Checks how the item, perk and curse factories build their pools, draw from the run's random
 * streams and behave when nothing suitable is left. Tests start from the fixture's small tables
 * and a Strength hero, and change the hero or a table where they need other conditions. Draws are
 * counted by saving a stream's state before a call and comparing the later state with the saved
 * one stepped forward by Ahead. The last test shows why the counts matter: a resumed run must
 * repeat the same offers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json_convert_data.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "run/entities/passive_manager.h"
#include "run/factories/curse_reward_factory.h"
#include "run/factories/item_reward_factory.h"
#include "run/factories/perk_reward_factory.h"
#include "run/factories/testing/factory_fixture.h"

namespace Game::Factories {
namespace {

using Testing::Ahead;
using Reward = ItemRewardFactory::Reward;

std::vector<int32_t> MainIds(const std::vector<const Config::ItemRecord*>& records) {
    std::vector<int32_t> ids;
    for (const auto* r : records) ids.push_back(r->id.MainId());
    return ids;
}

using RewardFactoryTest = Testing::FactoryFixture;

// Item 1007 has no category yet is in a Strength hero's pool, while a hero with no category gets
// an empty pool. Item 1006 has two categories and appears only when the hero has both, unlike
// perks, where one shared category is enough.
TEST_F(RewardFactoryTest, TheItemPoolFollowsTheSixRules) {
    struct Row {
        int32_t classId;
        Categories categories;
        std::vector<int32_t> pool;
    };
    const std::vector<Row> rows = {
        // 1003 is neutral (All), 1005 a rogue's, 1006 needs Archer too, 1008 has no logic; 1007
        // has no usage logic but one of its passives has one.
        {1, Categories::Strength, {1001, 1002, 1004, 1007}},
        {2, Categories::Strength, {1001, 1002, 1005, 1007}},
        {4, Categories::Strength, {1001, 1002, 1004, 1005, 1007}},  // any other class: every class's
        {1, Categories::Strength | Categories::Archer, {1001, 1002, 1004, 1006, 1007}},
        {1, Categories::None, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.classId);
        data.player->configId = Id(row.classId);
        data.player->itemCategories = row.categories;
        EXPECT_EQ(MainIds(ItemRewardFactory(data).Pool()), row.pool);
    }
}

// Level 1 draws Rare only, and this hero's pool has two Rare items, 1001 and 1002. Three are asked
// for, so the first two differ and the third must repeat one of them, although the Common items
// 1004 and 1007 are still free.
TEST_F(RewardFactoryTest, ItemPicksRepeatRatherThanLowerTheRarity) {
    const uint32_t rarity = State(RandomType::ItemRarity);
    const uint32_t id = State(RandomType::ItemId);
    ItemRewardFactory factory(data);
    const auto rewards = factory.GetRewardsByLevel(1, 3);
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_NE(rewards[0].first, rewards[1].first);
    EXPECT_TRUE(rewards[2].first == rewards[0].first || rewards[2].first == rewards[1].first);
    for (const auto& r : rewards) EXPECT_EQ(r.second, 1);
    // Each pick moves the rarity stream two steps, so three picks make six.
    EXPECT_EQ(State(RandomType::ItemRarity), Ahead(rarity, 6));
    // Two candidates, then one (no draw), then the two chosen.
    EXPECT_EQ(State(RandomType::ItemId), Ahead(id, 4));
}

TEST_F(RewardFactoryTest, AnExceptedItemComesOnlyWhenNothingElseOfItsRarityIsLeft) {
    ItemRewardFactory factory(data);
    platform::ConsoleCapture capture;
    const auto rewards = factory.GetRewardsByLevel(1, 2, {{Id(1001), 1}, {Id(5555), 1}});
    // 1002 is the one Rare item not excepted, so it comes first; the second pick has nothing else
    // left and falls back to 1001.
    EXPECT_EQ(rewards, (std::vector<Reward>{{Id(1002), 1}, {Id(1001), 1}}));
    // The id without a record is the indexer's line and otherwise ignored.
    ASSERT_EQ(capture.Count(platform::ConsoleLevel::Error), 1u);
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Error)[0].rfind("Key 5555 not found in ", 0), 0u);
}

TEST_F(RewardFactoryTest, AFailedItemPickIsLoggedAndAddsNothing) {
    // No categories: an empty pool, and the one excepted item is not of the drawn rarity.
    set->ItemConfig = Testing::TableOf<Config::ItemConfig>(std::vector{
        Testing::Item(1001, ClassType::General, Categories::Strength, Rarity::Common, "item_1001")});
    Config::Loader::Install(set);
    data.player->itemCategories = Categories::None;
    const uint32_t rarity = State(RandomType::ItemRarity);
    ItemRewardFactory factory(data);
    platform::ConsoleCapture capture;
    EXPECT_TRUE(factory.GetRewardsByLevel(1, 3, {{Id(1001), 1}}).empty());
    const auto errors = capture.Texts(platform::ConsoleLevel::Error);
    // Three failed picks at five lines each; the first pick's lines are checked below.
    ASSERT_EQ(errors.size(), 15u);
    EXPECT_EQ(errors[0], "Rare");
    EXPECT_EQ(errors[1], "Pool: ");
    EXPECT_EQ(errors[2], "Results: ");
    EXPECT_EQ(errors[3], "Excepts: (1001, 1)");
    EXPECT_EQ(errors[4], "No item of rarity Rare to offer");
    // A failed pick still uses its rarity draw, two steps for each of the three.
    EXPECT_EQ(State(RandomType::ItemRarity), Ahead(rarity, 6));
}

TEST_F(RewardFactoryTest, AMissingRewardLevelFailsBeforeAnyDraw) {
    const uint32_t rarity = State(RandomType::ItemRarity);
    ItemRewardFactory items(data);
    platform::ConsoleCapture capture;
    // The weight tables have a record for level 1 only, so level 9 misses in both factories, and
    // each miss logs one line.
    EXPECT_THROW(items.GetRewardsByLevel(9, 2), platform::Exception);
    EXPECT_THROW(PerkRewardFactory(data).GetRewardsByLevel(9, 2), platform::Exception);
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 2u);
    EXPECT_EQ(State(RandomType::ItemRarity), rarity);
    EXPECT_THROW(items.GetRewards(1), platform::Exception);  // before SetRarityWeightId
}

TEST_F(RewardFactoryTest, ItemsByConditionAndWithoutTheRunsStreams) {
    ItemRewardFactory factory(data);
    const uint32_t id = State(RandomType::ItemId);
    const auto rare = [](const Config::ItemRecord& r) { return r.rarity == Rarity::Rare; };
    // Five are asked for but two match, so the count is a ceiling. 1003 and 1006 are Rare too but
    // outside the pool, so they must not appear. The order is random, hence the sort.
    auto ids = factory.GetRewardByCondition(5, rare);
    std::sort(ids.begin(), ids.end(), [](const Id& a, const Id& b) { return a.MainId() < b.MainId(); });
    EXPECT_EQ(ids, (std::vector<Id>{Id(1001), Id(1002)}));
    EXPECT_EQ(State(RandomType::ItemId), Ahead(id, 2));
    EXPECT_TRUE(factory.GetRewardByCondition(1, [](const Config::ItemRecord&) { return false; }).empty());

    // Lowered down to Common when the rarity has no item; none below Common.
    const auto pool = factory.Pool();
    EXPECT_EQ(ItemRewardFactory::GetRandomItemByRarity(pool, Rarity::Mythic)->rarity, Rarity::Rare);
    EXPECT_EQ(ItemRewardFactory::GetRandomItemByRarity({}, Rarity::Rare), nullptr);
    factory.SetRarityWeightId(1);
    const auto drawn = factory.GetRewards(2);
    ASSERT_EQ(drawn.size(), 2u);
    for (const Id& d : drawn) EXPECT_TRUE(d == Id(1001) || d == Id(1002));
}

// The Epic draw finds no Epic perk and is lowered to Common, where 1001 is taken. The next two
// slots find nothing and get the filler.
TEST_F(RewardFactoryTest, PerksLowerTheRarityThenFillAndNeverRepeat) {
    const uint32_t rarity = State(RandomType::PerkRarity);
    const uint32_t key = State(RandomType::PerkKey);
    // Only perk 1001 is eligible (1003 has no logic, 1004 is not the hero's); levels draw Epic.
    EXPECT_EQ(PerkRewardFactory(data).GetRewardsByLevel(1, 3), (std::vector<int32_t>{1001, 1000, 1000}));
    // A filler slot still draws its rarity, so three slots move PerkRarity six steps, but PerkKey
    // moves only for the one real pick.
    EXPECT_EQ(State(RandomType::PerkRarity), Ahead(rarity, 6));
    EXPECT_EQ(State(RandomType::PerkKey), Ahead(key, 1));
    // Excepted perks stay in the pool, so it isn't empty and both slots are filled, unlike the
    // single filler of an empty pool.
    EXPECT_EQ(PerkRewardFactory(data).GetRewardsByLevel(1, 2, {1001}), (std::vector<int32_t>{1000, 1000}));

    // No eligible perk at all: the filler alone, whatever was asked, and no draw.
    data.player->perkCategories = Categories::Hoplite;
    EXPECT_EQ(PerkRewardFactory(data).GetRewardsByLevel(1, 3), std::vector<int32_t>{1000});
    // Six steps come from the first request and four from the second; the last one added none.
    EXPECT_EQ(State(RandomType::PerkRarity), Ahead(rarity, 10));
}

TEST_F(RewardFactoryTest, APerkAtItsMaximumStackIsNoLongerOffered) {
    PerkRewardFactory factory(data);  // built before the perk is held
    ASSERT_TRUE(data.player->PassiveManager().TryAddPassive({PassiveType::Perk, 1001, 1, "reward"},
                                                            data.player->guid));
    // Perk 1001 has a maximum stack of 1, so one held stack removes it. The constructor's pool
    // still contained it, so this passes only because the request rebuilds the pool.
    EXPECT_EQ(factory.GetRewardsByLevel(1, 1), std::vector<int32_t>{1000});
}

// Perk 1001 keeps the pool from being empty. With an empty pool the request would return 1000
// without looking the filler up, and nothing would be thrown.
TEST_F(RewardFactoryTest, AMissingFillerPerkFailsBeforeAnyDraw) {
    set->Passive.PerkConfig = Testing::TableOf<Config::PassiveConfig>(
        std::vector{Testing::Passive(1001, Categories::Strength, Rarity::Common, "perk_1002")});
    Config::Loader::Install(set);
    const uint32_t rarity = State(RandomType::PerkRarity);
    platform::ConsoleCapture capture;
    EXPECT_THROW(PerkRewardFactory(data).GetRewardsByLevel(1, 1), platform::Exception);
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 1u);
    EXPECT_EQ(State(RandomType::PerkRarity), rarity);
}

TEST_F(RewardFactoryTest, CursesFillUpWithTheFillerAndIgnoreTheLevel) {
    const uint32_t key = State(RandomType::CurseKey);
    EXPECT_EQ(CurseRewardFactory(data).GetRewardsByLevel(1, 3), (std::vector<int32_t>{2001, 2000, 2000}));
    EXPECT_EQ(State(RandomType::CurseKey), Ahead(key, 1));
    EXPECT_EQ(CurseRewardFactory(data).GetRewardsByLevel(5, 1), std::vector<int32_t>{2001});  // one, no draw
    EXPECT_EQ(State(RandomType::CurseKey), Ahead(key, 1));
    // Excepting the one usable curse leaves a single filler for three slots, where the perk
    // factory would give three.
    EXPECT_EQ(CurseRewardFactory(data).GetRewardsByLevel(1, 3, {2001}), std::vector<int32_t>{2000});
}

TEST_F(RewardFactoryTest, AResumedRunOffersWhatTheUninterruptedRunOffers) {
    // Three more perks and a curse so the draws matter.
    set->Passive.PerkConfig = Testing::TableOf<Config::PassiveConfig>(std::vector{
        Testing::Passive(1000, Categories::All, Rarity::Common, "perk_1000"),
        Testing::Passive(1001, Categories::Strength, Rarity::Common, "perk_1002"),
        Testing::Passive(1002, Categories::Strength, Rarity::Epic, "perk_1003"),
        Testing::Passive(1005, Categories::Strength, Rarity::Epic, "perk_1000"),
    });
    set->Passive.CurseConfig = Testing::TableOf<Config::PassiveConfig>(std::vector{
        Testing::Passive(2001, Categories::None, Rarity::Common, "curse_2001"),
        Testing::Passive(2002, Categories::None, Rarity::Common, "curse_2002"),
    });
    Config::Loader::Install(set);
    const auto offers = [](BaseGameplayModeData& run) {
        std::vector<std::string> out;
        for (const auto& [id, n] : ItemRewardFactory(run).GetRewardsByLevel(1, 2))
            out.push_back(id.ToString());
        for (int32_t p : PerkRewardFactory(run).GetRewardsByLevel(1, 2)) out.push_back(std::to_string(p));
        for (int32_t c : CurseRewardFactory(run).GetRewardsByLevel(1, 1)) out.push_back(std::to_string(c));
        return out;
    };
    // Moves the streams on first, so the saved state isn't simply the starting one.
    offers(data);  // the offers before the save
    Quendar::Core::JsonConvertData converter;
    const std::string saved = converter.Serialize(data.randomState);
    const auto uninterrupted = offers(data);

    BaseGameplayModeData resumed;
    resumed.player = data.player;
    auto state = converter.Deserialize<RandomState>(saved);
    ASSERT_FALSE(state.IsErr()) << state.Message.value_or("");
    resumed.randomState = std::move(state.Value);
    // The new run shares just the player and the restored streams, and each offer builds fresh
    // factories, so matching results show that the saved streams carry what the draws need.
    EXPECT_EQ(offers(resumed), uninterrupted);
}

}  // namespace
}  // namespace Game::Factories
