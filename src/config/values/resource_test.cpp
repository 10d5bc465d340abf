/*
 * Tests that a resource's kind is its type and id without the amount, that arithmetic keeps the
 * left operand's kind, that the factories produce the expected ids, and that JSON restores the
 * three fields. Since == ignores amounts, the tests check amounts separately wherever they matter.
 */
#include "config/values/resource.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "config/cells/testing/cell_test_support.h"
#include "platform/json/json.h"

namespace Game {
namespace {

using RetentionLayer::CurrencyType;
using RT = ResourceType;

// Uses two gold resources that differ only in amount, then pairs that differ in type or id.
TEST(Resource, KindDecidesEqualityHashAndOrder) {
    const Resource gold5 = Resource::Currency(CurrencyType::Gold, 5);
    const Resource gold500 = Resource::Currency(CurrencyType::Gold, 500);
    EXPECT_EQ(gold5, gold500);
    EXPECT_EQ(std::hash<Resource>{}(gold5), std::hash<Resource>{}(gold500));
    // Neither resource is less than the other, so an ordered container would also treat 5 and 500
    // gold as one key.
    EXPECT_FALSE(gold5 < gold500);
    EXPECT_EQ(gold5.CompareTo(gold500), 0);
    // The type decides first: 1000 diamonds still sort before 1 energy, because Currency has the
    // lower type number.
    EXPECT_LT(Resource::Currency(CurrencyType::Diamond, 1000),
              Resource::Stamina(RetentionLayer::StaminaType::Energy, 1));
    // Within one type the id ordering applies, where one element sorts before two, even 9 before
    // [1, 0].
    EXPECT_LT(Resource(RT::Currency, Id(9), 0), Resource(RT::Currency, Id(1, 0), 0));
    EXPECT_EQ(gold5.CompareTo(nullptr), 1);

    EXPECT_EQ(Resource::Free, Resource(RT::Currency, Id(-1), 42));
    // Both have amount 0 and type Currency; they differ because gold's id is 0 and that of Free is
    // -1.
    EXPECT_NE(Resource::Free, Resource::Currency(CurrencyType::Gold, 0));
    EXPECT_TRUE(gold5.CompareKind(gold500));
    std::unordered_set<Resource> set{gold5, gold500, Resource::Free};
    // The second gold resource is dropped as a duplicate, which leaves gold and Free.
    EXPECT_EQ(set.size(), 2u);
}

// The right operands include Experience and Stamina, which contribute only their amounts. The
// float cases land on exact halves to pin the rounding: 4.5 gives 4, 7.5 gives 8, 1.5 gives 2 and
// 2.5 gives 2.
TEST(Resource, ArithmeticKeepsTheLeftKind) {
    const Resource gold = Resource::Currency(CurrencyType::Gold, 10);
    struct Case {
        Resource result;
        int32_t amount;
    } cases[] = {
        {gold + Resource::Exp(RetentionLayer::ExperienceType::Account, 3), 13},
        {gold + 4, 14},
        {gold - Resource(RT::Stamina, Id(1), 3), 7},
        {-gold, -10},
        {gold * 3, 30},
        {Resource(RT::Currency, Id(0), 7) / 2, 3},
        {Resource(RT::Currency, Id(0), -7) / 2, -3},
        {Resource(RT::Currency, Id(0), 3) * 1.5f, 4},  // 4.5 to even
        {Resource(RT::Currency, Id(0), 5) * 1.5f, 8},  // 7.5 to even
        {Resource(RT::Currency, Id(0), 3) * 0.5f, 2},
        {Resource(RT::Currency, Id(0), 5) * 0.5f, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.amount, c.amount);
        EXPECT_EQ(c.result.type, RT::Currency);
    }
    // The sum keeps gold's id as well as its type, which the loop above doesn't check.
    EXPECT_EQ((gold + Resource::Exp(RetentionLayer::ExperienceType::Account, 3)).id, Id(0));
    auto f = Configurations::Converter::Testing::FailureOf([&] { (void)(gold / 0); });
    EXPECT_EQ(f.message, "mul cant be 0");
}

// Covers the edge cases of id building: None rarities stay -1, class ids 0 and 256 both reduce to
// [2] because their low byte is zero, and an entity id of 0x100000007 keeps only its low 32 bits,
// 7.
TEST(Resource, FactoriesBuildTheirIds) {
    using namespace RetentionLayer;
    struct Case {
        Resource r;
        RT type;
        Id id;
        int32_t amount;
    } cases[] = {
        {Resource::Ads(), RT::Ads, Id(0), 1},
        {Resource::Cache(CacheType::Selectable, 2), RT::Cache, Id(1), 2},
        {Resource::Currency(Game::CurrencyType::PerkGem, 1), RT::Currency, Id(2), 1},
        {Resource::GameCurrency(Game::CurrencyType::CraftGem, 3), RT::GameCurrency, Id(1), 3},
        {Resource::Equipment(3001, EquipmentRarity::Epic, 1), RT::Equipment, Id(3001, 3), 1},
        {Resource::Equipment(3001, EquipmentRarity::None, 1), RT::Equipment, Id(3001, -1), 1},
        {Resource::ClassExp(0, 5), RT::Experience, Id(2), 5},
        {Resource::ClassExp(1, 5), RT::Experience, Id(2, 1), 5},
        {Resource::ClassExp(256, 5), RT::Experience, Id(2), 5},
        {Resource::EventExp(EventEXPType::SevenQuest, 1), RT::Experience, Id(3, 0), 1},
        {Resource::EquipmentStandardChest(StandardChestsType::Legendary, 1), RT::Gacha, Id{0, 0, 2}, 1},
        {Resource::EquipmentLimitedChest(LimitedChestsType::Rotate, 1), RT::Gacha, Id{0, 1, 0}, 1},
        {Resource::EquipEnhanceMaterials(EquipmentType::Amulet, 9), RT::Progression, Id(0, 5), 9},
        {Resource::ItemWithConfigId(1001, 1), RT::ItemWithConfigId, Id(1001), 1},
        {Resource::ItemWithGuid(0x1'0000'0007LL, 1), RT::ItemWithGuid, Id(7), 1},
        {Resource::ItemFromRarity(Rarity::None, 1), RT::ItemFromRarity, Id(-1), 1},
    };
    for (const auto& c : cases) {
        // Fields are compared one by one, because comparing whole resources would let a wrong
        // amount pass.
        EXPECT_EQ(c.r.type, c.type) << c.id.ToString();
        EXPECT_EQ(c.r.id, c.id);
        EXPECT_EQ(c.r.amount, c.amount) << c.id.ToString();
    }
}

TEST(Resource, JsonHasTypeIdAndAmount) {
    auto settings = platform::json::JsonSettings::Persisted();
    Resource r(RT::ItemWithConfigId, Id(1001, 2), 3);
    std::string json = platform::json::ToJson(r, settings);
    // The type is written as its number and the id as its cell text, so renumbering ResourceType
    // would change the meaning of stored JSON.
    EXPECT_EQ(json, R"({"type":1002,"id":"1001~2","amount":3})");
    Resource back;
    ASSERT_TRUE(platform::json::FromJson(json, back, settings));
    EXPECT_EQ(back, r);
    // Needed beside the check above, which would hold for any amount.
    EXPECT_EQ(back.amount, 3);
}

}  // namespace
}  // namespace Game
