/*
 * Checks the token list operations on small lists with known results, then sorts a long list full
 * of equal keys. The sorting tests use the entity fixture because the order depends on item
 * records, while merging and reducing need no tables.
 */
#include "run/operations/selection_token_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "run/entities/testing/entity_fixture.h"

namespace Game::Gameplay::Operations {
namespace {

SelectionToken Item(int32_t id, int32_t stack, bool selectable = true) {
    return SelectionToken(SelectionToken::Type::Item, Id(id), 0, stack, ItemEntityMaterial::None,
                          std::vector<std::string>{}, selectable);
}

TEST(SelectionTokenOperationsTest, AddOrMergeAndReduceCombineOnlyEqualTokens) {
    std::vector<SelectionToken> list{Item(1, 3), Item(2, 1)};
    // Stack 2 joins the 3 already there, so the list keeps two entries and the first holds 5.
    SelectionTokenOperations::AddOrMerge(list, Item(1, 2));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].stack, 5);
    SelectionTokenOperations::AddOrMerge(list, Item(3, 1));
    EXPECT_EQ(list.size(), 3u);

    SelectionTokenOperations::Reduce(list, Item(1, 5));  // exactly 0: gone
    // Tokens with stacks 3 and 2 merged above, so equality leaves the stack out: this line checks
    // which tokens remain, not their counts.
    EXPECT_EQ(list, (std::vector<SelectionToken>{Item(2, 1), Item(3, 1)}));
    SelectionTokenOperations::Reduce(list, Item(2, 2));  // below 0: stays
    EXPECT_EQ(list[0].stack, -1);
    SelectionTokenOperations::Reduce(list, Item(9, 1));  // no such token
    EXPECT_EQ(list.size(), 2u);
}

class SortingTest : public Testing::EntityFixture {};

TEST_F(SortingTest, SelectableFirstThenRarityThenIdForTheSelectable) {
    // Items 1 and 4 are Common, 2 Rare, 3 Epic; 99 has no record and counts as Common.
    std::vector<SelectionToken> list{Item(1, 1, true),  Item(2, 1, false), Item(3, 1, true),
                                     Item(4, 1, false), Item(99, 1, true), Item(1, 2, false)};
    platform::ConsoleCapture capture;
    SelectionTokenOperations::Sorting(list);
    std::vector<int32_t> ids;
    std::vector<bool> selectable;
    for (const auto& token : list) {
        ids.push_back(token.configId.MainId());
        selectable.push_back(token.isSelectable);
    }
    // Items 1 and 99 are both Common, so the id decides between them; 3 is Epic and comes last of
    // the selectable ones although its id is below 99.
    EXPECT_EQ((std::vector<int32_t>{ids[0], ids[1], ids[2]}), (std::vector<int32_t>{1, 99, 3}));
    EXPECT_EQ(selectable, (std::vector<bool>{true, true, true, false, false, false}));
    // The not selectable: the two Common ones (any order between them), then the Rare one.
    EXPECT_EQ(ids[5], 2);
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 1u);  // the miss, logged once
}

TEST_F(SortingTest, ManyEqualKeysSortSafely) {
    std::vector<SelectionToken> list;
    // Four ids over 200 tokens, with 67 selectable (i = 0, 3, ... 198), give long runs of equal
    // keys. A comparison that called equal keys less would be undefined behaviour in std::sort.
    for (int i = 0; i < 200; ++i) list.push_back(Item(1 + i % 4, 1, i % 3 == 0));
    SelectionTokenOperations::Sorting(list);
    EXPECT_EQ(list.size(), 200u);
    auto firstNotSelectable =
        std::find_if(list.begin(), list.end(), [](const SelectionToken& t) { return !t.isSelectable; });
    EXPECT_TRUE(
        std::all_of(firstNotSelectable, list.end(), [](const SelectionToken& t) { return !t.isSelectable; }));
}

}  // namespace
}  // namespace Game::Gameplay::Operations
