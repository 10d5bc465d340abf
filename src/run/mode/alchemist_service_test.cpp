/*
 * Drives AlchemistService through its public calls against recording fakes for popups, refreshes,
 * toasts and the combat world. The fixture installs a small item table and four recipes in the
 * process-wide loader and ports, then builds the service on a hero with two items and 7 craft
 * gems. Each test picks a recipe by its id, which fills the material slots, then merges, clicks or
 * opens the chooser. What follows is read back from the inventory and from the calls the fakes
 * kept. Installed state is static, so it is reset both before and after every test.
 */
#include "run/mode/alchemist_service.h"

#include <gtest/gtest.h>

#include "config/loader/loader.h"
#include "config/tables/battle/rarity_weight_config.h"
#include "platform/frame_loop.h"
#include "run/combat_model/recording_animation_clip_factory.h"
#include "run/combat_model/world/recording_combat_world.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/player_entity.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game {
namespace {

using Ingredient = Config::AlchemistIngredientRecord;
using Popups = GameSystem::Port<GameSystem::IPopupController>;
using GameSystem::PopupIndex;

// Builds an ingredient whose defaults ask for nothing: Id::Invalid and the None values leave that
// property open, so Wants(Id::Invalid) fits any item and each argument given narrows the match.
// The rank counts for a recipe's result, where it becomes the rank of the new item.
Ingredient Wants(Id id, ItemEntityMaterial material = ItemEntityMaterial::None, Rarity rarity = Rarity::None,
                 ItemEntityTag tags = ItemEntityTag::None, int32_t rank = 0) {
    Ingredient ingredient;
    ingredient.id = id;
    ingredient.material = material;
    ingredient.rarity = rarity;
    ingredient.tags = tags;
    ingredient.rank = rank;
    return ingredient;
}

class AlchemistTest : public ::testing::Test {
protected:
    // The order matters: the tables must be installed and the hero built before the service, whose
    // constructor looks the hero's recipe ids up. A failed ASSERT here ends the set-up, and gtest
    // then skips the test body but still runs TearDown.
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        GuidProvider::Restart();
        auto set = std::make_shared<Config::TableSet>();
        auto items = std::make_shared<Config::ItemConfig>();
        auto item = [](int32_t id, ItemEntityMaterial material, Rarity rarity, ItemEntityTag tags) {
            Config::ItemRecord record;
            record.id = Id(id);
            record.material = material;
            record.rarity = rarity;
            record.tags = tags;
            return record;
        };
        ASSERT_FALSE(
            items
                ->SetRecords({item(1001, ItemEntityMaterial::Wood, Rarity::Common, ItemEntityTag::Sword),
                              item(1002, ItemEntityMaterial::Gold, Rarity::Rare, ItemEntityTag::Attack),
                              item(1003, ItemEntityMaterial::Iron, Rarity::Epic,
                                   static_cast<ItemEntityTag>(static_cast<int32_t>(ItemEntityTag::Sword) |
                                                              static_cast<int32_t>(ItemEntityTag::Attack)))})
                .IsErr());
        set->ItemConfig = items;
        set->ItemRarityWeightConfig = std::make_shared<Config::RarityWeightConfig>();
        auto recipes = std::make_shared<Config::AlchemistConfig>();
        // The recipe that succeeds: the hero holds one 1001 and one 1002, and the price of 5 fits
        // into 7 gems. The three below are copies of it, so each differs only in the fields set
        // again.
        Config::AlchemistRecord merge;
        merge.id = 1;
        merge.materials = {Wants(Id(1001)), Wants(Id(1002))};
        merge.item = Wants(Id(1003), ItemEntityMaterial::None, Rarity::None, ItemEntityTag::None, 1);
        merge.price = 5;
        // Names 1001 in both slots while the hero starts with a single one.
        Config::AlchemistRecord twice = merge;
        twice.id = 2;
        twice.materials = {Wants(Id(1001)), Wants(Id(1001))};
        // Mixes a slot with a named id and a slot open to any wood, which pre-selection treats
        // differently.
        Config::AlchemistRecord anyWood = merge;
        anyWood.id = 3;
        anyWood.materials = {Wants(Id(1001)), Wants(Id::Invalid, ItemEntityMaterial::Wood)};
        // Asks for a Mythic result, while the item table stops at Epic, so no candidate exists
        // although materials and gems suffice.
        Config::AlchemistRecord impossible = merge;
        impossible.id = 4;
        impossible.item = Wants(Id::Invalid, ItemEntityMaterial::None, Rarity::Mythic);
        ASSERT_FALSE(recipes->SetRecords({merge, twice, anyWood, impossible}).IsErr());
        set->AlchemistConfig = recipes;
        Config::Loader::Install(set);

        clips = std::make_shared<RecordingAnimationClipFactory>();
        run = std::make_shared<BaseGameplayModeData>(clips);
        run->randomState = RandomState::New();
        // The list holds the hero's recipe ids; 99 has no record, so five ids give four goods.
        run->player =
            std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1), Categories::None,
                                           Categories::None, std::vector<int32_t>{1, 2, 3, 4, 99});
        Give(1001);
        Give(1002);
        run->player->Inventory().AddCurrency(CurrencyType::CraftGem, 7);
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        Popups::Install(popups);
        refresh = std::make_shared<RecordingPopupRefresh>();
        PopupRefresh::Install(refresh);
        toasts = std::make_shared<RecordingToastNotification>();
        ToastNotification::Install(toasts);
        alchemist = std::make_unique<AlchemistService>(*run, world);
    }
    // The service goes first because it keeps references to the run data and the world; the
    // statics are then cleared so that the next test starts without this one's tables and fakes.
    void TearDown() override {
        alchemist.reset();
        Popups::ResetForTesting();
        PopupRefresh::ResetForTesting();
        ToastNotification::ResetForTesting();
        Config::Loader::ResetForTesting();
        GuidProvider::Restart();
        platform::FrameLoop::ResetForTesting();
    }

    // Each call makes a new entity with its own guid and rank 0, so giving 1001 twice adds two
    // separate items with the same config id.
    void Give(int32_t id) {
        (void)run->player->Inventory().AddItem(std::make_shared<ItemEntity>(
            GuidProvider::NewGid(EntityType::Item), Id(id), run->player->guid, 0));
    }
    std::vector<std::string> Items() const {
        std::vector<std::string> out;
        for (const auto& item : run->player->Inventory().Items()) out.push_back(item->configId.ToString());
        return out;
    }
    int32_t Gems() const { return run->player->Inventory().GetCurrencyAmount(CurrencyType::CraftGem); }
    // The goods index of a recipe id.
    int32_t Recipe(int32_t id) const {
        const auto& goods = alchemist->Exchange().goods();
        for (size_t i = 0; i < goods.size(); ++i)
            if (goods[i].item.id == id) return static_cast<int32_t>(i);
        // No goods entry carries this id; -1 is no valid index and must not be used on goods().
        return -1;
    }

    std::shared_ptr<RecordingAnimationClipFactory> clips;
    std::shared_ptr<BaseGameplayModeData> run;
    RecordingCombatWorld world;
    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    std::shared_ptr<RecordingPopupRefresh> refresh;
    std::shared_ptr<RecordingToastNotification> toasts;
    std::unique_ptr<AlchemistService> alchemist;
};

TEST_F(AlchemistTest, TheRecipesOfTheHeroInOrderAMissingOneLeftOut) {
    const auto& goods = alchemist->Exchange().goods();
    ASSERT_EQ(goods.size(), 4u);
    EXPECT_EQ(goods[0].item.id, 1);
    EXPECT_EQ(goods[3].item.id, 4);
    EXPECT_EQ(goods[0].goodsState, GoodsState::CanBuy);

    // The store shows the hero's craft gems, and a click on a recipe opens its merge popup.
    auto show = alchemist->ShowPopupAsync();
    ASSERT_TRUE(show.IsCompletedSuccessfully());
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].index, PopupIndex::AlchemistStore);
    // The cast gives null for a state of another type, hence the check before the fields are read.
    auto store = std::dynamic_pointer_cast<AlchemistStorePopupState>(popups->shown[0].state);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->mergeGemValue, 7);
    EXPECT_EQ(store->controller, &alchemist->Exchange());
    store->onClickItem(0);
    EXPECT_EQ(popups->shown.back().index, PopupIndex::MergeItem);
}

TEST_F(AlchemistTest, MatchingAnItemAgainstAnIngredient) {
    auto& exchange = alchemist->Exchange();
    const auto items = Config::Loader::ItemConfig();
    const auto& wood = *(*items)[Id(1001)];
    const auto& gold = *(*items)[Id(1002)];
    struct Row {
        const char* name;
        const Config::ItemRecord* item;
        Ingredient ingredient;
        bool plain;
        bool substituted;
    };
    // The wood item is a common Sword, the gold one a rare Attack item. With substitution on, gold
    // passes for a tag or material it lacks, but rarity still binds: Rare fails against Epic in
    // both passes. Wood gains nothing from the feature.
    const std::vector<Row> rows = {
        {"anything", &wood, Wants(Id::Invalid), true, true},
        {"its id", &wood, Wants(Id(1001)), true, true},
        {"another id", &wood, Wants(Id(1002)), false, false},
        {"its tags", &wood, Wants(Id::Invalid, {}, Rarity::None, ItemEntityTag::Sword), true, true},
        {"tags it lacks", &wood, Wants(Id::Invalid, {}, Rarity::None, ItemEntityTag::Attack), false, false},
        {"gold for tags", &gold, Wants(Id::Invalid, {}, Rarity::None, ItemEntityTag::Sword), false, true},
        {"its material", &wood, Wants(Id::Invalid, ItemEntityMaterial::Wood), true, true},
        {"another material", &wood, Wants(Id::Invalid, ItemEntityMaterial::Iron), false, false},
        {"gold for iron and swords", &gold,
         Wants(Id::Invalid, ItemEntityMaterial::Iron, Rarity::None, ItemEntityTag::Sword), false, true},
        {"any rarity", &gold, Wants(Id::Invalid, {}, Rarity::None), true, true},
        {"its rarity", &gold, Wants(Id::Invalid, {}, Rarity::Rare), true, true},
        {"another rarity", &wood, Wants(Id::Invalid, {}, Rarity::Rare), false, false},
        {"gold is still not rare enough", &gold, Wants(Id::Invalid, {}, Rarity::Epic), false, false},
    };
    // The same service is used for both passes, so the feature flag has to be read when an item is
    // matched, not kept from construction.
    for (bool substitution : {false, true}) {
        run->alchemistData.features =
            substitution ? AlchemistData::Features::GoldMaterialSubstitution : AlchemistData::Features::None;
        for (const auto& row : rows) {
            const bool expected = substitution ? row.substituted : row.plain;
            auto entity = std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item), row.item->id,
                                                       run->player->guid, 0);
            EXPECT_EQ(exchange.IsValidItem(*entity, row.ingredient), expected)
                << row.name << (substitution ? " with substitution" : "");
        }
    }
}

TEST_F(AlchemistTest, PreSelectionTakesTheFirstMatchForNamedIdsOnly) {
    // A second 1001, so that one is left for slot 1 once slot 0 has taken its own.
    Give(1001);
    auto& exchange = alchemist->Exchange();
    exchange.SelectItemToExchange(Recipe(3));
    const auto& chosen = exchange.SelectedMaterials();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].configId, Id(1001));
    // Wood is at hand for this slot, but it names no id, so the choice stays with the player.
    EXPECT_EQ(chosen[1], SelectionToken::Empty);
    ASSERT_FALSE(popups->shown.empty());
    EXPECT_EQ(popups->shown.back().index, PopupIndex::MergeItem);

    // The chooser for slot 1 offers the 1001s less the one slot 0 holds.
    exchange.SelectItemMaterials(Wants(Id::Invalid, ItemEntityMaterial::Wood), 1);
    // Two 1001s held less one in slot 0 leaves a single entry with a stack of 1; the gold item
    // does not match wood.
    ASSERT_EQ(exchange.Selections().size(), 1u);
    EXPECT_EQ(exchange.Selections()[0].stack, 1);
    // The 0 is an index into Selections(), not an item id or a slot. The slot is the one passed to
    // SelectItemMaterials, which therefore has to run first.
    auto pick = exchange.SelectAsync({0});
    ASSERT_TRUE(pick.IsCompletedSuccessfully());
    EXPECT_EQ(exchange.SelectedMaterials()[1].configId, Id(1001));
    ASSERT_EQ(refresh->calls.size(), 1u);
    EXPECT_EQ(refresh->calls[0].index, PopupIndex::MergeItem);
}

// Pre-selection looks at each slot by itself, so the single 1001 appears in both. The merge has to
// count the slots together: two wanted, one held, so it fails before items, gems or clips are
// touched.
TEST_F(AlchemistTest, OneItemPreSelectedForTwoSlotsFailsWithNothingChanged) {
    auto& exchange = alchemist->Exchange();
    exchange.SelectItemToExchange(Recipe(2));
    EXPECT_EQ(exchange.SelectedMaterials()[0].configId, Id(1001));
    EXPECT_EQ(exchange.SelectedMaterials()[1].configId, Id(1001));
    auto merge = exchange.ExchangeAsync(0, {});
    ASSERT_TRUE(merge.IsCompletedSuccessfully());
    EXPECT_TRUE(merge.Result().IsErr());
    EXPECT_EQ(Items(), (std::vector<std::string>{"1001", "1002"}));
    EXPECT_EQ(Gems(), 7);
    EXPECT_TRUE(world.PlayCalls().empty());
}

TEST_F(AlchemistTest, AResultNoItemPassesFailsBeforeAnySpend) {
    auto& exchange = alchemist->Exchange();
    // Both materials are held and 5 of 7 gems would pay, which leaves the missing Mythic candidate
    // as the only reason to fail. The unchanged inventory below shows that the candidate is looked
    // for before anything is spent.
    exchange.SelectItemToExchange(Recipe(4));
    auto merge = exchange.ExchangeAsync(0, {});
    ASSERT_TRUE(merge.IsCompletedSuccessfully());
    EXPECT_TRUE(merge.Result().IsErr());
    EXPECT_EQ(Items(), (std::vector<std::string>{"1001", "1002"}));
    EXPECT_EQ(Gems(), 7);
}

TEST_F(AlchemistTest, AMergeEndToEnd) {
    auto& exchange = alchemist->Exchange();
    exchange.SelectItemToExchange(Recipe(1));
    // Index 5 lies outside the four goods; the merge still works because it follows the recipe
    // selected above.
    auto merge = exchange.ExchangeAsync(5, {});
    ASSERT_TRUE(merge.IsCompletedSuccessfully());
    EXPECT_FALSE(merge.Result().IsErr());
    EXPECT_EQ(Items(), (std::vector<std::string>{"1003"}));
    // The rank comes from the recipe's result, not from the materials, which both have rank 0.
    EXPECT_EQ(run->player->Inventory().Items()[0]->rank, 1);
    // 7 gems less the price of 5.
    EXPECT_EQ(Gems(), 2);
    // The gem change was played; the result shown, the merge popup hidden, the store refreshed.
    ASSERT_EQ(world.PlayCalls().size(), 1u);
    EXPECT_FALSE(world.PlayCalls()[0].clips.empty());
    EXPECT_EQ(popups->shown.back().index, PopupIndex::ItemResult);
    EXPECT_EQ(popups->hidden, std::vector<PopupIndex>{PopupIndex::MergeItem});
    ASSERT_EQ(refresh->calls.size(), 1u);
    EXPECT_EQ(refresh->calls[0].index, PopupIndex::AlchemistStore);
    // The merge must leave the trigger scope where it began, or later effects would be gathered
    // under a scope of its own.
    EXPECT_EQ(run->triggerScope->CurrentScopeID(), 0);
}

TEST_F(AlchemistTest, TheMergeButtonChecksIngredientsThenGems) {
    auto& exchange = alchemist->Exchange();
    // Slot 1 of this recipe stays empty after pre-selection, so the click stops at the ingredients
    // even though 7 gems cover the price.
    exchange.SelectItemToExchange(Recipe(3));
    exchange.OnClickMerge();
    ASSERT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(toasts->shown[0].Description, "Not enough ingredients!");
    EXPECT_EQ(toasts->shown[0].Duration, 0.5f);
    exchange.SelectItemToExchange(Recipe(1));
    // A negative amount takes gems away: 7 - 3 = 4, one short of the price. It happens after the
    // recipe was selected, so the click has to read the current balance.
    run->player->Inventory().AddCurrency(CurrencyType::CraftGem, -3);
    exchange.OnClickMerge();
    ASSERT_EQ(toasts->shown.size(), 2u);
    EXPECT_EQ(toasts->shown[1].Description, "Not enough craft gem!");
    EXPECT_EQ(Items(), (std::vector<std::string>{"1001", "1002"}));
}

}  // namespace
}  // namespace Game
