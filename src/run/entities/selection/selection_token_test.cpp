/*
 * Pins down the identity, arithmetic, factories and JSON form of SelectionToken, and the
 * constructors, hash, text and JSON form of the outcome Token. Because SelectionToken equality
 * leaves out the stack, the tests check stacks separately wherever they matter. The factory tests
 * run on a fixture that supplies the items and their records, while the others build their tokens
 * by hand.
 */
#include "run/entities/selection/selection_token.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/exception.h"
#include "platform/json/json.h"
#include "run/entities/item_entity.h"
#include "run/entities/selection/token.h"
#include "run/entities/testing/entity_fixture.h"

namespace Game {
namespace {

using Strings = std::vector<std::string>;

// Fixes every field but tags and stack, so a difference between two of these tokens can only come
// from those two.
SelectionToken ItemToken(std::optional<Strings> tags, int32_t stack = 1) {
    return SelectionToken(SelectionToken::Type::Item, Id(1), 2, stack, ItemEntityMaterial::Iron,
                          std::move(tags), true);
}

TEST(SelectionTokenTest, IdentityIgnoresTheStackAndTheOrderOfTags) {
    // Both lists hold Attack twice and Sword once in another order, and the stacks differ too, yet
    // the tokens must be equal and hash alike.
    const auto a = ItemToken(Strings{"Attack", "Sword", "Attack"}, 3);
    const auto b = ItemToken(Strings{"Sword", "Attack", "Attack"}, 2);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    // Stacks 3 and 2 add up to 5, which shows that tokens with different stacks may be combined.
    EXPECT_EQ((a + b).stack, 5);
    EXPECT_EQ((b - a).stack, -1);  // not clamped
    EXPECT_EQ((a - a).stack, 0);

    // Another count of one tag, absent against empty, another rank: other offers.
    EXPECT_NE(a, ItemToken(Strings{"Attack", "Sword"}));
    EXPECT_NE(ItemToken(std::nullopt), ItemToken(Strings{}));
    EXPECT_EQ(ItemToken(std::nullopt), ItemToken(std::nullopt));
    // A copy of a with rank 3 instead of 2 is a different offer; it also serves below as the
    // operand that cannot be combined.
    auto otherRank = a;
    otherRank.rank = 3;
    EXPECT_NE(a, otherRank);

    // Tokens that differ only in stack share one dictionary entry.
    std::unordered_map<SelectionToken, int> counts;
    // The second increment must find the entry of the first, which takes both an equal hash and
    // operator==.
    ++counts[a];
    ++counts[b];
    EXPECT_EQ(counts.size(), 1u);

    // A try block instead of EXPECT_THROW, because both the kind and the message of the exception
    // are checked.
    try {
        (void)(a + otherRank);
        ADD_FAILURE() << "unequal tokens combined";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::Argument);
        EXPECT_EQ(std::string(e.what()), "Invalid selection token");
    }
}

class SelectionTokenFactoryTest : public Testing::EntityFixture {};

TEST_F(SelectionTokenFactoryTest, FactoriesNameNoEntity) {
    auto item = NewItem(1, EntityId(200000001));
    // Rank 2 is set on the entity itself, so the token can only have it from there.
    item->rank = 2;
    item->temporaryData->tags =
        ItemEntityTag::Sword | ItemEntityTag::Attack;  // run-time tags, not the record's
    const auto fromEntity = SelectionToken::FromItemEntity(*item, false);
    EXPECT_EQ(fromEntity.guid, EntityId::Empty);
    EXPECT_EQ(fromEntity.configId, Id(1));
    EXPECT_EQ(fromEntity.rank, 2);
    EXPECT_EQ(fromEntity.stack, 1);
    // This comparison is between plain vectors, so unlike token equality it also fixes the order
    // of the names.
    EXPECT_EQ(fromEntity.tags, (Strings{"Attack", "Sword"}));
    EXPECT_FALSE(fromEntity.isSelectable);

    const auto fromId = SelectionToken::FromItemConfigId(Id(2), 1, 4, true);
    // With no entity involved, the tags come from the record of item 2.
    EXPECT_EQ(fromId.tags, (Strings{"Sword"}));
    EXPECT_EQ(fromId.stack, 4);
    EXPECT_EQ(fromId.guid, EntityId::Empty);
    // The fixture has no record 99, so the lookup must throw instead of returning a token.
    EXPECT_THROW(SelectionToken::FromItemConfigId(Id(99), 1, 1, true), platform::Exception);

    // The values are positional and must follow the field order of the record. The same record
    // serves the perk and the curse, since both factories take this type.
    const Config::PassiveRecord perk{1000,
                                     ClassType::None,
                                     Categories::None,
                                     0,
                                     false,
                                     Rarity::Common,
                                     UsageScope::Permanent,
                                     5,
                                     "perk_1000",
                                     ""};
    const auto fromPerk = SelectionToken::FromPerk(perk, 3, 1, true);
    EXPECT_EQ(fromPerk.type, SelectionToken::Type::Perk);
    EXPECT_EQ(fromPerk.configId, Id(1000));
    EXPECT_EQ(fromPerk.rank, 3);
    const auto fromCurse = SelectionToken::FromCurse(perk, 2, true);
    EXPECT_EQ(fromCurse.type, SelectionToken::Type::Curse);
    // FromCurse takes no rank, so the token keeps the neutral -1.
    EXPECT_EQ(fromCurse.rank, -1);
    EXPECT_EQ(fromCurse.guid, EntityId::Empty);
    EXPECT_EQ(SelectionToken::WithStack(fromCurse, 7).stack, 7);

    EXPECT_EQ(SelectionToken::Empty.configId, Id::Invalid);
    EXPECT_EQ(SelectionToken::Empty.rank, -1);
    EXPECT_EQ(SelectionToken::Empty.stack, 0);
    EXPECT_TRUE(SelectionToken::Empty.isSelectable);
}

TEST(SelectionTokenJsonTest, WritesMembersInOrderWithEnumNamesAndReadsThemBack) {
    using platform::json::JsonSettings;
    // Every field differs from its default, so a member lost in writing or reading would show up.
    const SelectionToken token(SelectionToken::Type::Perk, EntityId(7), Id(3, 1), 2, 5,
                               ItemEntityMaterial::Glass, Strings{"Aura", "Axe"}, false);
    const std::string text = platform::json::ToJson(token, JsonSettings::Defaults());
    // The comparison is on exact text: the member order, the enum names and the id written as 3~1
    // are all part of the saved form.
    EXPECT_EQ(text, R"({"type":"Perk","guid":7,"configId":"3~1","rank":2,"stack":5,"material":"Glass",)"
                    R"("tags":["Aura","Axe"],"isSelectable":false})");
    SelectionToken back;
    // An assertion that ends the test, since the checks below mean nothing if reading failed.
    ASSERT_TRUE(platform::json::FromJson(text, back, JsonSettings::Defaults()));
    EXPECT_EQ(back, token);
    // Checked on its own because the equality above would pass with any stack.
    EXPECT_EQ(back.stack, 5);
    // Absent tags stay absent.
    SelectionToken noTags;
    ASSERT_TRUE(
        platform::json::FromJson(platform::json::ToJson(SelectionToken::Empty, JsonSettings::Defaults()),
                                 noTags, JsonSettings::Defaults()));
    // An empty list here would make the token differ from Empty, so absent tags have to survive
    // both directions.
    EXPECT_FALSE(noTags.tags.has_value());
    EXPECT_EQ(noTags, SelectionToken::Empty);
}

TEST(TokenTest, ConstructorsLeaveTheOtherValuesNeutral) {
    const Token text(TokenType::Text, "Gold");
    // The text constructor sets only stringValue; the id stays invalid and the number 0.
    EXPECT_EQ(text.id, Id::Invalid);
    EXPECT_EQ(text.floatValue, 0);
    const Token stat(TokenType::StatType, 3);
    EXPECT_EQ(stat.stringValue, "");
    EXPECT_EQ(stat.id, Id::Invalid);
    const Token item(TokenType::ItemID, Id(4));
    EXPECT_EQ(item.id, Id(4));
    // The f suffix is needed: a double converts equally well to float and int32_t, so the
    // constructor call would be ambiguous.
    EXPECT_NE(Token(TokenType::Value, 1.5f), Token(TokenType::Value, 2.5f));
    EXPECT_EQ(Token(TokenType::Value, 1.5f), Token(TokenType::Value, 1.5f));
    EXPECT_EQ(Token(TokenType::Value, 1.5f).Hash(), Token(TokenType::Value, 1.5f).Hash());
    // The empty string leaves nothing between its colon and the comma, and the id does not appear.
    EXPECT_EQ(Token(TokenType::Value, 1.5f).ToString(),
              "tokenType: Value, stringValue: , floatValue: 1.5, intValue: 0");
}

TEST(TokenTest, JsonRoundTrip) {
    using platform::json::JsonSettings;
    Token token(TokenType::CurrencyType, 2);
    // No constructor sets both a number and an id, so the id is assigned afterwards to have both
    // in the text.
    token.id = Id(5, 6);
    const std::string text = platform::json::ToJson(token, JsonSettings::Defaults());
    EXPECT_EQ(text,
              R"({"tokenType":"CurrencyType","stringValue":"","floatValue":0.0,"intValue":2,"id":"5~6"})");
    Token back;
    ASSERT_TRUE(platform::json::FromJson(text, back, JsonSettings::Defaults()));
    // Token equality compares all fields, so this one check covers the whole round trip.
    EXPECT_EQ(back, token);
}

}  // namespace
}  // namespace Game
