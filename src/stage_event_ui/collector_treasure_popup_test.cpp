// The collector's treasure popup from its shipped layout, opened by the real collector of a new run
// through the real popup controller, stepped on a fine clock and tapped with the scripted pointer.
#include "stage_event_ui/collector_treasure_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/tables/battle/item_config.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_effect.h"
#include "stage_event_ui/testing/merchant_day_fixture.h"
#include "stage_events/events/collector.h"
#include "widgets/item_icon_element.h"

namespace Game::StageEventPopups {
namespace {

using Navigation::Popup::PopupIndex;

class CollectorTreasurePopupTest : public Testing::MerchantDayFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        OpenMerchantDay({PopupIndex::CollectorTreasure, PopupIndex::ChooseItem, PopupIndex::ItemResult});
        run->stage = 16;
    }
    void TearDown() override {
        collector.reset();
        MerchantDayFixture::TearDown();
    }
    CollectorTreasurePopup& Popup() {
        CollectorTreasurePopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::CollectorTreasure, popup);
        return *popup;
    }
    // A held item of the highest rarity the tables have: it buys any treasure.
    void GiveBest() {
        const Config::ItemRecord* best = nullptr;
        for (const auto& [id, item] : Config::Loader::ItemConfig()->Records())
            if (!best || item.rarity > best->rarity) best = &item;
        ASSERT_NE(best, nullptr);
        auto item = std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item), best->id,
                                                 run->player->guid, 0);
        ASSERT_FALSE(run->player->Inventory().AddItem(item).IsErr());
    }
    void OpenTreasures() {
        collector = std::make_unique<StageEvents::Collector>();
        collector->Inject(*run, executer, world);
        auto enter = collector->EnterAsync(nullptr, {});
        Run(0.1);
        ASSERT_TRUE(enter.IsCompleted());
        store = collector->SelectAsync({Gameplay::StageEvents::ChoiceIndex(0)}, {});
        Run(1.0);
        ASSERT_TRUE(Stacked(PopupIndex::CollectorTreasure));
    }
    static bool Shaded(Widgets::ItemIconElement* cell) {
        for (auto* image : cell->gameObject().GetComponentsInChildren<platform::Image>(true))
            if (auto* effect = image->gameObject().GetComponent<platform::UIEffect>();
                effect && effect->colorIntensity() > 0)
                return true;
        return false;
    }
    const std::vector<StageEvents::Collector::ExchangeItemService::Offer>& Offers() {
        return collector->Service()->goods();
    }

    std::unique_ptr<StageEvents::Collector> collector;
};

TEST_F(CollectorTreasurePopupTest, ShowsEveryTreasureInRowsOfThreeWithoutCountOrStars) {
    OpenTreasures();
    const auto& offers = Offers();
    ASSERT_FALSE(offers.empty());
    EXPECT_EQ(Popup().Rows(), static_cast<int32_t>((offers.size() + 2) / 3));
    auto cells = Popup().Cells();
    ASSERT_EQ(cells.size(), offers.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->state().ConfigId(), offers[i].item->configId);
        EXPECT_EQ(cells[i]->state().Amount(), -1);
        EXPECT_FALSE(Shaded(cells[i]));
    }
    // Each treasure's row: a cell of column c sits right of column c - 1 on the same row.
    if (cells.size() >= 2) {
        EXPECT_LT(cells[0]->transform().position().x, cells[1]->transform().position().x);
        EXPECT_FLOAT_EQ(cells[0]->transform().position().y, cells[1]->transform().position().y);
    }
    if (cells.size() >= 4) {
        EXPECT_GT(cells[0]->transform().position().y, cells[3]->transform().position().y);
    }
}

TEST_F(CollectorTreasurePopupTest, ATapAsksTheServiceForThatTreasureAndATradeFliesItToTheBag) {
    ASSERT_NO_FATAL_FAILURE(GiveBest());
    OpenTreasures();
    ASSERT_GE(Offers().size(), 2u);
    Tap(*Popup().Cells()[1]);
    Run(0.2);
    EXPECT_EQ(collector->Service()->OfferToken().configId, Offers()[1].item->configId);
    // The rest of the trade as the trading popup and the chooser hand it on.
    auto& service = *collector->Service();
    service.RequestFromItem();
    ASSERT_FALSE(service.Selections().empty());
    auto picked = service.SelectAsync({static_cast<int32_t>(service.Selections().size()) - 1}, {});
    Run(0.5);
    service.OnTradeItem(true);
    Run(0.5);
    ASSERT_EQ(Offers()[1].goodsState, GoodsState::OutOfStock);
    // The stage event refreshes the treasures naming the traded one once its result is closed.
    auto refresh = collector->RefreshViewAsync(1);
    Run(0.25);
    EXPECT_TRUE(Shaded(Popup().Cells()[1]));
    EXPECT_FALSE(Shaded(Popup().Cells()[0]));
    EXPECT_EQ(Popup().TradeEffectsPlayed(), 0);  // the trail waits 0.3 s first
    Run(2.0);
    EXPECT_EQ(Popup().TradeEffectsPlayed(), 1);
    // A sold treasure still reaches the service, which decides.
    Tap(*Popup().Cells()[1]);
    Run(0.2);
    EXPECT_EQ(collector->Service()->OfferToken().configId, Offers()[1].item->configId);
}

TEST_F(CollectorTreasurePopupTest, NoTradeOrAnIndexPastTheListPlaysNothing) {
    OpenTreasures();
    auto none = collector->RefreshViewAsync(-1);
    Run(1.0);
    auto past = collector->RefreshViewAsync(static_cast<int32_t>(Offers().size()));
    Run(1.0);
    EXPECT_EQ(Popup().TradeEffectsPlayed(), 0);
    EXPECT_TRUE(Stacked(PopupIndex::CollectorTreasure));
}

TEST_F(CollectorTreasurePopupTest, TheCloseButtonLeavesAndTheBagButtonAsksTheStageEvent) {
    OpenTreasures();
    Tap(*Popup().settings.btnInventory);
    EXPECT_EQ(world.playerInventoryClicks, 1);
    Tap(*Popup().settings.btnHide);
    Run(1.0);
    EXPECT_FALSE(Stacked(PopupIndex::CollectorTreasure));
}

}  // namespace
}  // namespace Game::StageEventPopups
