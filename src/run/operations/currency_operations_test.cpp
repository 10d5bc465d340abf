/*
 * Checks currency changes and item upgrades against a recorded run. The first fixture adds small
 * readers for held amounts and contexts; the second builds on it and installs two extra item
 * records before each test. Currency tests compare the inventory, the recorded clips and the
 * pending triggers after one call. Upgrade tests pass a hand-made service record whose price and
 * rate lists are indexed by rarity.
 */
#include "run/operations/currency_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exception.h"
#include "run/operations/testing/operations_fixture.h"
#include "run/operations/upgrade_item_operations.h"

namespace Game::Gameplay::Operations {
namespace {

using Strings = std::vector<std::string>;

class CurrencyOperationsTest : public Testing::OperationsFixture {
protected:
    int32_t Held(CurrencyType type) const { return data.player->Inventory().GetCurrencyAmount(type); }
    EventContext Context() const {
        return EventContext(EventType::StageEventTriggered, data.player, data.player);
    }
};

// Starts with 1 CraftGem and no Coin, so the two changes end at 5 and -1. Starting from a nonzero
// amount is what tells the total in the clip apart from the change in the trigger.
TEST_F(CurrencyOperationsTest, EachChangeIsShownInOneGroupAndAnnouncedInOrder) {
    data.player->Inventory().AddCurrency(CurrencyType::CraftGem, 1);
    EXPECT_TRUE(CurrencyOperations::UpdateQuantity(
        data,
        {Resource::GameCurrency(CurrencyType::Coin, 5), Resource::GameCurrency(CurrencyType::CraftGem, -2)},
        Context()));
    EXPECT_EQ(Held(CurrencyType::Coin), 5);
    EXPECT_EQ(Held(CurrencyType::CraftGem), -1);  // nothing clamps
    EXPECT_EQ(Clips(), (Strings{"UpdateCurrency/Append", "UpdateCurrency/Join"}));
    // Argument 1 of the recorded call is the total after the change, and argument 2 the auto-hide
    // flag.
    EXPECT_EQ(recorder->Calls()[0].arguments[1], "5");
    EXPECT_EQ(recorder->Calls()[0].arguments[2], "true");  // in battle: hides by itself
    EXPECT_EQ(recorder->Calls()[1].arguments[1], "-1");
    ASSERT_EQ(Pending(), (Strings{"CurrencyChanged", "CurrencyChanged"}));
    const auto& pending = data.triggerScope->CurrentData().passiveTrigger;
    // The triggers keep the signed change, -2 for the gems, although the clip showed -1.
    EXPECT_EQ(pending[0].CurrencyChanged, (CurrencyChangedContext{CurrencyType::Coin, 5}));
    EXPECT_EQ(pending[1].CurrencyChanged, (CurrencyChangedContext{CurrencyType::CraftGem, -2}));
    // The announcement goes to the scope's passive triggers and leaves the event queue untouched.
    EXPECT_TRUE(Queue().empty());

    // Out of battle the amount stays shown; an empty list does nothing.
    FreshScope();
    // Dropping the combat data is what turns the auto-hide flag to false.
    data.combatData.reset();
    EXPECT_TRUE(CurrencyOperations::UpdateQuantity(data, {Resource::GameCurrency(CurrencyType::PerkGem, 1)},
                                                   Context()));
    EXPECT_EQ(recorder->Calls()[0].arguments[2], "false");
    EXPECT_FALSE(CurrencyOperations::UpdateQuantity(data, {}, Context()));
    // The one clip is from the PerkGem change; the empty list returned before adding a second.
    EXPECT_EQ(Clips().size(), 1u);
}

// The valid Coin entry stands before the bad one on purpose. If ids were checked while applying, 5
// coins would already be held when the exception came.
TEST_F(CurrencyOperationsTest, AnIdThatIsNoCurrencyChangesNothing) {
    Resource bad = Resource::GameCurrency(CurrencyType::Coin, 3);
    bad.id = Id(7);
    EXPECT_THROW(CurrencyOperations::UpdateQuantity(
                     data, {Resource::GameCurrency(CurrencyType::Coin, 5), bad}, Context()),
                 platform::Exception);
    EXPECT_EQ(Held(CurrencyType::Coin), 0);
    // Looks at the stored keys because an amount of 0 could not tell an absent currency from one
    // entered with nothing in it.
    EXPECT_TRUE(data.player->Inventory().Currencies().count(static_cast<CurrencyType>(7)) == 0);
    EXPECT_TRUE(Clips().empty());
    EXPECT_TRUE(Pending().empty());
}

// Inherits the currency helpers.
class UpgradeItemOperationsTest : public CurrencyOperationsTest {
protected:
    // Adds item 5: Uncommon, at most rank 3.
    void SetUp() override {
        // Must run first, since the lines below copy the table set that is current at this point.
        CurrencyOperationsTest::SetUp();
        // Works on a copy of the set and puts a newly built item table into it, so the set that
        // was current before keeps its own table. The old records are carried over because items 1
        // to 3 are still needed.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        std::vector<Config::ItemRecord> rows;
        for (const auto& [id, record] : set->ItemConfig->Records()) rows.push_back(record);
        Config::ItemRecord five;
        five.id = Id(5);
        five.rarity = Rarity::Uncommon;
        five.maxRank = 3;
        rows.push_back(five);
        Config::ItemRecord six;  // a rarity below every list
        six.id = Id(6);
        six.rarity = Rarity::None;
        rows.push_back(six);
        auto items = std::make_shared<Config::ItemConfig>();
        EXPECT_FALSE(items->SetRecords(rows).IsErr());
        set->ItemConfig = items;
        Config::Loader::Install(set);
    }
    // Three entries cover Common, Uncommon and Rare in that order: prices 10, 20, 40 and rates 90,
    // 60, 30. Epic comes next and falls past the end of both lists.
    Config::UpgradeItemServiceRecord Service() const {
        Config::UpgradeItemServiceRecord record;
        record.id = 1;
        record.basePriceByRarities = {10, 20, 40};
        record.successRateByRarities = {90, 60, 30};
        return record;
    }
};

// Covers both ends of the lists: Epic lies above the last entry and None below the first. Both
// give an error result that names the rarity and the list, not an exception.
TEST_F(UpgradeItemOperationsTest, PricesAndRatesFollowTheRarityAndFailPastTheLists) {
    // Item 1 is Common, 2 Rare, 3 Epic.
    auto common = NewItem(1);
    auto rare = NewItem(2);
    auto epic = NewItem(3);
    rare->rank = 5;  // prices ignore the rank
    const auto service = Service();
    EXPECT_EQ(UpgradeItemOperations::GetUpgradePrice(*common, service).Value,
              Resource::GameCurrency(CurrencyType::Coin, 10));
    EXPECT_EQ(UpgradeItemOperations::GetUpgradePrice(*rare, service).Value.amount, 40);
    EXPECT_EQ(UpgradeItemOperations::GetSuccessRate(Id(2), service).Value, 30);

    const auto price = UpgradeItemOperations::GetUpgradePrice(*epic, service);
    ASSERT_TRUE(price.IsErr());
    EXPECT_EQ(*price.Message, "Rarity index Epic is out of bounds for basePriceByRarities.");
    const auto rate = UpgradeItemOperations::GetSuccessRate(Id(3), service);
    ASSERT_TRUE(rate.IsErr());
    EXPECT_EQ(*rate.Message, "Rarity index Epic is out of bounds for successRateByRarities.");
    EXPECT_EQ(*UpgradeItemOperations::GetUpgradePrice(*NewItem(6), service).Message,
              "Rarity index None is out of bounds for basePriceByRarities.");
    // With 1000 coins the hero could pay each listed price, so the two refusals below can only
    // come from the failed price lookup.
    data.player->Inventory().AddCurrency(CurrencyType::Coin, 1000);
    EXPECT_FALSE(UpgradeItemOperations::CanUpgrade(data, *epic, service));
    EXPECT_FALSE(UpgradeItemOperations::CanUpgrade(data, *NewItem(6), service));
}

// Sets the limit at the Rare price of 40: 39 coins are refused and exactly 40 are enough.
TEST_F(UpgradeItemOperationsTest, CanUpgradeAsksWhetherTheHeroCanPay) {
    auto rare = NewItem(2);
    const auto service = Service();
    data.player->Inventory().AddCurrency(CurrencyType::Coin, 39);
    EXPECT_FALSE(UpgradeItemOperations::CanUpgrade(data, *rare, service));
    data.player->Inventory().AddCurrency(CurrencyType::Coin, 1);
    EXPECT_TRUE(UpgradeItemOperations::CanUpgrade(data, *rare, service));
}

// Walks item 5 over its limit of 3: rank 2 is below it, rank 3 reaches it, and rank 4 still counts
// as the end, so the comparison is not a plain equality.
TEST_F(UpgradeItemOperationsTest, MaxLevelComparesTheRankWithTheRecord) {
    auto item = NewItem(5);
    item->rank = 2;
    EXPECT_FALSE(UpgradeItemOperations::IsMaxLevel(*item));
    EXPECT_EQ(UpgradeItemOperations::GetUpgradePrice(*item, Service()).Value.amount, 20);
    // The offer shares the item, so upgrading through it is visible in the item's own rank.
    UpgradableItem offer{item, 50};
    UpgradeItemOperations::UpgradeItem(offer);
    EXPECT_EQ(item->rank, 3);
    EXPECT_TRUE(UpgradeItemOperations::IsMaxLevel(offer));
    UpgradeItemOperations::UpgradeItem(offer);
    EXPECT_EQ(item->rank, 4);  // no bound: callers ask first
    EXPECT_TRUE(UpgradeItemOperations::IsMaxLevel(Id(5), 4));
    EXPECT_FALSE(UpgradeItemOperations::IsMaxLevel(Id(99), 5));  // no record: not known to be at its end
}

}  // namespace
}  // namespace Game::Gameplay::Operations
