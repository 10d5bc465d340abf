/*
 * Checks the reward logics in three ways: how they are found by key, what they do to the wallet,
 * and how they read their cells. The bindings held by the fixture make the lookup by key work,
 * while the wallet tests call Start before they compare its content or count its saves. A storage
 * that counts saves stands in for the usual one where their number matters.
 */
#include "meta/reward_logics/reward_logics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/binding/binded.h"
#include "meta/testing/quest_bindings.h"
#include "meta/testing/wallet_fixture.h"

namespace Game::RewardSystems::Logics {
namespace {

using Quendar::Core::TypeBinder::Binded;
using Wallet = RetentionLayer::Economy::Inventories::PlayerInventory;

// The wallet's storage, counting its saves.
class CountingStorage final : public Quendar::Core::StoreDataStorage<Wallet> {
public:
    using StoreDataStorage::StoreDataStorage;
    // Counts the save and then passes it on, so the wallet is still stored as usual.
    void SaveToLocal(std::shared_ptr<Wallet> data) override {
        ++saves;
        StoreDataStorage::SaveToLocal(std::move(data));
    }
    int saves = 0;
};

class RewardLogicsTest : public RetentionLayer::Testing::WalletFixture {
protected:
    RetentionLayer::Testing::QuestBindings bindings;
};

TEST_F(RewardLogicsTest, EachKeyIsOneSharedLogicAndTheOthersDoNothing) {
    // Equal pointers show that a key gives the same instance on each lookup.
    EXPECT_EQ(Binded<ILogic>::Get("reward_gain-passives"), Binded<ILogic>::Get("reward_gain-passives"));
    auto recipe = Binded<ILogic>::Get("reward_unlock-recipe");
    ASSERT_NE(recipe, nullptr);
    const std::vector<int32_t> indices{4, 7};
    const auto parameters = LogicParameters::Recipe(indices);
    EXPECT_EQ(parameters.recipeIndices, indices);
    Start();
    // The wallet's text is compared before and after, so a change to any part of it that the text
    // shows would be noticed.
    const std::string before = LiveText();
    EXPECT_FALSE(recipe->Invoke(parameters).IsErr());
    EXPECT_EQ(LiveText(), before);
    EXPECT_EQ(Binded<ILogic>::GetSafe("reward_nothing").Message,
              std::optional<std::string>("Action not found: reward_nothing"));
}

TEST_F(RewardLogicsTest, TheResourceRewardAddsEachResourceWithASaveEach) {
    auto storage = std::make_shared<CountingStorage>(
        "InventoryData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue);
    // The slot must be emptied and given the counting storage before Start, so that the wallet is
    // saved through it.
    Inventories::Slot::ResetForTesting();
    Inventories::Slot::Initialize(storage);
    Start();
    // Taken after Start, so that saves made while starting are left out of the difference.
    const int before = storage->saves;
    AddResource logic;
    // The first and third entries name the same resource and stay separate: three entries, three
    // saves, and a balance of 100 + 20 = 120.
    const auto parameters = logic.ParseParameters("0~0~100;0~1~5;0~0~20");
    ASSERT_EQ(parameters.resources.size(), 3u);
    EXPECT_FALSE(logic.Invoke(parameters).IsErr());
    EXPECT_EQ(storage->saves - before, 3);
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(0)), 120);
    // Empty parameters succeed without a save.
    EXPECT_FALSE(logic.Invoke(LogicParameters{}).IsErr());
    EXPECT_EQ(storage->saves - before, 3);
}

TEST_F(RewardLogicsTest, EachLogicReadsItsOwnCell) {
    EXPECT_EQ(GainPassives().ParseParameters("3;9"), LogicParameters::Passives({3, 9}));
    EXPECT_EQ(UnlockRecipe().ParseParameters("4;7"), LogicParameters::Recipe(std::vector<int32_t>{4, 7}));
    EXPECT_EQ(UnlockItemCategories().ParseParameters("Starter;Archer"),
              LogicParameters::ItemCategories(Categories::Starter | Categories::Archer));
    // An empty cell gives the same value as default parameters.
    EXPECT_EQ(UnlockPerkCategories().ParseParameters(""), LogicParameters{});
    EXPECT_EQ(GainStat().ParseParameters("").stats.size(), 0u);
    EXPECT_EQ(GainStat().ParseParameters("MaxHealth~25;Attack~5").stats.size(), 2u);
}

}  // namespace
}  // namespace Game::RewardSystems::Logics
