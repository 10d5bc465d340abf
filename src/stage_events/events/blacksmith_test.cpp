/*
 * Plays whole visits to the blacksmith against the fixture's recorded popups, presenter and world,
 * and checks offers, payments, draws and closing lines. Enter injects a new service and finishes
 * the opening; Attempt and Choose then act as the player's taps. Chances and stats that should
 * shape the offers have to be set before Enter, because stocking copies them into the offers.
 * Expected purses count from the 300 Coin given in SetUp.
 */
#include "stage_events/events/blacksmith.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kit/localization/localize_utility.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/tasks/completion_source.h"
#include "run/mode/ports/alchemist_popups.h"
#include "stage_events/events/event_test_fixture.h"
#include "stage_events/events/stage_event_popups.h"

namespace Game::StageEvents {
namespace {

using GameSystem::PopupIndex;

class BlacksmithTest : public Testing::EventFixture {
protected:
    void SetUp() override {
        // The base comes first, since SetCoins works on the run it prepares.
        EventFixture::SetUp();
        SetCoins(300);
    }
    // The returned reference belongs to the current visit. A second Enter replaces the service, so
    // a reference from an earlier call must not be used after it.
    Blacksmith::UpgradeItemService& Enter() {
        blacksmith.Inject(*run, executer, world);
        Done(blacksmith.EnterAsync(nullptr, {}));
        return *blacksmith.UpgradeItemController();
    }
    // Sets record 1's chance of a rarity; the tables are read when a visit starts.
    void SetChance(Rarity rarity, float chance) {
        // The rarity's numeric value is the index into the list, the same mapping the service's
        // constructor uses. The edit reaches a visit through InstallUpgrades and a later Enter.
        upgrades[0].successRateByRarities[static_cast<size_t>(rarity)] = chance;
        InstallUpgrades();
    }
    Quendar::Core::Result<> Attempt(int32_t index = 0) {
        return Done(blacksmith.UpgradeItemController()->ExchangeAsync(index, {}));
    }
    // Takes the indexes SelectAsync switches on: 0 opens the store, 1 leaves, -1 ends the day.
    void Choose(int32_t index) { Done(blacksmith.SelectAsync({index}, {})); }

    Blacksmith blacksmith;
};

TEST_F(BlacksmithTest, OpensWithTheStoreAndLeaveChoicesAndReleasesThem) {
    Give(1100);
    Enter();
    const auto& steps = executer.RecordingPresenter().Shown();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].actorState, ActorState::Right(501, ActorState::Emotion::Normal));
    // The line is picked at random from two keys, so either one is right.
    EXPECT_TRUE(steps[0].description == "blacksmith-dialogue-start-1" ||
                steps[0].description == "blacksmith-dialogue-start-2");
    ASSERT_EQ(steps[0].choices.size(), 2u);
    EXPECT_EQ(steps[0].choices[0].index, 0);
    EXPECT_EQ(steps[0].choices[0].title, "blacksmith-button-title-1");
    EXPECT_EQ(steps[0].choices[1].index, 1);
    EXPECT_EQ(static_cast<int32_t>(steps[0].dialogTag), 131);
    EXPECT_EQ(executer.Calls(), (std::vector<std::string>{"UnblockChoices 0"}));

    Choose(0);
    auto store = Last<BlacksmithStorePopupState>(PopupIndex::BlacksmithStore);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->controller, blacksmith.UpgradeItemController());
    // The order is the point: the choices are locked before the popup is shown and released after
    // its await.
    EXPECT_EQ(world.RecordedStageEventView().Calls(),
              (std::vector<std::string>{"SetInteractableChoice(false)", "SetInteractableChoice(true)"}));
}

// Checks both sides of the threshold, as 100 itself must be enough.
TEST_F(BlacksmithTest, IsDrawnOnlyWithAHundredCoins) {
    SetCoins(99);
    EXPECT_FALSE(blacksmith.IsIncludedInRandomPools(*run, Blacksmith::TYPE));
    SetCoins(100);
    EXPECT_TRUE(blacksmith.IsIncludedInRandomPools(*run, Blacksmith::TYPE));
}

TEST_F(BlacksmithTest, OffersCarryTheTableChancePlusTheHerosBonusAndTheRatesDoNot) {
    Give(1100);  // Uncommon: 60 Coin, 90
    Give(1200);  // Rare: 90 Coin, 75
    // A stat of 0.1 adds 10 points: the Uncommon 90 becomes 100 and the Rare 75 becomes 85. The
    // rates map read below must still say 90, because the bonus goes into the offers alone.
    SetStat(StatType::UpgradeItemSuccessRate, 0.1f);
    auto& service = Enter();
    ASSERT_EQ(service.goods().size(), 2u);
    EXPECT_FLOAT_EQ(service.goods()[0].item.SuccessRate, 100);
    EXPECT_EQ(service.goods()[0].cost.amount, 60);
    EXPECT_FLOAT_EQ(service.goods()[1].item.SuccessRate, 85);
    EXPECT_EQ(service.goods()[1].cost.amount, 90);
    EXPECT_EQ(service.goods()[0].goodsState, GoodsState::CanBuy);
    const auto& rates = service.GetSuccessRates();
    ASSERT_EQ(rates.size(), 6u);
    EXPECT_EQ(rates.begin()->first, Rarity::Common);
    EXPECT_FLOAT_EQ(rates.at(Rarity::Uncommon), 90);
}

TEST_F(BlacksmithTest, AnAttemptSucceedsWhenTheDrawTimesAHundredIsAtMostTheChance) {
    // The coming draw is learned first, so the chance can be placed exactly on it. This relies on
    // SetUp bringing the stream back to the same position for both passes.
    const float f = PeekFloat(RandomType::EventContent);
    for (const bool exact : {true, false}) {
        SCOPED_TRACE(exact);
        // A rebuilt run gives each pass 300 Coin, zeroed counters and the same next float.
        TearDown();
        SetUp();
        const float chance = f * 100.0f;
        // The largest float below the drawn value is the closest chance that must lose, which pins
        // the comparison to at most rather than less than.
        SetChance(Rarity::Uncommon, exact ? chance : std::nextafter(chance, 0.0f));
        auto item = Give(1100);
        Enter();
        const auto result = Attempt();
        EXPECT_EQ(result.IsErr(), !exact);
        EXPECT_EQ(item->rank, exact ? 1 : 0);
        EXPECT_EQ(blacksmith.UpgradeItemController()->CurrentExchangeTimes(), 1);
        EXPECT_EQ(run->blacksmithData.upgradeCount, 1);
        // 300 less the price of 60, the same for a win and a loss: the payment does not depend on
        // the draw.
        EXPECT_EQ(Coins(), 240);
        if (!exact) {
            EXPECT_EQ(result.Message, "Upgrade failed");
        }
    }
}

TEST_F(BlacksmithTest, ASuccessShowsTheNewRankAndPaysTheBonusEvenWhenZero) {
    auto item = Give(1100);
    SetChance(Rarity::Uncommon, 100);
    Enter();
    ASSERT_FALSE(Attempt().IsErr());
    // The upgrade popup is hidden before the result is shown; on a failure it stays open instead.
    EXPECT_EQ(popups->hidden, (std::vector<PopupIndex>{PopupIndex::UpgradeItem}));
    auto result = Last<ItemResultPopupState>(PopupIndex::ItemResult);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->popupTitle, "upgrade-successfully");
    ASSERT_EQ(result->itemTokens.size(), 1u);
    EXPECT_EQ(result->itemTokens[0].rank, 1);
    // The result token is for display: a stack of -1 and not selectable, exactly as ExchangeAsync
    // builds it.
    EXPECT_EQ(result->itemTokens[0].stack, -1);
    EXPECT_FALSE(result->itemTokens[0].isSelectable);
    EXPECT_EQ(CurrencyClips(), 2);  // the payment and a bonus of 0
    // The new offer: the next rank at the same rarity's price.
    EXPECT_EQ(blacksmith.UpgradeItemController()->goods()[0].item.ItemEntity, item);

    // The result popup's hiding redraws the store.
    auto store = std::make_shared<RecordingStorePopup>();
    // RefreshViewAsync looks the store up by its index and does nothing without one, so a
    // recording popup has to be in place before the callback runs.
    popups->views[PopupIndex::BlacksmithStore] = store;
    Done(result->onHidePopupCallback());
    EXPECT_EQ(store->refreshes.size(), 1u);

    SetStat(StatType::UpgradeItemSuccessBonusCoinAmount, 7.9f);
    const int32_t before = Coins();
    ASSERT_FALSE(Attempt().IsErr());
    // The bonus of 7.9 is floored to 7, so the second success costs 53 net. The stat is read at
    // payout, which is why setting it after Enter still works.
    EXPECT_EQ(Coins(), before - 60 + 7);
}

TEST_F(BlacksmithTest, AGuaranteeAPassiveSetsDuringTheAttemptWinsAnyDrawAndIsSpent) {
    Give(1100);
    SetChance(Rarity::Uncommon, 0);
    // Without a passive in the run there would be nothing to pass events on to the handler below.
    GivePassive();
    std::vector<int32_t> countsSeen;
    std::vector<bool> outcomesSeen;
    Testing::ScriptedPassive::onEvent = [&](BaseGameplayModeData& data, const EventContext& context) {
        if (context.EventType != EventType::ItemUpgrading) return;
        countsSeen.push_back(data.blacksmithData.upgradeCount);
        outcomesSeen.push_back(context.ItemUpgrading.IsSuccess);
        // Set from inside the second announcement, when the draw has already been made but the
        // guarantee has not yet been read. That is the latest moment at which it can still save
        // the attempt.
        if (data.blacksmithData.upgradeCount == 2) data.blacksmithData.isGuaranteedSuccess = true;
    };
    Enter();
    EXPECT_EQ(Attempt().Message, "Upgrade failed");  // the announcement, then the failed item's own event
    EXPECT_EQ(Attempt().Message, std::nullopt);      // guaranteed at the second
    EXPECT_FALSE(run->blacksmithData.isGuaranteedSuccess);
    // The first attempt sends two events, the announcement and the failed item's own, both at
    // count 1; the second succeeds and sends its announcement alone.
    EXPECT_EQ(countsSeen, (std::vector<int32_t>{1, 1, 2}));
    // The last entry is false although that attempt succeeded, because the event reports the draw
    // and not the guarantee.
    EXPECT_EQ(outcomesSeen, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(run->blacksmithData.upgradeCount, 2);
}

TEST_F(BlacksmithTest, AFailureRefundsByTheStatAndShowsThePanelOnlyForARealRefund) {
    // One half gives 45 back from 90, leaving 255 Coin. Zero leaves 210 and must skip the return
    // panel while the rest of the failure runs unchanged.
    for (const float percent : {0.5f, 0.0f}) {
        SCOPED_TRACE(percent);
        TearDown();
        SetUp();
        Give(1200);  // Rare: 90 Coin
        SetChance(Rarity::Rare, 0);
        SetStat(StatType::UpgradeItemFailedRefundCoinPercent, percent);
        auto popup = std::make_shared<RecordingUpgradeItemPopup>();
        popups->views[PopupIndex::UpgradeItem] = popup;
        Enter();
        const auto result = Attempt();
        EXPECT_EQ(result.Message, "Upgrade failed");
        if (percent > 0) {
            EXPECT_EQ(Coins(), 300 - 90 + 45);
            EXPECT_EQ(popup->calls,
                      (std::vector<std::string>{"ShowFailedPanel", "OnShowReturnPanel", "UpdateCost"}));
            ASSERT_EQ(popup->returnPanels.size(), 1u);
            EXPECT_EQ(popup->returnPanels[0].perkId, 3021);
            EXPECT_EQ(popup->returnPanels[0].returnCurrency.amount, 45);
        } else {
            EXPECT_EQ(Coins(), 300 - 90);
            EXPECT_EQ(popup->calls, (std::vector<std::string>{"ShowFailedPanel", "UpdateCost"}));
        }
        EXPECT_EQ(CurrencyClips(), 2);        // the payment and the refund, 0 included
        EXPECT_TRUE(popups->hidden.empty());  // the upgrade popup stays open
    }
}

TEST_F(BlacksmithTest, AnItemAtItsLastRankIsOutOfStockAndRefusedBeforePaying) {
    Give(1109);  // maxRank 1
    SetChance(Rarity::Uncommon, 100);
    auto& service = Enter();
    // The one success takes the item from rank 0 to its maximum of 1, so the restock that follows
    // marks it out of stock.
    ASSERT_FALSE(Attempt().IsErr());
    EXPECT_EQ(service.goods()[0].goodsState, GoodsState::OutOfStock);
    const int32_t coins = Coins();
    // The stream's state is compared after the refusal, to prove that a refused attempt takes no
    // float and leaves later draws of the run as they were.
    const uint32_t stream = StreamState(RandomType::EventContent);
    const auto refused = Attempt();
    const std::string text =
        LocalizeUtility::GetLocalizeString("RetentionUILocalize", "merchant_maximum_level");
    EXPECT_EQ(refused.Message, text);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{text}));
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(service.CurrentExchangeTimes(), 1);
    EXPECT_EQ(StreamState(RandomType::EventContent), stream);
    service.SelectItemToUpgrade(0);
    // The second toast comes from the selection, which refuses an out-of-stock offer by itself and
    // opens no popup.
    EXPECT_EQ(toasts->shown.size(), 2u);
    EXPECT_FALSE(Last<UpgradeItemPopupState>(PopupIndex::UpgradeItem));
}

TEST_F(BlacksmithTest, AnIndexOutsideTheOffersOrAnEmptyPurseIsRefusedBeforePaying) {
    Give(1100);
    auto& service = Enter();
    platform::ConsoleCapture console;
    EXPECT_EQ(Attempt(5).Message, "Index: 5 out of range");
    service.SelectItemToUpgrade(-1);
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error),
              (std::vector<std::string>{"Index: 5 out of range", "Index: -1 out of range"}));
    // One Coin short of the price of 60, and set after stocking, so the offer still says CanBuy
    // while the live purse refuses.
    SetCoins(59);
    EXPECT_EQ(Attempt().Message, "Not enough Coin.");
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Not enough Coin."}));
    EXPECT_EQ(Coins(), 59);
    EXPECT_EQ(service.CurrentExchangeTimes(), 0);
    EXPECT_EQ(run->blacksmithData.upgradeCount, 0);
    // The state was fixed at the restock; the purse is read live.
    EXPECT_EQ(service.goods()[0].goodsState, GoodsState::CanBuy);
}

// The upgrade popup keeps the failed attempt waiting on its cost widget.
class WaitingUpgradePopup final : public IUpgradeItemPopup {
public:
    platform::SequencePtr ShowFailedPanel() override { return nullptr; }
    platform::SequencePtr OnShowReturnPanel(const ReturnPanelState&) override { return nullptr; }
    platform::Task<> UpdateCostAsync(const Resource&, GoodsState, platform::CancellationToken) override {
        // The task stays pending until the gate is set. By then the attempt has paid, counted and
        // drawn, so it is held with its in-progress flag still up.
        return gate.GetTask();
    }
    platform::CompletionSource<> gate;
};

TEST_F(BlacksmithTest, ASecondAttemptWhileOneRunsIsRefusedWithNothingPaid) {
    Give(1100);
    SetChance(Rarity::Uncommon, 0);
    auto popup = std::make_shared<WaitingUpgradePopup>();
    popups->views[PopupIndex::UpgradeItem] = popup;
    auto& service = Enter();
    // Not passed through Done, because the attempt cannot finish before the gate opens.
    auto first = service.ExchangeAsync(0, {});
    ASSERT_FALSE(first.IsCompleted());
    const int32_t coins = Coins();
    // Just the refusal is checked, along with an unchanged purse and count; the first attempt has
    // to survive it and finish normally below.
    EXPECT_TRUE(Done(service.ExchangeAsync(0, {})).IsErr());
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(service.CurrentExchangeTimes(), 1);
    popup->gate.SetResult();
    // A few frames let the waiting coroutine resume and run to its end.
    for (int i = 0; i < 3; ++i) platform::FrameLoop::Main().Step(1.0 / 60.0);
    EXPECT_EQ(Done(std::move(first)).Message, "Upgrade failed");
    EXPECT_EQ(Attempt().Message, "Upgrade failed");  // free again
}

TEST_F(BlacksmithTest, TheSelectedOfferOpensTheUpgradePopupWithItsCostAndState) {
    // Fills slot 0, so that choosing index 1 shows that offers follow inventory order: the cost of
    // 90 belongs to the second item.
    Give(1000);
    Give(1200);
    auto& service = Enter();
    service.SelectItemToUpgrade(1);
    auto state = Last<UpgradeItemPopupState>(PopupIndex::UpgradeItem);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->selectionIndex, 1);
    EXPECT_EQ(state->cost.amount, 90);
    EXPECT_EQ(state->upgradeState, GoodsState::CanBuy);
    EXPECT_EQ(state->controller, &service);
    EXPECT_EQ(service.SelectedItemIndex(), 1);
}

TEST_F(BlacksmithTest, MissingUpgradeRowsOrRecordsMakeOffersOutOfStock) {
    // Two prices are left, for the two lowest rarities, so the price lookup for a Rare item fails
    // and its offer falls back to out of stock.
    upgrades[0].basePriceByRarities.resize(2);  // no Rare price
    InstallUpgrades();
    Give(1100);
    Give(1200);
    Give(4242);  // no record
    auto& service = Enter();
    ASSERT_EQ(service.goods().size(), 3u);
    EXPECT_EQ(service.goods()[0].goodsState, GoodsState::CanBuy);
    EXPECT_EQ(service.goods()[1].goodsState, GoodsState::OutOfStock);
    EXPECT_EQ(service.goods()[2].goodsState, GoodsState::OutOfStock);

    // With record 1 gone the service has no configuration at all, and even the item that could be
    // bought in the visit before is out of stock.
    upgrades.erase(upgrades.begin());
    InstallUpgrades();
    EXPECT_EQ(Enter().goods()[0].goodsState, GoodsState::OutOfStock);
}

TEST_F(BlacksmithTest, LeavingShowsTheMoodOfTheVisitAndNextDayEndsItEitherWay) {
    Give(1100);
    SetChance(Rarity::Uncommon, 100);
    GivePassive();
    int32_t leaving = 0;
    Testing::ScriptedPassive::onEvent = [&](BaseGameplayModeData&, const EventContext& context) {
        // Adds one for each event of this type; the total of 2 below means that both ways of
        // leaving send it once, with or without an upgrade.
        leaving += context.EventType == EventType::DoneNothingInStageEvent;
    };
    for (const bool upgrade : {false, true}) {
        SCOPED_TRACE(upgrade);
        // The second pass needs a new visit, since the mood comes from the attempts counted by the
        // current service.
        Enter();
        if (upgrade) {
            ASSERT_FALSE(Attempt().IsErr());
        }
        Choose(1);
        const auto& step = executer.RecordingPresenter().Shown().back();
        EXPECT_EQ(step.actorState.emotion, upgrade ? ActorState::Emotion::Happy : ActorState::Emotion::Sad);
        if (upgrade) {
            EXPECT_TRUE(step.description == "blacksmith-dialogue-end-1" ||
                        step.description == "blacksmith-dialogue-end-2");
        } else {
            EXPECT_EQ(step.description, "blacksmith-dialogue-end-3");
        }
        ASSERT_EQ(step.choices.size(), 1u);
        // The closing step has a single button whose index of -1 leads SelectAsync to end the day.
        EXPECT_EQ(step.choices[0].index, -1);
        Choose(-1);
        EXPECT_EQ(executer.Calls().back(), "EndDay");
    }
    EXPECT_EQ(leaving, 2);
}

TEST_F(BlacksmithTest, ANewVisitStartsAFreshStoreButKeepsTheRunsRecord) {
    Give(1100);
    SetChance(Rarity::Uncommon, 100);
    Enter();
    ASSERT_FALSE(Attempt().IsErr());
    // Set by hand between the visits: an attempt would have spent it, and the next Enter must
    // leave it alone along with upgradeCount, while HasUpgraded falls back to false.
    run->blacksmithData.isGuaranteedSuccess = true;
    Enter();
    EXPECT_FALSE(blacksmith.HasUpgraded());
    EXPECT_EQ(run->blacksmithData.upgradeCount, 1);
    EXPECT_TRUE(run->blacksmithData.isGuaranteedSuccess);
}

}  // namespace
}  // namespace Game::StageEvents
