/*
 * Drives the collector's day as its popups would, from the draw condition to the closing step.
 * Enter starts a visit with a new service and new offers, and Trade walks one exchange through the
 * service in the player's order. The tests then compare offers, inventory, and the popups, toasts
 * and calls recorded by the fixture. Items meant to make an offer affordable have to be given
 * before Enter, because that is when the offers are judged.
 */
#include "stage_events/events/collector.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "run/mode/ports/alchemist_popups.h"
#include "stage_events/events/event_test_fixture.h"

namespace Game::StageEvents {
namespace {

using GameSystem::PopupIndex;

class CollectorTest : public Testing::EventFixture {
protected:
    // The returned reference belongs to the current visit: another Enter replaces the service, so
    // it must not be kept across visits. The null data is fine because EnterAsync does not read
    // it.
    Collector::ExchangeItemService& Enter() {
        collector.Inject(*run, executer, world);
        Done(collector.EnterAsync(nullptr, {}));
        return *collector.Service();
    }
    std::vector<Rarity> OfferRarities() const {
        std::vector<Rarity> out;
        for (const auto& offer : collector.Service()->goods())
            out.push_back(FindItemRecord(offer.item->configId)->rarity);
        return out;
    }
    // Gives the first offer of that rarity, or -1 when there is none; callers index with the
    // result, so the rarity has to be on offer. With all groups full the first offers are Uncommon
    // 0, Rare 2, Epic 5 and Legendary 8.
    int32_t OfferOf(Rarity rarity) const {
        const auto rarities = OfferRarities();
        for (size_t i = 0; i < rarities.size(); ++i)
            if (rarities[i] == rarity) return static_cast<int32_t>(i);
        return -1;
    }
    // Guids in the order of the give list, so a position here is also a valid pick for Trade.
    std::vector<EntityId> GiveList() const {
        std::vector<EntityId> out;
        for (const auto& token : collector.Service()->Selections()) out.push_back(token.guid);
        return out;
    }
    // The player's path: tap the offer, tap the give slot, pick, confirm.
    void Trade(int32_t offer, int32_t pick) {
        // The pick is a position in the filtered give list, not in the inventory: items below the
        // offer's rarity do not count.
        auto& service = *collector.Service();
        service.SelectItemToExchange(offer);
        service.RequestFromItem();
        Done(service.SelectAsync({pick}, {}));
        // The confirmed trade runs detached and nothing here waits for it; the checks that follow
        // rely on the fixture's popups and clips completing at once.
        service.OnTradeItem(true);
    }

    Collector collector;
};

TEST_F(CollectorTest, IsDrawnOnlyAfterStageFifteen) {
    run->stage = 15;
    EXPECT_FALSE(collector.IsIncludedInRandomPools(*run, Collector::TYPE));
    run->stage = 16;
    EXPECT_TRUE(collector.IsIncludedInRandomPools(*run, Collector::TYPE));
}

TEST_F(CollectorTest, OffersAfterTheOpeningInRarityGroupsFromTheItemIdStream) {
    std::vector<Config::ItemRecord> noEpic;
    // Drops ids 1300 to 1399, the Epic items of the test table, so that one rarity group comes out
    // empty.
    for (int32_t id : ItemIds())
        if (id / 100 != 13) noEpic.push_back(Item(id));
    SetItems(noEpic);
    Give(1000);
    // Both stream states are saved before the visit. Afterwards ItemId must have moved, and
    // EventContent must not, which shows that neither the offers nor the choice of opening text
    // draws from it.
    const uint32_t itemIds = StreamState(RandomType::ItemId);
    const uint32_t content = StreamState(RandomType::EventContent);
    collector.Inject(*run, executer, world);
    auto enter = collector.EnterAsync(nullptr, {});
    Done(std::move(enter));
    EXPECT_EQ(executer.Calls(), (std::vector<std::string>{"UnblockChoices 0"}));
    // The empty Epic group is not filled up from other rarities: six offers remain, and Legendary
    // follows Rare directly.
    EXPECT_EQ(OfferRarities(), (std::vector<Rarity>{Rarity::Uncommon, Rarity::Uncommon, Rarity::Rare,
                                                    Rarity::Rare, Rarity::Rare, Rarity::Legendary}));
    for (const auto& offer : collector.Service()->goods()) {
        EXPECT_EQ(offer.item->rank, 0);
        EXPECT_EQ(offer.item->ownerGuid, EntityId::Empty);
        EXPECT_EQ(offer.cost, Resource::ItemFromRarity(FindItemRecord(offer.item->configId)->rarity, 1));
        EXPECT_EQ(offer.cost.amount, 1);
        EXPECT_EQ(offer.goodsState, GoodsState::CannotAfford);  // a Common item buys nothing
    }
    EXPECT_NE(StreamState(RandomType::ItemId), itemIds);
    EXPECT_EQ(StreamState(RandomType::EventContent), content);
}

TEST_F(CollectorTest, GiveListsHoldItemsOfAtLeastTheOffersRarity) {
    auto common = Give(1000);
    auto uncommon = Give(1100);
    auto uncommon2 = Give(1101);
    auto& service = Enter();
    // The Uncommon items held are enough for an Uncommon offer but for nothing above it.
    EXPECT_EQ(service.goods()[static_cast<size_t>(OfferOf(Rarity::Uncommon))].goodsState, GoodsState::CanBuy);
    for (Rarity rarity : {Rarity::Rare, Rarity::Epic, Rarity::Legendary})
        EXPECT_EQ(service.goods()[static_cast<size_t>(OfferOf(rarity))].goodsState, GoodsState::CannotAfford);

    service.SelectItemToExchange(OfferOf(Rarity::Uncommon));
    auto trade = Last<TradingItemPopupState>(PopupIndex::TradingItem);
    ASSERT_TRUE(trade);
    EXPECT_EQ(trade->fromItem, SelectionToken::Empty);
    EXPECT_EQ(trade->toItem.configId, service.goods()[0].item->configId);
    // Called through the popup's own callback, which finds the offer by the index stored in the
    // service.
    trade->requestFromItem();
    EXPECT_EQ(GiveList(), (std::vector<EntityId>{uncommon->guid, uncommon2->guid}));
    auto chooser = Last<ChooseItemPopupState>(PopupIndex::ChooseItem);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->selectorAsync, &service);
    EXPECT_EQ(chooser->titlePopup, "available_items");
    EXPECT_FALSE(chooser->isShowButton);

    // An item gained during the visit joins the give list on the next request, because the list is
    // rebuilt from the inventory each time. Legendary is above Uncommon and so qualifies.
    auto legendary = Give(1400);
    service.RequestFromItem();
    EXPECT_EQ(GiveList(), (std::vector<EntityId>{uncommon->guid, uncommon2->guid, legendary->guid}));
    // Switching to a Rare offer filters out both Uncommon items and leaves the Legendary one.
    service.SelectItemToExchange(OfferOf(Rarity::Rare));
    service.RequestFromItem();
    EXPECT_EQ(GiveList(), (std::vector<EntityId>{legendary->guid}));
    (void)common;
}

TEST_F(CollectorTest, ATradeSwapsTheItemsSellsTheOfferAndAnnouncesTheRarityAsCurrency) {
    auto given = Give(1200);  // Rare
    GivePassive();
    std::vector<CurrencyChangedContext> changes;
    Testing::ScriptedPassive::onEvent = [&](BaseGameplayModeData&, const EventContext& context) {
        if (context.EventType == EventType::CurrencyChanged) changes.push_back(context.CurrencyChanged);
    };
    auto& service = Enter();
    const int32_t rare = OfferOf(Rarity::Rare);
    // Keeps the offered entity from before the trade, so the checks below can show that this same
    // object, not a copy, lands in the inventory.
    const auto taken = service.goods()[static_cast<size_t>(rare)].item;
    Trade(rare, 0);

    EXPECT_EQ(service.goods()[static_cast<size_t>(rare)].goodsState, GoodsState::OutOfStock);
    EXPECT_EQ(service.CurrentExchangeTimes(), 1);
    ASSERT_EQ(run->player->Inventory().Items().size(), 1u);
    EXPECT_EQ(run->player->Inventory().Items()[0], taken);
    EXPECT_EQ(taken->ownerGuid, run->player->guid);
    EXPECT_EQ(taken->rank, 0);
    EXPECT_TRUE(run->player->Inventory().GetItem(given->guid).IsErr());
    ASSERT_EQ(changes.size(), 1u);
    // The type comes from the Rare cost and the amount is the single item paid, negated.
    EXPECT_EQ(changes[0], (CurrencyChangedContext{static_cast<CurrencyType>(2), -1}));

    auto result = Last<ItemResultPopupState>(PopupIndex::ItemResult);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->popupTitle, "trading-success");
    EXPECT_EQ(result->itemTokens[0].configId, taken->configId);
    EXPECT_NE(std::find(popups->hidden.begin(), popups->hidden.end(), PopupIndex::TradingItem),
              popups->hidden.end());
    EXPECT_NE(std::find(popups->hidden.begin(), popups->hidden.end(), PopupIndex::ChooseItem),
              popups->hidden.end());

    // Its hiding redraws the treasure marking the traded offer.
    Done(collector.SelectAsync({0}, {}));
    // The treasure was opened just above so that a popup state exists, and the recording popup has
    // to be in place before the callback, which looks it up when it runs.
    auto treasure = std::make_shared<RecordingStorePopup>();
    popups->views[PopupIndex::CollectorTreasure] = treasure;
    Done(result->onHidePopupCallback());
    ASSERT_EQ(treasure->refreshes.size(), 1u);
    auto redrawn = std::dynamic_pointer_cast<CollectorTreasurePopupState>(treasure->refreshes[0]);
    ASSERT_TRUE(redrawn);
    EXPECT_EQ(redrawn->tradedElementIndex, rare);
    EXPECT_EQ(redrawn->controller, &service);
    // The redraw worked on a copy: the state first shown still has no traded offer marked.
    EXPECT_EQ(Last<CollectorTreasurePopupState>(PopupIndex::CollectorTreasure)->tradedElementIndex, -1);
}

TEST_F(CollectorTest, AnOfferThatCouldNotBeAffordedStaysSoForTheVisit) {
    Give(1100);
    auto& service = Enter();
    const int32_t rare = OfferOf(Rarity::Rare);
    ASSERT_EQ(service.goods()[static_cast<size_t>(rare)].goodsState, GoodsState::CannotAfford);
    Give(1200);  // a Rare item arrives during the visit
    // Pick 0 is the Uncommon item, so the Rare one is still held when the offers are restated. The
    // Rare offer stays closed purely because of its stored state.
    Trade(OfferOf(Rarity::Uncommon), 0);
    ASSERT_EQ(service.CurrentExchangeTimes(), 1);
    EXPECT_EQ(service.goods()[static_cast<size_t>(rare)].goodsState, GoodsState::CannotAfford);
    EXPECT_FALSE(service.IsExchangeable(rare));
}

TEST_F(CollectorTest, RefusedTradesChangeNothing) {
    auto held = Give(1100);
    auto second = Give(1101);
    auto& service = Enter();
    const int32_t uncommon = OfferOf(Rarity::Uncommon);
    Trade(uncommon, 0);
    ASSERT_EQ(service.CurrentExchangeTimes(), 1);
    // Taken after the one successful trade. Both lists are sorted because an item is removed and
    // added back below, which may change its place in the inventory.
    auto before = Held();
    std::sort(before.begin(), before.end());

    // The sold offer again, with a still-held item picked.
    service.SelectItemToExchange(uncommon);
    service.RequestFromItem();
    ASSERT_EQ(GiveList().front(), second->guid);
    Done(service.SelectAsync({0}, {}));
    // The index and the pick are both valid here, so the sold state alone causes the refusal.
    EXPECT_EQ(Done(service.ExchangeAsync(uncommon, {})).Message, "Out of stock");
    EXPECT_TRUE(Done(service.ExchangeAsync(99, {})).IsErr());
    // The Uncommon pick against a Rare offer.
    EXPECT_TRUE(Done(service.ExchangeAsync(OfferOf(Rarity::Rare), {})).IsErr());
    // No pick at all.
    service.SelectItemToExchange(OfferOf(Rarity::Uncommon) + 1);
    EXPECT_TRUE(Done(service.ExchangeAsync(OfferOf(Rarity::Uncommon) + 1, {})).IsErr());
    // A picked item given away meanwhile fails in Spend.
    service.RequestFromItem();
    Done(service.SelectAsync({0}, {}));
    // Removed after it was picked, so the stored token still passes the rarity check, and the
    // refusal comes from looking for the guid.
    run->player->Inventory().RemoveItemWithGuid(second->guid);
    EXPECT_TRUE(Done(service.ExchangeAsync(OfferOf(Rarity::Uncommon) + 1, {})).IsErr());
    (void)run->player->Inventory().AddItem(second);

    auto after = Held();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(service.CurrentExchangeTimes(), 1);
    (void)held;

    service.OnTradeItem(false);
    // The count covers the whole test: the refused trades above showed no toast, and confirming
    // without an item shows one.
    EXPECT_EQ(toasts->shown.size(), 1u);
}

TEST_F(CollectorTest, LeavingShowsTheMoodOfTheVisitAndNextDayEndsItEitherWay) {
    Give(1100);
    GivePassive();
    int32_t leaving = 0;
    Testing::ScriptedPassive::onEvent = [&](BaseGameplayModeData&, const EventContext& context) {
        leaving += context.EventType == EventType::DoneNothingInStageEvent;
    };
    // The visit without a trade comes first and leaves the Uncommon item in hand for the second.
    // Enter builds a new service each time, so the trade count starts at zero.
    for (const bool trade : {false, true}) {
        SCOPED_TRACE(trade);
        Enter();
        if (trade) {
            Trade(OfferOf(Rarity::Uncommon), 0);
        }
        Done(collector.SelectAsync({1}, {}));
        const auto& step = executer.RecordingPresenter().Shown().back();
        EXPECT_EQ(step.actorState,
                  ActorState::Right(502, trade ? ActorState::Emotion::Happy : ActorState::Emotion::Sad));
        if (trade) {
            // Either text is accepted, as a visit with a trade picks one of two at random; without
            // a trade the text is fixed.
            EXPECT_TRUE(step.description == "collector-dialogue-end-1" ||
                        step.description == "collector-dialogue-end-2");
        } else {
            EXPECT_EQ(step.description, "collector-dialogue-end-3");
        }
        Done(collector.SelectAsync({-1}, {}));
        EXPECT_EQ(executer.Calls().back(), "EndDay");
    }
    // Raised once per visit, with or without a trade.
    EXPECT_EQ(leaving, 2);
}

}  // namespace
}  // namespace Game::StageEvents
