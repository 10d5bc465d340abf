/*
 * Pins down the rules of the run's entities: how ids are numbered, how stats fold, what an
 * inventory accepts, how a player pays, how enemies step through intents, and how the board and
 * clones behave. Tests on EntityFixture create items and enemies from config ids such as Id(1) or
 * Id(10), so their expectations depend on the records the fixture supplies. Within a test the
 * steps build on each other: an expected value often includes what earlier lines added, spent or
 * removed, so moving a line can change the numbers after it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "run/entities/formation.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/player_entity.h"
#include "run/entities/testing/entity_fixture.h"

namespace Game {
namespace {

using Testing::EntityFixture;

// An id is its kind times 100000000 plus a serial below that, and the kind is read back from the
// leading part.
TEST(GuidProviderTest, SerialsComeFromTheIncrementAndStayNonNegative) {
    // After a restart the next serial is 1, so a player, kind 2, gets 200000001.
    GuidProvider::Restart();
    EXPECT_EQ(GuidProvider::NewGid(EntityType::Player).value, 200000001);
    // The next count, 100000000, is one past the largest serial and comes out as serial 0, which
    // leaves the bare item base.
    GuidProvider::Initialize(99999999);
    EXPECT_EQ(GuidProvider::NewGid(EntityType::Item).value, 100000000);
    // A wrapped counter still gives a serial in 0..99999999, so the kind reads back.
    GuidProvider::Initialize(std::numeric_limits<int32_t>::max());
    // Counting on from the largest int32 is checked by range, not by an exact serial: what matters
    // is that the id stays within the player block.
    const EntityId wrapped = GuidProvider::NewGid(EntityType::Player);
    EXPECT_GE(wrapped.value, 200000000);
    EXPECT_LT(wrapped.value, 300000000);
    EXPECT_EQ(GuidProvider::ToEntityType(wrapped), EntityType::Player);
    EXPECT_EQ(GuidProvider::ToEntityType(EntityId::Empty), EntityType::None);
    EXPECT_EQ(GuidProvider::ToEntityType(EntityId(300000005)), EntityType::Enemy);
    // 42 lies below the first block of 100000000, so it belongs to no kind.
    EXPECT_EQ(GuidProvider::ToEntityType(EntityId(42)), EntityType::None);
    EXPECT_TRUE(EntityId(5) == int64_t{5});
    EXPECT_EQ(EntityId(5).ToString(), "5");
    // The counter is shared by the whole process, so it goes back to its start for whatever runs
    // next.
    GuidProvider::Restart();
}

// The modifiers are added in the reverse of the order in which they must be applied, so a fold in
// filing order would give another number.
TEST(StatTest, FoldsGroupByGroupInDescendingTypeOrder) {
    Stat stat(100);
    stat.TryAddModifier({10, StatModifierType::BaseAdditive, LifeTimeType::None, "a"});
    stat.TryAddModifier({0.5f, StatModifierType::BaseMultiplicative, LifeTimeType::None, "b"});
    stat.TryAddModifier({5, StatModifierType::FinalAddictive, LifeTimeType::None, "c"});
    stat.TryAddModifier({2, StatModifierType::FinalMultiplicative, LifeTimeType::None, "d"});
    // 100 times 2 is 200, plus 5 is 205, times 1.5 is 307.5, plus 10 is 317.5. The base multiplier
    // is a bonus on top of 1, while the final one is the whole factor.
    EXPECT_FLOAT_EQ(stat.Value(), 317.5f);
    // The list comes back in the order of the fold, not in the order of filing.
    std::vector<std::string> order;
    for (const auto& m : stat.Modifiers()) order.push_back(m.Key);
    EXPECT_EQ(order, (std::vector<std::string>{"d", "c", "b", "a"}));

    // final leaves Synergy out and value adds it back: 12 plus 3 is 15 in the first case.
    struct Case {
        float base;
        std::vector<StatModifier> mods;
        float final, synergy, value;
    };
    // A Set overrides the base and the additions, so 100 with 10 added still reads 7. Synergy
    // stays outside it and is added on top: 7 plus 2 is 9.
    const std::vector<Case> cases = {
        {10,
         {{3, StatModifierType::Synergy, LifeTimeType::None, "s"},
          {2, StatModifierType::BaseAdditive, LifeTimeType::None, "b"}},
         12,
         3,
         15},
        {100,
         {{7, StatModifierType::Set, LifeTimeType::None, "s"},
          {10, StatModifierType::BaseAdditive, LifeTimeType::None, "b"}},
         7,
         0,
         7},
        {0,
         {{7, StatModifierType::Set, LifeTimeType::None, "s"},
          {2, StatModifierType::Synergy, LifeTimeType::None, "y"}},
         7,
         2,
         9},
        // Two Sets: the last filed wins, before and after a reorder.
        {0,
         {{1, StatModifierType::Set, LifeTimeType::None, "x"},
          {4, StatModifierType::BaseAdditive, LifeTimeType::None, "b"},
          {2, StatModifierType::Set, LifeTimeType::None, "y"}},
         2,
         0,
         2},
    };
    for (const auto& c : cases) {
        Stat s(c.base);
        for (const auto& m : c.mods) s.TryAddModifier(m);
        // The second read must repeat the first, which would fail if reading a value disturbed the
        // modifiers or their order.
        for (int read = 0; read < 2; ++read) {
            EXPECT_FLOAT_EQ(s.Value(), c.value);
            EXPECT_FLOAT_EQ(s.FinalValue(), c.final);
            EXPECT_FLOAT_EQ(s.SynergyModifiedValue(), c.synergy);
        }
    }
}

TEST(StatTest, ModifiersByKey) {
    Stat stat(1);
    EXPECT_TRUE(stat.TryAddModifier({1, StatModifierType::BaseAdditive, LifeTimeType::None, "k"}));
    // The same key with the same type and amount changes nothing and is refused.
    EXPECT_FALSE(stat.TryAddModifier({1, StatModifierType::BaseAdditive, LifeTimeType::None, "k"}));
    // A new amount under the same key takes the place of the old one: 1 plus 4 is 5, where keeping
    // both would give 6.
    EXPECT_TRUE(stat.TryAddModifier({4, StatModifierType::BaseAdditive, LifeTimeType::None, "k"}));
    EXPECT_FLOAT_EQ(stat.Value(), 5);
    EXPECT_TRUE(stat.RemoveModifiersFromKey("k"));
    EXPECT_FLOAT_EQ(stat.Value(), 1);
}

// Doubles gains of CurrentHealth and lets losses and other stats through, which makes it visible
// how often the chain applied it.
class DoubleHeals : public IUpdateStatRequestModifier {
public:
    bool IsModifiable(const UpdateStatRequest& r) const override {
        return r.StatType == StatType::CurrentHealth && r.Amount > 0;
    }
    UpdateStatRequest Modify(const UpdateStatRequest& r) const override {
        auto copy = r;
        copy.Amount *= 2;
        return copy;
    }
};

// Each block of this test starts from the stats the one before left behind, Block above all.
TEST(StatManagerTest, UpdatesFromTheValueAndThroughTheRequestChain) {
    StatManager m;
    m.SetStat({StatType::Attack, 10, {}});
    m.TryAddStatModifier(StatType::Attack, {2, StatModifierType::BaseAdditive, LifeTimeType::None, "b"});
    EXPECT_FLOAT_EQ(m.UpdateStat({StatType::Attack, 5, {}}), 5);
    // The update starts from the current value, not from the old base: 10 plus 2 is 12, and 5 more
    // makes 17 the new base. The modifier still stands on top of it, which gives 19 below.
    EXPECT_FLOAT_EQ(m.Stats().at(StatType::Attack).BaseValue(), 17);
    EXPECT_FLOAT_EQ(m.GetStatValue(StatType::Attack), 19);
    // A stat that was never set reads as 0, and the update that follows creates it.
    EXPECT_FLOAT_EQ(m.GetStatValue(StatType::Block), 0);
    EXPECT_FLOAT_EQ(m.UpdateStat({StatType::Block, 3, {}}), 3);
    EXPECT_FLOAT_EQ(m.GetStatValue(StatType::Block), 3);
    m.TryAddStatModifier(StatType::Block, {2, StatModifierType::Synergy, LifeTimeType::None, "s"});
    EXPECT_FLOAT_EQ(m.GetSynergisticValue(StatType::Block), 3);  // as last computed, without Synergy
    // Reading the full value takes the new Synergy in: 3 plus 2.
    EXPECT_FLOAT_EQ(m.GetStatValue(StatType::Block), 5);
    m.RemoveStatModifier(StatType::Block, "s");

    m.AddUpdateStatRequestModifier("perk_1023", std::make_shared<DoubleHeals>());
    m.AddUpdateStatRequestModifier("perk_1023", std::make_shared<DoubleHeals>());  // harmless
    // Filed twice under one key, the modifier still acts once: 4 becomes 8, not 16.
    EXPECT_FLOAT_EQ(m.UpdateStat({StatType::CurrentHealth, 4, {}}), 8);
    EXPECT_FLOAT_EQ(m.GetStatValue(StatType::CurrentHealth), 8);

    m.TryAddStatModifier(StatType::Block, {1, StatModifierType::BaseAdditive, LifeTimeType::UseTime, "u"});
    m.TryAddStatModifier(StatType::Block, {1, StatModifierType::BaseAdditive, LifeTimeType::Battle, "b"});
    // Clears by lifetime across the stats, so the Battle modifier of the same type and amount has
    // to survive.
    m.RemoveAllStatModifiers(LifeTimeType::UseTime);
    // An assertion rather than an expectation, because the next line indexes the first element.
    ASSERT_EQ(m.GetStatModifiers(StatType::Block).size(), 1u);
    EXPECT_EQ(m.GetStatModifiers(StatType::Block)[0].Key, "b");
}

TEST_F(EntityFixture, ItemsAndInventory) {
    Inventory inventory;
    // Record 1 counts under two categories at once, so one item raises both counts.
    auto item = NewItem(1);
    EXPECT_FALSE(inventory.AddItem(item).IsErr());
    EXPECT_EQ(inventory.GetItemCount(Categories::Strength), 1);
    EXPECT_EQ(inventory.GetItemCount(Categories::Archer), 1);
    EXPECT_EQ(inventory.GetItemCount(Categories::Talent), 0);
    // The guid decides what a duplicate is; the refusal leaves the inventory as it was, still
    // holding one item.
    auto again = inventory.AddItem(item);
    ASSERT_TRUE(again.IsErr());
    EXPECT_EQ(*again.Message, "Item with guid " + item->guid.ToString() + " already exists");
    EXPECT_EQ(inventory.Count(), 1);
    // Removing the item must lower the category counts too, not just the list.
    inventory.RemoveItemWithGuid(item->guid);
    EXPECT_EQ(inventory.GetItemCount(Categories::Strength), 0);

    // Halves round to the even neighbour, so 50.5 gives 50 and 51.5 gives 52. Amounts beyond
    // int32, infinity included, stop at its limits, and NaN counts as 0.
    for (auto [amount, debt] : std::vector<std::pair<float, int32_t>>{
             {50.5f, 50},
             {51.5f, 52},
             {-2.5f, -2},
             {3e9f, std::numeric_limits<int32_t>::max()},
             {-3e9f, std::numeric_limits<int32_t>::min()},
             {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
             {std::numeric_limits<float>::quiet_NaN(), 0}}) {
        // A fresh inventory for each amount keeps the modifiers under key e from meeting.
        Inventory inv;
        inv.MaxDebts()[CurrencyType::Coin].TryAddModifier(
            {amount, StatModifierType::BaseAdditive, LifeTimeType::None, "e"});
        EXPECT_EQ(inv.GetMaxDebt(CurrencyType::Coin), debt) << amount;
    }

    // A lost stage does not count as reached, so losing at 7 records 6 while winning records 7.
    EXPECT_EQ(BattleResult(BattleResultOutcome::Lose, 7).stage, 6);
    EXPECT_EQ(BattleResult(BattleResultOutcome::Win, 7).stage, 7);
    // Numbers outside the enum are held at its ends instead of being refused.
    EXPECT_EQ(RarityExtensions::Get(9), Rarity::Mythic);
    EXPECT_EQ(RarityExtensions::Get(-1), Rarity::Common);

    // SetConfig adds the new record's tags; a reset keeps only them.
    auto attack = NewItem(1);
    attack->SetConfig(Id(2));
    // Attack comes from record 1 and Sword from record 2.
    EXPECT_EQ(attack->temporaryData->tags,
              static_cast<ItemEntityTag>(static_cast<int32_t>(ItemEntityTag::Attack) |
                                         static_cast<int32_t>(ItemEntityTag::Sword)));
    int heard = 0, completed = 0;
    auto sub = attack->temporaryData->triggerTimes->Subscribe([&](const int32_t&) { ++heard; },
                                                              [&] { ++completed; });
    attack->temporaryData->triggerTimes->SetValue(3);
    // The reset puts a new counter in place, starting at 1, and completes the old one, so an
    // observer has to subscribe again to follow the new count.
    attack->ResetTemporaryData();
    EXPECT_EQ(attack->temporaryData->tags, ItemEntityTag::Sword);
    EXPECT_EQ(attack->temporaryData->triggerTimes->Value(), 1);
    EXPECT_EQ(heard, 2);  // the current value, then 3; the new count is silent to the old observer
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(attack->IsDead());
}

TEST_F(EntityFixture, AMissingItemRecordCountsAsEmpty) {
    // The fixture has no record 77, yet the item can be created, added and reset; it just has no
    // categories and no tags.
    auto orphan = NewItem(77);
    EXPECT_EQ(orphan->Config(), nullptr);
    Inventory inventory;
    EXPECT_FALSE(inventory.AddItem(orphan).IsErr());
    EXPECT_EQ(inventory.GetItemCount(Categories::Strength), 0);
    orphan->ResetTemporaryData();
    EXPECT_EQ(orphan->temporaryData->tags, ItemEntityTag::None);

    // A record held by an item outlives a reload of the tables.
    auto held = NewItem(2);
    // Replaces the loaded tables with an empty set, so the record can now be reached through the
    // item's own pointer alone.
    Config::Loader::Install(std::make_shared<Config::TableSet>());
    ASSERT_NE(held->Config(), nullptr);
    EXPECT_EQ(held->Config()->rarity, Rarity::Rare);
}

TEST_F(EntityFixture, PlayerPaysCosts) {
    PlayerEntity player(GuidProvider::NewGid(EntityType::Player), Id(1), Categories::None, Categories::None,
                        {});
    // A new player already carries modifiers at priorities 0 and 1. Reading with at throws if
    // either level is missing.
    ASSERT_EQ(player.OutputDamageManager().DamageModifiers().at(0).size(), 1u);
    EXPECT_TRUE(player.OutputDamageManager().DamageModifiers().at(1).contains("self"));

    player.Inventory().AddCurrency(CurrencyType::Coin, 10);
    // Coins and allowed debt together make up what can be spent: 10 plus 5 just covers the price
    // of 15 and leaves the balance at -5.
    player.Inventory().MaxDebts()[CurrencyType::Coin].SetValue(5);
    const Resource coins(ResourceType::GameCurrency, Id(0), 15);
    EXPECT_TRUE(player.CanAfford(coins));
    EXPECT_FALSE(player.Spend(coins).IsErr());
    EXPECT_EQ(player.Inventory().GetCurrencyAmount(CurrencyType::Coin), -5);

    auto a = NewItem(3), b = NewItem(3), c = NewItem(3), rare = NewItem(2);
    for (auto& i : {a, b, c, rare}) ASSERT_FALSE(player.Inventory().AddItem(i).IsErr());
    // Payment takes the matching items in the order they were added, so a and b go and c stays.
    EXPECT_FALSE(player.Spend(Resource(ResourceType::ItemWithConfigId, Id(3), 2)).IsErr());
    EXPECT_EQ(player.Inventory().Items(), (ItemList{c, rare}));
    // One matching item is left and two are asked for: the whole cost is refused and nothing is
    // taken.
    auto refused = player.Spend(Resource(ResourceType::ItemWithConfigId, Id(3), 2));
    EXPECT_EQ(*refused.Message, "Cannot afford");
    EXPECT_EQ(player.Inventory().Count(), 2);

    // Rare or better: the rare and the epic; a rarity cost is never payable, even when affordable.
    const Resource byRarity(ResourceType::ItemFromRarity, Id(2), 2);
    EXPECT_TRUE(player.CanAfford(byRarity));
    EXPECT_TRUE(player.Spend(byRarity).IsErr());
    EXPECT_EQ(player.Inventory().Count(), 2);
    EXPECT_FALSE(player.CanAfford(Resource(ResourceType::ItemFromRarity, Id(2), 3)));
    // A kind of resource the player cannot pay with is refused by both the check and the payment.
    const Resource unknown(ResourceType::Stamina, Id(1), 1);
    EXPECT_FALSE(player.CanAfford(unknown));
    EXPECT_TRUE(player.Spend(unknown).IsErr());

    player.StatManager().SetStat({StatType::CurrentHealth, 10, {}});
    // A stat cost is taken from the stat itself: 10 less 4 leaves 6 health.
    EXPECT_FALSE(player.Spend(Resource(ResourceType::Stat, Id(1), 4)).IsErr());
    EXPECT_FLOAT_EQ(player.StatManager().GetStatValue(StatType::CurrentHealth), 6);
    // Here the id carries the guid of one particular item, cast down to the 32 bits an Id takes.
    // Paying with c leaves the rare item alone.
    EXPECT_FALSE(
        player.Spend(Resource(ResourceType::ItemWithGuid, Id(static_cast<int32_t>(c->guid.value)), 1))
            .IsErr());
    EXPECT_EQ(player.Inventory().Count(), 1);
}

// Record 10 supplies a loop of two steps, the first with two intents and the second with one.
TEST_F(EntityFixture, IntentLoopsAndTheBoard) {
    EnemyEntity enemy(GuidProvider::NewGid(EntityType::Enemy), Id(10));
    EXPECT_TRUE(enemy.IsDead());  // no CurrentHealth
    auto& intents = enemy.intentManager;
    EXPECT_TRUE(intents.GetCurrentIntents().empty());
    // Starting from -1, three advances visit both steps and come round to the first again.
    std::vector<int32_t> visited;
    for (int i = 0; i < 3; ++i) {
        intents.CalculateNextIntents();
        visited.push_back(intents.CurrentLoopIndex);
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{0, 1, 0}));
    auto step0 = intents.GetCurrentIntents();
    ASSERT_EQ(step0.size(), 2u);
    EXPECT_EQ(step0[0].Id, Id(101));
    EXPECT_EQ(step0[1].Id, Id(102));
    // Moves on from step 0, where the loop above ended, to step 1.
    intents.CalculateNextIntents();
    auto step1 = intents.GetCurrentIntents();
    ASSERT_EQ(step1.size(), 1u);
    // A key without a usable number has no id, and the default intent stands in when the registry
    // does not know the key.
    EXPECT_EQ(step1[0].Id, Id::Invalid);
    EXPECT_EQ(step1[0].Intent->Id(), "default");

    // With no steps the advance returns before it wraps, so the index keeps its starting value.
    EnemyEntity stepless(GuidProvider::NewGid(EntityType::Enemy), Id(12));
    stepless.intentManager.CalculateNextIntents();
    EXPECT_EQ(stepless.intentManager.CurrentLoopIndex, -1);
    EXPECT_TRUE(stepless.intentManager.GetCurrentIntents().empty());

    auto e1 = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(10));
    auto e2 = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(10));
    // The places differ from the order in the list below, which shows that the mask follows index
    // and not list position: bits 4 and 1, or 16 plus 2.
    e1->index = 4;
    e2->index = 1;
    Formation formation({e1, e2}, FormationType::TwoFrontOneBack);
    EXPECT_EQ(formation.mask, (1 << 4) | (1 << 1));  // by the enemies' own index
    formation.Set(4, e1);
    // Storing null empties the slot and clears its bit, leaving the bit of e2.
    formation.Set(4, nullptr);
    EXPECT_EQ(formation.mask, 1 << 1);
    formation.Set(4, e1);
    // Clearing needs the guid of the enemy standing there, so a stale request cannot remove
    // another one.
    EXPECT_FALSE(formation.ClearAt(4, e2->guid));
    EXPECT_TRUE(formation.ClearAt(4, e1->guid));
    EXPECT_THROW(formation.Set(6, e1), platform::Exception);
    // Reading past the last slot comes round to the start, whereas Set throws there.
    EXPECT_EQ(formation[7], formation[1]);

    // Slots 0 to 2 lie above 3 to 5. From 3, up is 0 and right of that is 1; from 5 there is
    // nothing further right, and from 0 nothing further left.
    EXPECT_EQ(FormationSelection::MoveSafeInBoard(3, Direction::UpperRight), 1);
    EXPECT_EQ(FormationSelection::MoveSafeInBoard(5, Direction::UpperRight), -1);
    EXPECT_EQ(FormationSelection::MoveSafeInBoard(0, Direction::BottomLeft), -1);
    // The neighbours come nearest first, without the slot itself.
    EXPECT_EQ(FormationSelection::GetIndexOnSameRow(5), (std::vector<int32_t>{4, 3}));
    EXPECT_FLOAT_EQ(SizeExtensions::GetMiddleHeight(EnemySize::Big), 3.1f);

    // Slots are 0-5 and -1 is no slot: anything off the board gives no slot.
    for (const int32_t off : {-1, -2, 6, 7, 9, 100}) {
        // Adds the slot number to a failure message, since the same checks run for six values.
        SCOPED_TRACE(off);
        for (int32_t d = 0; d <= static_cast<int32_t>(Direction::Middle); ++d)
            EXPECT_EQ(FormationSelection::MoveSafeInBoard(off, static_cast<Direction>(d)), -1);
        EXPECT_EQ(FormationSelection::GetIndexOnSameColumn(off), -1);
        EXPECT_EQ(FormationSelection::GetSafeHorizontallyInBoard(off, 0), -1);
        EXPECT_EQ(FormationSelection::GetSafeHorizontallyInBoard(off, 1), -1);
        EXPECT_TRUE(FormationSelection::MoveManySafeInBoard(off, {Direction::Middle, Direction::Up}).empty());
    }
    // Slots in a column are three apart: 2 pairs with 5, and 3 with 0.
    EXPECT_EQ(FormationSelection::GetIndexOnSameColumn(2), 5);
    EXPECT_EQ(FormationSelection::GetIndexOnSameColumn(3), 0);
    EXPECT_EQ(FormationSelection::GetSafeHorizontallyInBoard(4, 1), 5);
    // A size outside the enum has no height to return, so it throws.
    EXPECT_THROW(SizeExtensions::GetTopPointY(static_cast<EnemySize>(9)), platform::Exception);
}

TEST_F(EntityFixture, IdentityPassiveOrderAndClones) {
    auto player = std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1),
                                                 Categories::None, Categories::None, std::vector<int32_t>{});
    auto& passives = player->PassiveManager();
    // Filed with priorities 5, 1 and 0, the reverse of the order in which they must be listed.
    ASSERT_TRUE(passives.TryAddPassive({PassiveType::Perk, 1000, 1, "p"}, player->guid));  // priority 5
    ASSERT_TRUE(passives.TryAddPassive({PassiveType::Buff, 201, 1, "b"}, player->guid));   // priority 1
    ASSERT_TRUE(passives.TryAddPassive({PassiveType::Buff, std::string("perk_1002"), 1, "k"},
                                       player->guid));  // no record
    auto listed = player->Passives();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0]->logic, "perk_1002");  // no record counts as 0, whatever its group
    EXPECT_EQ(listed[1]->configId, 201);
    EXPECT_EQ(listed[2]->configId, 1000);

    auto item = NewItem(1);
    // A separate object with the same guid and config id counts as the same entity, so identity
    // does not rest on the address.
    ItemEntity twin(item->guid, item->configId, item->ownerGuid, 0);
    EXPECT_TRUE(Entity::IdentityComparer::Equals(item.get(), &twin));
    // The same ids on a player do not match an item: the kind of entity is part of its identity.
    PlayerEntity samePlayerId(item->guid, item->configId, Categories::None, Categories::None, {});
    EXPECT_FALSE(Entity::IdentityComparer::Equals(item.get(), &samePlayerId));

    auto clone = NewItem(1);
    // Set before the cloning, so that the clone starts from the original's stats and the last
    // check can tell the two apart.
    item->StatManager().SetStat({StatType::Attack, 3, {}});
    clone->CloneEntity(*item);
    // The tag dictionary is shared between original and clone, so a write through one shows in the
    // other.
    clone->TagToEndTurnDict()[EntityTag::Taunt] = 4;
    EXPECT_EQ(item->TagToEndTurnDict().at(EntityTag::Taunt), 4);
    // Stats are separate after cloning: 9 on the clone leaves the original at 3.
    clone->StatManager().SetStat({StatType::Attack, 9, {}});
    EXPECT_FLOAT_EQ(item->StatManager().GetStatValue(StatType::Attack), 3);
}

}  // namespace
}  // namespace Game
