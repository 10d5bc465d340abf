// The trading popup from its shipped layout through the real popup controller: its two layouts,
// the trade button's one handler, the rarity warning, and a collector's trade tapped through it.
#include "stage_event_ui/trading_item_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "stage_event_ui/collector_treasure_popup.h"
#include "stage_event_ui/testing/merchant_day_fixture.h"
#include "stage_events/events/collector.h"
#include "widgets/button_general.h"
#include "widgets/item_description_element.h"
#include "widgets/item_icon_element.h"

namespace Game::StageEventPopups {
namespace {

using Navigation::Popup::PopupIndex;

// The second argument is the rank, so these tokens stand at rank 0. They are built from the config
// id alone, without an inventory entity, which is enough for the tests that fill the popup's state
// by hand.
SelectionToken Item(int32_t id) {
    return SelectionToken::FromItemConfigId(Id(id), 0, 1, true);
}

class TradingItemPopupTest : public Testing::MerchantDayFixture {
protected:
    // The base UI setup is called directly, and the merchant day is then opened with this test's
    // own list of popups. The last test walks from the treasure popup to the trade popup and the
    // chooser, so those three must be in the list.
    void SetUp() override {
        UiFixture::SetUp();
        OpenMerchantDay({PopupIndex::TradingItem, PopupIndex::CollectorTreasure, PopupIndex::ChooseItem,
                         PopupIndex::ItemResult});
        run->stage = 16;
    }
    // The collector was injected with the run, the executer and the world, so it is destroyed
    // before the fixture takes its own parts down. The order matters in the collector's test;
    // elsewhere the pointer is null and the reset does nothing.
    void TearDown() override {
        collector.reset();
        MerchantDayFixture::TearDown();
    }
    // The popup is looked up anew on each call. The lookup's result is not checked here, so call
    // this once the controller knows the popup.
    TradingItemPopup& Popup() {
        TradingItemPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::TradingItem, popup);
        return *popup;
    }
    // Both callbacks record into the fixture instead of trading: a request raises the counter, and
    // a processed trade appends the flag it was called with. A tap can thus be told apart by which
    // of the two changed.
    std::shared_ptr<StageEvents::TradingItemPopupState> StateOf(SelectionToken from, SelectionToken to) {
        auto state = std::make_shared<StageEvents::TradingItemPopupState>();
        state->fromItem = from;
        state->toItem = to;
        state->requestFromItem = [this] { ++requests; };
        state->process = [this](bool present) { processed.push_back(present); };
        return state;
    }
    // As the service does: hidden, then opened anew with the new state.
    void Open(std::shared_ptr<StageEvents::TradingItemPopupState> state) {
        // The waits outlast the popup's animation constants. Hiding fades for 0.15 s against a
        // wait of 0.3; on showing, the arrow's delay and duration end at 0.45 + 0.5 = 0.95 s
        // against 1.5. A failed assertion at the end leaves this helper but not the calling test.
        auto hidden = controller->HidePopupAsync(PopupIndex::TradingItem, {});
        Run(0.3);
        auto shown = controller->ShowPopupAsync(PopupIndex::TradingItem, std::move(state), {});
        Run(1.5);
        ASSERT_EQ(controller->GetTopPopup(), PopupIndex::TradingItem);
    }
    // The expected values match the popup's constants: x is 0 while choosing and 180 when trading,
    // and y is 270 in both.
    platform::Vector2 TradeButtonAt() {
        return platform::AsRect(&Popup().settings.btnTrade->gameObject())->anchoredPosition();
    }
    std::string TradeTitle() { return Popup().settings.btnTrade->settings.textTitle->text(); }
    // A null part counts as not shown.
    bool Shown(const platform::Component* part) { return part && part->gameObject().activeSelf(); }

    int requests = 0;
    // One entry per call of the state's process callback, in call order.
    std::vector<bool> processed;
    std::unique_ptr<StageEvents::Collector> collector;
};

// An empty offered token selects the choosing layout. In it the trade button and the add button
// both lead to requestFromItem, so one tap on each makes two requests and leaves the processed
// list empty.
TEST_F(TradingItemPopupTest, TheTradeButtonAsksForAnItemWhileChoosingAndTradesOnceOneIsOffered) {
    Open(StateOf(SelectionToken::Empty, Item(1005)));
    auto& s = Popup().settings;
    EXPECT_FALSE(Shown(s.fromItem));
    EXPECT_FALSE(Shown(s.btnChange));
    EXPECT_TRUE(Shown(s.btnAdd));
    EXPECT_FALSE(s.warningObject->activeSelf());
    EXPECT_FALSE(s.perkCollection->activeSelf());
    EXPECT_EQ(TradeButtonAt(), (platform::Vector2{0, 270}));
    EXPECT_EQ(TradeTitle(), "Add item");
    Tap(*s.btnTrade->Btn());
    Tap(*s.btnAdd);
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(processed.empty());
    // The received side has flown in from the trade button; the offered side moved too.
    EXPECT_FLOAT_EQ(s.toItem->settings.alphaContent->alpha(), 1);
    // The offered side has its own canvas group apart from its item card, so its alpha reaches 1
    // although the card is inactive.
    EXPECT_FLOAT_EQ(s.alphaFromItem->alpha(), 1);

    // Trade, choosing, trade again: each layout leaves the button exactly its own handler.
    for (int round = 0; round < 2; ++round) {
        Open(StateOf(Item(1023), Item(1005)));
        EXPECT_TRUE(Shown(s.fromItem));
        EXPECT_TRUE(Shown(s.btnChange));
        EXPECT_FALSE(Shown(s.btnAdd));
        EXPECT_EQ(TradeButtonAt(), (platform::Vector2{180, 270}));
        EXPECT_EQ(TradeTitle(), "Trade");
        // Counts are compared with a snapshot because they carry over between rounds. Round 0
        // starts at 2 requests: the trade tap keeps 2, the change tap makes 3, and the trade
        // button in the choosing layout makes 4. Round 1 goes from 4 to 6 in the same way. A
        // handler left over from the other layout would show up as an extra request or an extra
        // processed entry.
        const int before = requests;
        Tap(*s.btnTrade->Btn());
        EXPECT_EQ(requests, before);
        // This has to be an assertion that stops the test, since back() on an empty vector is
        // undefined.
        ASSERT_EQ(processed.size(), static_cast<size_t>(round + 1));
        EXPECT_TRUE(processed.back());
        Tap(*s.btnChange);
        EXPECT_EQ(requests, before + 1);
        Open(StateOf(SelectionToken::Empty, Item(1005)));
        Tap(*s.btnTrade->Btn());
        EXPECT_EQ(requests, before + 2);
        EXPECT_EQ(processed.size(), static_cast<size_t>(round + 1));
    }
}

TEST_F(TradingItemPopupTest, TheWarningShowsOnlyWhenTheTradeLosesRarity) {
    const struct {
        int32_t from, to;
        bool warned;
    } cases[] = {
        {1002, 1005, true},   // Epic for Rare
        {1005, 1023, false},  // Rare for Rare
        {1005, 1002, false},  // Rare for Epic
        {1001, 1003, true},   // Uncommon for Common
    };
    for (const auto& c : cases) {
        // The same popup is reopened for all rows, so the warning must also be switched off again:
        // the first row turns it on and the second expects it gone.
        Open(StateOf(Item(c.from), Item(c.to)));
        EXPECT_EQ(Popup().settings.warningObject->activeSelf(), c.warned) << c.from << " for " << c.to;
    }
    // The choosing layout never warns.
    Open(StateOf(SelectionToken::Empty, Item(1003)));
    EXPECT_FALSE(Popup().settings.warningObject->activeSelf());
}

TEST_F(TradingItemPopupTest, ACollectorsTradeIsTappedThroughTreasureTradingChooserAndTrade) {
    // A held item of the highest rarity the tables have: it buys any treasure.
    const Config::ItemRecord* best = nullptr;
    // The strict comparison keeps the first record met among those of equal rarity. The pointer is
    // read after the loop, for the new item's config id and for the check on the offered token.
    for (const auto& [id, item] : Config::Loader::ItemConfig()->Records())
        if (!best || item.rarity > best->rarity) best = &item;
    ASSERT_NE(best, nullptr);
    // The shared pointer is kept to the end of the test, so the guid can still be read after the
    // trade has taken the item out of the inventory.
    auto held =
        std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item), best->id, run->player->guid, 0);
    ASSERT_FALSE(run->player->Inventory().AddItem(held).IsErr());
    collector = std::make_unique<StageEvents::Collector>();
    collector->Inject(*run, executer, world);
    auto enter = collector->EnterAsync(nullptr, {});
    Run(0.1);
    auto store = collector->SelectAsync({Gameplay::StageEvents::ChoiceIndex(0)}, {});
    Run(1.0);
    CollectorTreasurePopup* treasures = nullptr;
    ASSERT_TRUE(controller->TryGetPopup(PopupIndex::CollectorTreasure, treasures));
    auto& service = *collector->Service();
    ASSERT_FALSE(service.goods().empty());
    Tap(*treasures->Cells()[0]);
    Run(1.5);
    ASSERT_EQ(controller->GetTopPopup(), PopupIndex::TradingItem);
    EXPECT_FALSE(Shown(Popup().settings.fromItem));
    // Nothing is offered yet, so this tap on the trade button asks for an item and brings up the
    // chooser. The same button completes the trade further down.
    Tap(*Popup().settings.btnTrade->Btn());
    Run(1.5);
    ASSERT_EQ(controller->GetTopPopup(), PopupIndex::ChooseItem);
    ASSERT_FALSE(service.Selections().empty());
    // The choice goes straight to the service instead of through a tap. The last selection is
    // expected to be the item added above; the config id check after reopening confirms it.
    auto picked = service.SelectAsync({static_cast<int32_t>(service.Selections().size()) - 1}, {});
    Run(1.5);
    ASSERT_EQ(controller->GetTopPopup(), PopupIndex::TradingItem);
    EXPECT_TRUE(Shown(Popup().settings.fromItem));
    EXPECT_EQ(Popup().PopupState()->fromItem.configId, best->id);
    Tap(*Popup().settings.btnTrade->Btn());
    Run(1.5);
    // Cell 0 was tapped, so the first good is the one that must be sold out. The given item is
    // looked up by guid, because another item with the same config id would not prove that this
    // one is still held.
    EXPECT_EQ(service.goods()[0].goodsState, GoodsState::OutOfStock);
    EXPECT_TRUE(run->player->Inventory().GetItem(held->guid).IsErr());
}

}  // namespace
}  // namespace Game::StageEventPopups
