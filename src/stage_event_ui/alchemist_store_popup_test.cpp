// The alchemist's store from its shipped layout through the real popup controller: its rows of
// three, the locked recipes, the taps, and the slots' show motion before and after a scroll.
#include "stage_event_ui/alchemist_store_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/tables/battle/item_config.h"
#include "navigation/common/popup_tweening.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/player_entity.h"
#include "run/mode/alchemist_service.h"
#include "run/mode/ports/exchanger.h"
#include "stage_event_ui/choose_item_element.h"
#include "stage_event_ui/choose_item_popup.h"
#include "stage_event_ui/merge_item_icon_element.h"
#include "stage_event_ui/merge_item_popup.h"
#include "stage_event_ui/testing/merchant_day_fixture.h"
#include "stage_event_ui/testing/stage_event_popup_fixture.h"
#include "widgets/base/base_icon.h"
#include "widgets/button_general.h"

namespace Game::StageEventPopups {
namespace {

using Navigation::Popup::PopupIndex;

// Recipes whose results are held items 1001, 1002, ...; the states as given.
class Recipes final : public IMergeIngredientController {
public:
    // goods() hands out a reference to this vector, so it must stay unchanged and alive while a
    // popup reads from it.
    std::vector<Goods<Config::AlchemistRecord>> recipes;
    explicit Recipes(std::vector<GoodsState> states) {
        for (size_t i = 0; i < states.size(); ++i) {
            Config::AlchemistRecord record;
            record.id = static_cast<int32_t>(i) + 1;
            // Record ids run on from 1 while the result items repeat after nine: i = 8 gives
            // record 9 with item 1009, and i = 9 gives record 10 with item 1001 again. Tests with
            // more than nine recipes must therefore tell slots apart by index, not by item id.
            record.item.id = Id(1001 + static_cast<int32_t>(i % 9));
            recipes.emplace_back(record, 1, Resource::Free, states[i], 0.0f);
        }
    }
    const std::vector<Goods<Config::AlchemistRecord>>& goods() const override { return recipes; }
    // Succeeds without suspending and changes nothing; the store tests look at slots and taps, not
    // at a merge's outcome.
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t, platform::CancellationToken) override {
        co_return Quendar::Core::Result<>::Ok();
    }
    bool IsExchangeable(int32_t) const override { return true; }
    void SelectItemToExchange(int32_t) override {}
};

class AlchemistStorePopupTest : public Testing::StageEventPopupFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        OpenRoot({PopupIndex::AlchemistStore});
    }
    // The popup must already exist in the controller, which SetUp's OpenRoot provides for; the
    // result is dereferenced straight away.
    AlchemistStorePopup& Popup() {
        AlchemistStorePopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::AlchemistStore, popup);
        return *popup;
    }
    // The state holds the address of the recipes and a callback into this fixture, so both must
    // outlive the popup's use of the state. Each tap is appended to tapped, which keeps the order
    // as well as the indices.
    std::shared_ptr<AlchemistStorePopupState> StateOf(Recipes& recipes, int32_t gems = 7) {
        auto state = std::make_shared<AlchemistStorePopupState>();
        state->controller = &recipes;
        state->mergeGemValue = gems;
        state->onClickItem = [this](int32_t index) { tapped.push_back(index); };
        return state;
    }
    // The task is kept in a member so that it outlives this call while Run moves time on. Passing
    // 0 seconds leaves the show motion for the test to step through by itself.
    void Open(std::shared_ptr<AlchemistStorePopupState> state, double seconds = 1.5) {
        shown = controller->ShowPopupAsync(PopupIndex::AlchemistStore, std::move(state), {});
        Run(seconds);
    }
    // Looks through the slots in view, so a null result means that the recipe is not on screen at
    // the moment, not that it is missing from the store.
    AlchemistElement* Recipe(int32_t index) {
        for (auto* element : Popup().Elements())
            if (element->ElementState().index == index) return element;
        return nullptr;
    }
    static float ScaleOf(AlchemistElement* element) { return element->content->localScale().x; }

    platform::Task<> shown;
    std::vector<int32_t> tapped;
};

TEST_F(AlchemistStorePopupTest, RecipesFillRowsOfThreeAndALockedRecipeStillReachesTheAlchemist) {
    // Four recipes need two rows of three, with recipe 3 alone in the second. The states set
    // CannotAfford beside OutOfStock to show that they are drawn differently.
    Recipes recipes(
        {GoodsState::CanBuy, GoodsState::CannotAfford, GoodsState::OutOfStock, GoodsState::CanBuy});
    Open(StateOf(recipes));
    auto& popup = Popup();
    EXPECT_EQ(popup.settings.list->NumberOfCells(), 2);
    EXPECT_EQ(popup.settings.titleText->text(), "Alchemist");
    // The second row shows its first slot only.
    auto* second = dynamic_cast<AlchemistCollection*>(popup.settings.list->GetCellViewAtDataIndex(1));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->elements[0]->gameObject().activeSelf());
    EXPECT_FALSE(second->elements[1]->gameObject().activeSelf());
    EXPECT_FALSE(second->elements[2]->gameObject().activeSelf());
    ASSERT_EQ(popup.Elements().size(), 4u);
    for (int32_t i = 0; i < 4; ++i) {
        auto* element = Recipe(i);
        ASSERT_NE(element, nullptr);
        // Recipe 2 is the one that is OutOfStock. Recipe 1, which is CannotAfford, must keep its
        // normal tone and show no lock.
        const bool locked = i == 2;
        EXPECT_EQ(element->lockIcon->activeSelf(), locked) << i;
        EXPECT_EQ(element->itemIconElement->settings._shadeEffect->toneIntensity() > 0, locked) << i;
        EXPECT_EQ(element->itemIconElement->state().ConfigId(), Id(1001 + i));
        EXPECT_TRUE(element->itemIconElement->state().IsResultItem());
        EXPECT_FLOAT_EQ(element->canvasGroup->alpha(), 1);
    }
    // The locked recipe is tapped first, so the expected list {2, 0} proves both that its tap
    // arrives and that the indices come in tap order.
    Tap(*Recipe(2)->itemIconElement);
    Tap(*Recipe(0)->itemIconElement);
    EXPECT_EQ(tapped, (std::vector<int32_t>{2, 0}));
}

TEST_F(AlchemistStorePopupTest, NoRecipesDrawZeroRowsAndTheRest) {
    Recipes none({});
    Open(StateOf(none, 12));
    EXPECT_EQ(Popup().settings.list->NumberOfCells(), 0);
    EXPECT_TRUE(Popup().Elements().empty());
    EXPECT_EQ(Popup().settings.titleText->text(), "Alchemist");
    EXPECT_TRUE(Popup().gameObject().activeInHierarchy());
}

TEST_F(AlchemistStorePopupTest, SlotsGrowInRecipeOrderUntilTheListIsScrolledAndAgainAfterARefresh) {
    // Eighteen recipes fill six rows, and the last one, data index 5 with recipes 15 to 17, starts
    // out of view. The scroll below needs such a row.
    Recipes recipes(std::vector<GoodsState>(18, GoodsState::CanBuy));
    Open(StateOf(recipes), 0);
    // The tenth recipe starts its growth 0.09 s after the first.
    double first = -1, tenth = -1;
    // Steps one frame at a time and notes when each slot's scale first leaves zero. Both times are
    // taken at the start of their frame, so that offset cancels out in the difference. The one
    // second limit ends the loop if a slot does not grow.
    for (double t = 0; t < 1.0 && (first < 0 || tenth < 0); t += kDt) {
        Run(kDt);
        if (first < 0 && Recipe(0) && ScaleOf(Recipe(0)) > 0) first = t;
        if (tenth < 0 && Recipe(9) && ScaleOf(Recipe(9)) > 0) tenth = t;
    }
    ASSERT_GE(first, 0);
    ASSERT_GE(tenth, 0);
    // Slot 9 waits 9 × 0.01 = 0.09 s longer than slot 0. Either start can be seen up to a frame
    // late, hence the tolerance of two frames.
    EXPECT_NEAR(tenth - first, 0.09, 2 * kDt);
    // Growth takes 0.5 s, so another second is enough for slot 9 to reach full size and start
    // taking taps.
    Run(1.0);
    EXPECT_FLOAT_EQ(ScaleOf(Recipe(9)), 1);
    EXPECT_TRUE(Recipe(9)->canvasGroup->interactable());

    // A scroll: the rows that come into view are there at once.
    EXPECT_EQ(Recipe(17), nullptr);
    // Recipe 17 sits in row 17 / 3 = 5. The jump takes 0.2 s and the run 0.25 s, while a slot with
    // motion would need 0.17 s of delay and 0.5 s of growth. Full scale at this point therefore
    // means that no motion was played.
    Popup().settings.list->JumpToDataIndex(5, 0, 0, true, platform::Ease::Linear, 0.2f);
    Run(0.25);
    ASSERT_NE(Recipe(17), nullptr);
    EXPECT_FALSE(AlchemistStorePopup::IsShowMotion());
    EXPECT_FLOAT_EQ(ScaleOf(Recipe(17)), 1);
    EXPECT_FLOAT_EQ(Recipe(17)->canvasGroup->alpha(), 1);

    // A refresh goes back to the top and the rows grow again.
    auto refresh = Popup().RefreshAsync(StateOf(recipes), {});
    Run(kDt);
    EXPECT_TRUE(AlchemistStorePopup::IsShowMotion());
    ASSERT_NE(Recipe(0), nullptr);
    EXPECT_LT(ScaleOf(Recipe(0)), 1);
    EXPECT_FALSE(Recipe(0)->canvasGroup->interactable());
}

// The shipped recipe 1 (two Iron Commons for a random Iron Uncommon, 20 craft gems) merged by taps
// on the real store, ring and chooser of the real alchemist of a new run.
class AlchemistMergeByTapsTest : public Testing::MerchantDayFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        OpenMerchantDay({PopupIndex::AlchemistStore, PopupIndex::MergeItem, PopupIndex::ChooseItem,
                         PopupIndex::ItemResult});
        // With a single recipe held, the store has a single slot, and the test can tap it without
        // searching.
        run->player->recipeIndices = {1};
        for (auto& item : run->player->Inventory().Items())
            run->player->Inventory().RemoveItemWithGuid(item->guid);
        // These two become the sole materials in the emptied inventory, so the item count after
        // the merge depends on the merge alone.
        for (int32_t id : {1019, 1020}) {
            auto item = std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item), Id(id),
                                                     run->player->guid, 0);
            // A fatal failure here ends SetUp, and the test body is then skipped.
            ASSERT_FALSE(run->player->Inventory().AddItem(item).IsErr());
        }
        auto& inventory = run->player->Inventory();
        // Adds the difference so that the run holds exactly 30 gems whatever it started with: a
        // start of 12 gets 18 more. The recipe's cost of 20 then leaves 10.
        inventory.AddCurrency(CurrencyType::CraftGem,
                              30 - inventory.GetCurrencyAmount(CurrencyType::CraftGem));
        alchemist = std::make_unique<AlchemistService>(*run, world);
    }
    void TearDown() override {
        // The service was built on the run and the world, so it goes before the base fixture is
        // torn down.
        alchemist.reset();
        MerchantDayFixture::TearDown();
    }
    template <class T>
    T& On(PopupIndex index) {
        T* popup = nullptr;
        controller->TryGetPopup(index, popup);
        return *popup;
    }
    // Chooses the first item of the chooser on top: its icon, then the confirm button if it has one.
    void ChooseFirst() {
        // A failed ASSERT returns from this helper but not from the test, so callers wrap the call
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(controller->GetTopPopup(), PopupIndex::ChooseItem);
        auto& chooser = On<ChooseItemPopup>(PopupIndex::ChooseItem);
        auto* icon = chooser.ElementFor(0);
        ASSERT_NE(icon, nullptr);
        Tap(*icon);
        Run(0.5);
        // Tapping the icon may already have closed the chooser, so the confirm button is tapped
        // just when the chooser is still on top and the button is active.
        if (controller->GetTopPopup() == PopupIndex::ChooseItem && chooser.settings.btnChoose &&
            chooser.settings.btnChoose->Btn()->gameObject().activeInHierarchy()) {
            Tap(*chooser.settings.btnChoose->Btn());
            Run(1.0);
        }
    }

    std::unique_ptr<AlchemistService> alchemist;
};

TEST_F(AlchemistMergeByTapsTest, StoreRecipeSlotsChooserAndMergeSpendTheMaterialsAndGems) {
    auto shown = alchemist->ShowPopupAsync();
    Run(1.5);
    ASSERT_EQ(controller->GetTopPopup(), PopupIndex::AlchemistStore);
    auto& store = On<AlchemistStorePopup>(PopupIndex::AlchemistStore);
    ASSERT_EQ(store.Elements().size(), 1u);
    Tap(*store.Elements()[0]->itemIconElement->settings._btnOnClick);
    Run(1.0);
    ASSERT_EQ(controller->GetTopPopup(), PopupIndex::MergeItem);
    auto& merge = On<MergeItemPopup>(PopupIndex::MergeItem);
    // Both slots must be filled before merging. Each pass opens the chooser from one slot and has
    // to end with the merge popup back on top, or the next tap would land on the wrong popup.
    for (int32_t slot = 0; slot < 2; ++slot) {
        auto* element = merge.settings.circleControl->items[static_cast<size_t>(slot)];
        Tap(*element->settings.itemIconElement->settings._btnOnClick);
        // The chooser's icons rise in after its panel's show.
        Run(1.5);
        ASSERT_NO_FATAL_FAILURE(ChooseFirst());
        ASSERT_EQ(controller->GetTopPopup(), PopupIndex::MergeItem) << "slot " << slot;
    }
    EXPECT_EQ(alchemist->Exchange().SelectedMaterials().size(), 2u);
    Tap(*merge.settings.btnMerge);
    Run(2.0);
    // What the merge's direct call gives: both Iron Commons spent for one Iron Uncommon, 20 gems.
    const auto items = run->player->Inventory().Items();
    // Two materials out and one result in leaves one item. The result is random, so its material
    // and rarity are checked instead of its id.
    ASSERT_EQ(items.size(), 1u);
    const auto record = FindItemRecord(items[0]->configId);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->material, ItemEntityMaterial::Iron);
    EXPECT_EQ(record->rarity, Rarity::Uncommon);
    EXPECT_EQ(run->player->Inventory().GetCurrencyAmount(CurrencyType::CraftGem), 10);
}

}  // namespace
}  // namespace Game::StageEventPopups
