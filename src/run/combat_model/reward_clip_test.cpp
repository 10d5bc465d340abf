/*
 * Checks that a reward offer survives being packed into AnimationClip::Data and read back, and
 * that a clip built from empty data reports no offer instead of failing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "run/combat_model/clips.h"

namespace Game {
namespace {

// Overrides SelectAsync alone, so the Quantity of 1 and the false IsSelectable checked below come
// from the interface's own defaults.
class PickFirst final : public ISelectorAsync<int32_t> {
public:
    platform::Task<> SelectAsync(const std::vector<int32_t>&, platform::CancellationToken) override {
        co_return;
    }
};

TEST(ShowRewardAfterBattleTest, PacksItsOfferAndReadsAMissingOneAsNone) {
    // The two tokens differ in type, id, stack, material and the last flag, so swapped entries
    // would show.
    const std::vector<SelectionToken> tokens{
        SelectionToken(SelectionToken::Type::Item, Id(1), 0, 1, ItemEntityMaterial::Wood, std::nullopt, true),
        SelectionToken(SelectionToken::Type::Perk, Id(1000), 1, 2, ItemEntityMaterial::None, std::nullopt,
                       false)};
    auto selector = std::make_shared<PickFirst>();
    const Clips::ShowRewardAfterBattle clip(tokens, selector, Resource::GameCurrency(CurrencyType::Coin, 15));
    const auto data = clip.ToData();
    const Clips::ShowRewardAfterBattle back(data);
    EXPECT_EQ(back.tokens, tokens);
    EXPECT_EQ(back.tokens[1].stack, 2);
    // Compares pointers: the data must carry the same selector object.
    EXPECT_EQ(back.selectorAsync, selector);
    EXPECT_EQ(back.selectorAsync->Quantity(), 1);
    EXPECT_FALSE(back.selectorAsync->IsSelectable());
    // ASSERT ends the test here, before the next line would dereference an absent reward.
    ASSERT_TRUE(back.skipReward);
    EXPECT_EQ(back.skipReward->amount, 15);

    const Clips::ShowRewardAfterBattle empty{AnimationClip::Data{}};
    EXPECT_TRUE(empty.tokens.empty());
    EXPECT_EQ(empty.selectorAsync, nullptr);
    EXPECT_FALSE(empty.skipReward);
}

}  // namespace
}  // namespace Game
