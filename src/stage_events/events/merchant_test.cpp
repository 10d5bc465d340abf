/*
 * Plays merchant visits from entry to the end of the day: buying items and perks, paid upgrades,
 * rerolls, the gold membership, and finally the same merchant reached through the cross-roads. The
 * fixture fills small config tables, binds the events and the membership feature, and then drives
 * the bound merchant directly. Inject and EnterAsync have to run before offers can be read;
 * Enter() does both, and calling it again starts a new visit with the reroll count at zero while
 * coins, held items and membership flags stay in the run. Results are read back from the run and
 * from recorders for dialogue, popups, toasts and adverts.
 */
#include "stage_events/events/merchant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/battle/passive_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "config/tables/stage_events/merchant_event_config.h"
#include "kit/localization/localize_utility.h"
#include "platform/exception.h"
#include "platform/random/random_stream.h"
#include "platform/tasks/completion_source.h"
#include "run/entities/passive_manager.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/services/ports/ads_service.h"
#include "run/stage_event_state_data.h"
#include "stage_events/contract/register_stage_event.h"
#include "stage_events/events/event_test_fixture.h"
#include "stage_events/events/stage_event_popups.h"
#include "stage_events/events/the_cross_roads.h"

namespace Game::StageEvents {
namespace {

using GameSystem::PopupIndex;
using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;
using Quendar::RandomGenerators::WeightElement;

// Builds a permanent, general perk row. A maxStack of 0 means no cap, and the default Strength
// category is one the fixture's hero can be offered, while Archer is not.
Config::PassiveRecord Perk(int32_t id, Rarity rarity, int32_t maxStack,
                           Categories categories = Categories::Strength) {
    return {id,     ClassType::General,    categories, maxStack,    false,
            rarity, UsageScope::Permanent, 0,          "perk_1002", ""};
}

// A merchant on the trading fixture: chapter 1 prices its items and perks at reward level 1
// (items Common to Epic, perks Common and Rare), the shipped merchant and upgrade rows, a
// recording advert service, and the merchant's membership record in the run.
class MerchantTest : public Testing::EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        Config::CampaignChapterRecord chapter;
        chapter.id = 1;
        chapter.merchantItemRewardLevelPools = {{1, 1}};
        chapter.merchantPerkRewardLevelPools = {{1, 1}};
        set->Campaigns.ChapterConfig = Table<Config::CampaignChapterConfig>(std::vector{chapter});
        // The four rarities carry equal weight, so the item prices a test can meet are 30, 50, 80
        // and 120, all within the 300 Coin given below.
        set->ItemRarityWeightConfig =
            Table<Config::RarityWeightConfig>(std::vector{Config::RarityWeightRecord{
                1,
                {WeightElement<Rarity>(Rarity::Common, 1.0f), WeightElement<Rarity>(Rarity::Uncommon, 1.0f),
                 WeightElement<Rarity>(Rarity::Rare, 1.0f), WeightElement<Rarity>(Rarity::Epic, 1.0f)}}});
        // Common and Uncommon perks weigh the same, and the perk rows below use just these two
        // rarities.
        set->PerkRarityWeightConfig = Table<Config::RarityWeightConfig>(
            std::vector{Config::RarityWeightRecord{1,
                                                   {WeightElement<Rarity>(Rarity::Common, 1.0f),
                                                    WeightElement<Rarity>(Rarity::Uncommon, 1.0f)}}});
        // The rows are kept in a member so that a test can swap them, install them again and then
        // enter.
        perks = {Perk(1000, Rarity::Common, 0, Categories::All), Perk(1001, Rarity::Common, 1),
                 Perk(1002, Rarity::Common, 2), Perk(1003, Rarity::Uncommon, 3),
                 Perk(1004, Rarity::Uncommon, 2)};
        InstallPerks();
        // The first row prices items by rarity. ItemPrice repeats its six numbers, so the two have
        // to be changed together.
        set->MerchantEventConfig = Table<Config::MerchantEventConfig>(
            std::vector{Config::MerchantEventRecord{1, {30, 50, 80, 120, 200, 300}},
                        Config::MerchantEventRecord{2, {2, 3, 4, 5, 6, 7}}});
        run->chapterId = 1;

        // Registration precedes Init, which builds the lookups used by Get. No blacksmith is
        // registered on purpose of the fork tests below, where choosing it has to meet an unbound
        // target.
        Gameplay::StageEvents::RegisterStageEvent<Merchant>();
        Gameplay::StageEvents::RegisterStageEvent<TheCrossRoads>();
        Binder<IFeature>::Register<Merchant::GoldMemberShip>(Merchant::GoldMemberShip::KEY);
        Binded<IStageEvent>::Init(std::make_shared<Config::StageEventBinder>());
        Binded<IFeature>::Init(std::make_shared<Config::FeatureBinder>());
        // The pointer is shared with the binding, so a visit opened by the cross-roads is visible
        // through Items(), Perks() and Upgrades() as well.
        merchant = std::dynamic_pointer_cast<Merchant>(Binded<IStageEvent>::Get("Merchant"));
        run->stageEventData = std::make_shared<StageEventStateData>();
        ads = std::make_shared<GameSystem::RecordingAdsService>();
        GameSystem::Port<GameSystem::IAdsService>::Install(ads);
        SetCoins(300);
    }
    // These registries are static, so whatever is left in them would reach the next test. They are
    // emptied before the base fixture takes down its own part.
    void TearDown() override {
        GameSystem::Port<GameSystem::IAdsService>::ResetForTesting();
        Binded<IFeature>::ResetForTesting();
        Binder<IFeature>::ResetForTesting();
        Binded<IStageEvent>::ResetForTesting();
        Binder<IStageEvent>::ResetForTesting();
        EventFixture::TearDown();
    }
    template <class T, class Row>
    static std::shared_ptr<T> Table(std::vector<Row> rows) {
        auto table = std::make_shared<T>();
        // EXPECT is used since ASSERT cannot appear in a function that returns a value; a refused
        // table still fails the test.
        EXPECT_FALSE(table->SetRecords(std::move(rows)).IsErr());
        return table;
    }
    // Sets row 2's chance of a rarity; the tables are read when a visit starts.
    void SetChance(Rarity rarity, float chance) {
        // The rates are indexed by the rarity's enum value, and the edited rows have to be
        // installed again to reach the config set.
        upgrades[1].successRateByRarities[static_cast<size_t>(rarity)] = chance;
        InstallUpgrades();
    }
    // An attempt that may wait for the failure panel: frames are stepped until it ends.
    Quendar::Core::Result<> Attempt(int32_t index = 0) {
        auto task = Upgrades().ExchangeAsync(index, {});
        // Ten frames of 1/60 s are the upper bound, so a stuck attempt is reported by the check
        // after the loop.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) platform::FrameLoop::Main().Step(1.0 / 60.0);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    // Table takes its rows by value, so later edits to `perks` have no effect until this is called
    // again.
    void InstallPerks() { set->Passive.PerkConfig = Table<Config::PassiveConfig>(perks); }

    // Starts a visit without a day record. The world is injected each time, so a test that needs
    // another world calls Inject and EnterAsync itself.
    void Enter() {
        merchant->Inject(*run, executer, world);
        Done(merchant->EnterAsync(nullptr, {}));
    }
    // The services take the run in their constructors while Merchant's own takes nothing, so these
    // accessors are of use only after Inject. They look the service up on each call instead of
    // keeping a reference from an earlier visit.
    Merchant::BuyItemService& Items() { return *merchant->Items(); }
    Merchant::BuyPerkService& Perks() { return *merchant->Perks(); }
    Merchant::UpgradeItemService& Upgrades() { return *merchant->Upgrades(); }
    // Record gives null for a run without the feature; dereferencing it works here because SetUp
    // installs new state data, which carries that record.
    StageEventFeatureData& Membership() { return *Merchant::GoldMemberShip::Record(*run); }
    void SetGems(int32_t amount) {
        auto& inventory = run->player->Inventory();
        // AddCurrency takes a difference, so the held amount is subtracted first: with 30 gems
        // held, asking for 100 adds 70.
        inventory.AddCurrency(CurrencyType::PerkGem,
                              amount - inventory.GetCurrencyAmount(CurrencyType::PerkGem));
    }
    // Offers are compared between visits by config id, since the entities themselves are built
    // anew.
    std::vector<std::string> ItemIds() {
        std::vector<std::string> out;
        for (const auto& offer : Items().goods()) out.push_back(offer.item->configId.ToString());
        return out;
    }
    std::vector<int32_t> PerkIds() {
        std::vector<int32_t> out;
        for (const auto& offer : Perks().goods()) out.push_back(offer.item);
        return out;
    }
    std::vector<int32_t> ItemCosts() {
        std::vector<int32_t> out;
        for (const auto& offer : Items().goods()) out.push_back(offer.GetFinalCost().amount);
        return out;
    }
    // The full price of an offer, worked out from its item's rarity and independent of any
    // discount, so it can be checked against the final cost.
    static int32_t ItemPrice(const Goods<std::shared_ptr<ItemEntity>>& offer) {
        static const int32_t prices[] = {30, 50, 80, 120, 200, 300};
        return prices[static_cast<int32_t>(FindItemRecord(offer.item->configId)->rarity)];
    }
    std::string Text(const std::string& key) {
        return LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, key);
    }

    std::vector<Config::PassiveRecord> perks;
    std::shared_ptr<Merchant> merchant;
    std::shared_ptr<GameSystem::RecordingAdsService> ads;
};

TEST_F(MerchantTest, EntersWithSixItemsThreePerksAndTheStoreAndLeaveChoices) {
    // A new run holds one merchant feature record, both flags down.
    const auto& features = run->stageEventData->stageEventFeatures.at(StageEventType::Merchant);
    // The count is asserted first because the next lines index element 0.
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(features[0].logic, "feature_gold-membership");
    EXPECT_FALSE(features[0].canBeUnlocked || features[0].isUnlocked);
    Enter();
    // This is a reference to the presenter's own list, so steps shown later appear in it without
    // asking again.
    const auto& steps = executer.RecordingPresenter().Shown();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].actorState, ActorState::Right(500, ActorState::Emotion::Normal));
    EXPECT_EQ(static_cast<int32_t>(steps[0].dialogTag), 131);
    ASSERT_EQ(steps[0].choices.size(), 2u);
    EXPECT_EQ(steps[0].choices[0].title, "merchant-button-title-1");
    ASSERT_EQ(Items().goods().size(), 6u);
    ASSERT_EQ(Perks().goods().size(), 3u);
    // Without the membership the final cost equals the row price, and 300 Coin covers the dearest
    // possible item at 120. The offered items belong to nobody until they are bought.
    for (const auto& offer : Items().goods()) {
        EXPECT_EQ(offer.GetFinalCost().amount, ItemPrice(offer));
        EXPECT_EQ(offer.item->ownerGuid, EntityId::Empty);
        EXPECT_EQ(offer.goodsState, GoodsState::CanBuy);
    }
    for (const auto& offer : Perks().goods()) {
        EXPECT_EQ(static_cast<CurrencyType>(offer.cost.id.MainId()), CurrencyType::PerkGem);
        EXPECT_EQ(offer.goodsState, GoodsState::CannotAfford);  // no gems
    }
    // Choice 0 opens the merchant store on the merchant itself.
    Done(merchant->SelectAsync({Gameplay::StageEvents::ChoiceIndex(0)}, {}));
    auto store = Last<MerchantStorePopupState>(PopupIndex::MerchantStore);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->controller, merchant.get());
}

TEST_F(MerchantTest, LeavingShowsAnAngryMerchantUnlessSomethingWasBoughtThenTheDayEnds) {
    Enter();
    // Choice 1 shows the closing dialogue, whose mood depends on HasPurchased; the index -1 sent
    // at the end is what finishes the day.
    Done(merchant->SelectAsync({Gameplay::StageEvents::ChoiceIndex(1)}, {}));
    const auto& steps = executer.RecordingPresenter().Shown();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].actorState, ActorState::Right(500, ActorState::Emotion::Angry));
    EXPECT_EQ(steps[1].description, "merchant-dialogue-end-3");
    // One purchase is enough to change the mood: the same choice now gives a happy merchant and a
    // description other than the empty-handed one.
    ASSERT_FALSE(Done(Items().ExchangeAsync(0, {})).IsErr());
    Done(merchant->SelectAsync({Gameplay::StageEvents::ChoiceIndex(1)}, {}));
    EXPECT_EQ(steps[2].actorState, ActorState::Right(500, ActorState::Emotion::Happy));
    EXPECT_NE(steps[2].description, "merchant-dialogue-end-3");
    Done(merchant->SelectAsync({Gameplay::StageEvents::ChoiceIndex(-1)}, {}));
    EXPECT_EQ(executer.Calls().back(), "EndDay");
}

TEST_F(MerchantTest, AResumedDayRebuildsTheSameOffersFromTheSavedStreams) {
    // The streams as a save holds them.
    std::map<RandomType, uint32_t> saved;
    // The states are copied as plain numbers, so they keep their values while the visit draws from
    // the streams.
    for (const auto& [type, stream] : run->randomState.randoms) saved[type] = stream->value.state;
    Enter();
    const auto items = ItemIds();
    const auto offeredPerks = PerkIds();
    // These two checks show that the visit really advanced the streams. Without them, equal offers
    // in the second visit would say nothing about the rewind.
    EXPECT_NE(StreamState(RandomType::ItemId), saved.at(RandomType::ItemId));
    EXPECT_NE(StreamState(RandomType::PerkRarity), saved.at(RandomType::PerkRarity));
    // Putting the numbers back is all that a resume needs for the offers: the second Enter draws
    // the same six items and three perks in the same order.
    for (const auto& [type, state] : saved) run->randomState.randoms.at(type)->value.state = state;
    Enter();
    EXPECT_EQ(ItemIds(), items);
    EXPECT_EQ(PerkIds(), offeredPerks);
    EXPECT_EQ(merchant->CurrentRerollTimes(), 0);
}

// n steps ahead of `state`.
uint32_t Ahead(uint32_t state, int32_t n) {
    // Applies the generator's step function n times, which gives the state a stream must show
    // after exactly n draws.
    for (int32_t i = 0; i < n; ++i) state = platform::RandomStream::Step(state);
    return state;
}

TEST_F(MerchantTest, TheOffersTakeTheirStreamsStepByStep) {
    // Perk 1002 (cap 2, Common) alone: two copies for the first draw, one for the second, none for
    // the third, which is the filler.
    perks = {Perk(1000, Rarity::Common, 0, Categories::All), Perk(1002, Rarity::Common, 2)};
    InstallPerks();
    std::map<RandomType, uint32_t> before;
    for (const auto& [type, stream] : run->randomState.randoms) before[type] = stream->value.state;
    Enter();
    EXPECT_EQ(PerkIds(), (std::vector<int32_t>{1002, 1002, 1000}));
    // Two steps for each perk's rarity; a shuffle of two candidates, then of one.
    EXPECT_EQ(StreamState(RandomType::PerkRarity), Ahead(before[RandomType::PerkRarity], 6));
    // The third perk has no candidates left, so it takes no step here (2 + 1 + 0 = 3), although
    // its rarity was still drawn, which makes 3 x 2 = 6 above.
    EXPECT_EQ(StreamState(RandomType::PerkKey), Ahead(before[RandomType::PerkKey], 3));
    // Two steps for each item's rarity; the items themselves come from ItemId.
    EXPECT_EQ(StreamState(RandomType::ItemRarity), Ahead(before[RandomType::ItemRarity], 12));
    // Here it is checked just that the stream moved, since the number of steps per item is not
    // fixed by this test. A changed step count in any of the exact checks would alter the offers
    // that saved days rebuild.
    EXPECT_NE(StreamState(RandomType::ItemId), before[RandomType::ItemId]);
    // Nothing of the upgrades or the opening draws from the run's streams.
    EXPECT_EQ(StreamState(RandomType::EventContent), before[RandomType::EventContent]);
}

TEST_F(MerchantTest, RerollsAreFreeThenOneAdvertThenRefused) {
    struct Row {
        int32_t extraReroll;
        std::vector<bool> results;
        size_t adverts;
    };
    // The limit is extraReroll + 1 and the last reroll is the one with the advert. With 0 extra,
    // the first call shows the advert and the second is refused; with 2 extra, two are free, the
    // third shows the advert and the fourth is refused.
    for (const Row& row : {Row{0, {true, false}, 1}, Row{2, {true, true, true, false}, 1}}) {
        SCOPED_TRACE(row.extraReroll);
        // The recorder is shared by both rows, so it is emptied before the adverts of this row are
        // counted.
        ads->shown.clear();
        run->merchant.extraReroll = row.extraReroll;
        Enter();
        EXPECT_EQ(merchant->MaxRerollTimes(), row.extraReroll + 1);
        std::vector<bool> results;
        for (size_t i = 0; i < row.results.size(); ++i)
            results.push_back(!Done(merchant->RerollAsync({})).IsErr());
        EXPECT_EQ(results, row.results);
        EXPECT_EQ(ads->shown, std::vector<std::string>(row.adverts, "watch_ads_to_merchant_store_reroll"));
        EXPECT_EQ(merchant->CurrentRerollTimes(), row.extraReroll + 1);
        EXPECT_EQ(ToastTexts().back(), "Cannot reroll anymore.");
    }
}

TEST_F(MerchantTest, TwoAdvertsOpenedBeforeEitherWasWatchedRerollOnce) {
    Enter();
    // The recorder now withholds the success callback. RerollAsync still returns success because
    // it answers before the advert ends, but the count stays 0, so the reroll hangs on the
    // callback.
    ads->refuse = true;
    EXPECT_FALSE(Done(merchant->RerollAsync({})).IsErr());  // succeeds before the advert
    EXPECT_FALSE(Done(merchant->RerollAsync({})).IsErr());
    EXPECT_EQ(merchant->CurrentRerollTimes(), 0);
    // Both adverts are watched now: the second finds the limit reached.
    std::vector<std::function<void()>> pending;
    // Stores each success callback instead of running it, which lets two adverts be open together.
    // The list belongs to the test body, so Show must not be called after the test returns.
    struct Holding final : GameSystem::IAdsService {
        std::vector<std::function<void()>>* pending;
        void Show(const std::string&, std::function<void()> onSuccess) override {
            pending->push_back(onSuccess);
        }
    };
    auto holding = std::make_shared<Holding>();
    holding->pending = &pending;
    GameSystem::Port<GameSystem::IAdsService>::Install(holding);
    Done(merchant->RerollAsync({}));
    Done(merchant->RerollAsync({}));
    ASSERT_EQ(pending.size(), 2u);
    // The first callback raises the count from 0 to 1, which is the limit without extra rerolls.
    // The second has to check the limit again at this point, because both requests were accepted
    // while the count was still 0.
    for (auto& watchedAdvert : pending) watchedAdvert();
    EXPECT_EQ(merchant->CurrentRerollTimes(), 1);
}

TEST_F(MerchantTest, ASoldSlotStaysSoldAfterARerollWithItsNewItem) {
    Enter();
    const int32_t coins = Coins();
    // The price is noted before the purchase, since the offer itself changes with it.
    const auto price = Items().goods()[2].GetFinalCost().amount;
    ASSERT_FALSE(Done(Items().ExchangeAsync(2, {})).IsErr());
    EXPECT_EQ(Coins(), coins - price);
    EXPECT_EQ(Items().goods()[2].goodsState, GoodsState::OutOfStock);
    ASSERT_EQ(run->player->Inventory().Items().size(), 1u);
    // Buying hands the item to the hero: the owner id, empty while on the shelf, becomes the
    // hero's.
    EXPECT_EQ(run->player->Inventory().Items()[0]->ownerGuid, run->player->guid);
    // The slot's state refuses the second purchase, not the purse, as the coins left still cover
    // an item of this price.
    EXPECT_EQ(Done(Items().ExchangeAsync(2, {})).Message.value_or(""), "Cannot buy item");
    EXPECT_TRUE(merchant->HasPurchased());

    ASSERT_FALSE(Done(merchant->RerollAsync({})).IsErr());
    EXPECT_EQ(Coins(), coins - price);  // rerolls cost nothing
    // A reroll replaces the items but keeps the sold mark with the slot, so rerolling cannot be
    // used to buy more than six items in a visit.
    EXPECT_EQ(Items().goods()[2].goodsState, GoodsState::OutOfStock);
    for (size_t i = 0; i < 6; ++i)
        if (i != 2) {
            // The other five slots are on offer again, either affordable or not, but none is
            // marked as sold.
            EXPECT_NE(Items().goods()[i].goodsState, GoodsState::OutOfStock);
        }
}

TEST_F(MerchantTest, APerkIsOfferedNoMoreThanTheStacksLeftAndNotAgainAfterAReroll) {
    // Only perk 1001 (cap 1) and the uncapped 1005 are eligible; 1005 counts as one copy.
    perks = {Perk(1000, Rarity::Common, 0, Categories::All), Perk(1001, Rarity::Common, 1),
             Perk(1005, Rarity::Common, 0)};
    InstallPerks();
    Enter();
    auto offered = PerkIds();
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 1001), 1);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 1005), 1);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 1000), 1);
    ASSERT_FALSE(Done(merchant->RerollAsync({})).IsErr());
    // Copies on the shelf count against what may be drawn: 1001 has 1 stack left less 1 on offer,
    // and 1005 its single copy less 1, so both come to 0 and the filler takes all three slots.
    EXPECT_EQ(PerkIds(), (std::vector<int32_t>{1000, 1000, 1000}));

    // No eligible perk at all: three fillers.
    perks = {Perk(1000, Rarity::Common, 0, Categories::All),
             Perk(1001, Rarity::Common, 1, Categories::Archer)};
    // The sole non-filler row now belongs to the Archer category, which this hero is not offered,
    // so the pool is empty from the first draw.
    InstallPerks();
    Enter();
    EXPECT_EQ(PerkIds(), (std::vector<int32_t>{1000, 1000, 1000}));
}

TEST_F(MerchantTest, BuyingAPerkAddsItOnceAndASecondTapIsRefused) {
    SetGems(100);
    Enter();
    // Id and price are taken from the slot before it is sold, then compared with the hero's stack
    // and purse.
    const int32_t id = Perks().goods()[0].item;
    const int32_t price = Perks().goods()[0].GetFinalCost().amount;
    ASSERT_FALSE(Done(Perks().ExchangeAsync(0, {})).IsErr());
    EXPECT_EQ(run->player->Inventory().GetCurrencyAmount(CurrencyType::PerkGem), 100 - price);
    EXPECT_EQ(run->player->PassiveManager().GetPassiveStack(id), 1);
    EXPECT_EQ(Perks().goods()[0].goodsState, GoodsState::OutOfStock);
    EXPECT_EQ(Done(Perks().ExchangeAsync(0, {})).Message.value_or(""), "Cannot buy item");
    // The refused tap leaves the stack at 1, so the slot is checked before the perk is added.
    EXPECT_EQ(run->player->PassiveManager().GetPassiveStack(id), 1);
}

TEST_F(MerchantTest, MissingPriceRowsFailBeforeAnyOfferShows) {
    // The item row has one price where six are shipped, and the second row is absent altogether.
    set->MerchantEventConfig =
        Table<Config::MerchantEventConfig>(std::vector{Config::MerchantEventRecord{1, {30}}});
    merchant->Inject(*run, executer, world);
    try {
        Done(merchant->EnterAsync(nullptr, {}));
        // Without this line a visit that starts despite the gaps would pass the test unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& error) {
        EXPECT_EQ(error.Kind(), platform::ExceptionKind::KeyNotFound);
        EXPECT_NE(std::string(error.what()).find("Configuration/MerchantEvent"), std::string::npos);
    }
    // The error comes before anything is visible or charged: no offers, no dialogue step and the
    // coins untouched. The services themselves exist already, which is why Items() can be asked.
    EXPECT_TRUE(Items().goods().empty());
    EXPECT_TRUE(executer.RecordingPresenter().Shown().empty());
    EXPECT_EQ(Coins(), 300);
}

TEST_F(MerchantTest, ThreePaidAttemptsWhateverTheOutcomeThenOutOfUpgrade) {
    Give(1100);  // Uncommon: 75 at row 2
    // A chance of 0 makes each attempt fail, so the outcome does not depend on a draw.
    SetChance(Rarity::Uncommon, 0);
    Enter();
    ASSERT_EQ(Upgrades().goods().size(), 1u);
    EXPECT_EQ(Upgrades().goods()[0].GetFinalCost().amount, 75);
    const auto& rates = Upgrades().GetSuccessRates();
    EXPECT_FLOAT_EQ(rates.at(Rarity::Uncommon), 0.0f);
    // Installing a recording view under the popup's index lets the test count the calls the
    // attempts make on an open upgrade screen.
    auto failures = std::make_shared<RecordingUpgradeItemPopup>();
    popups->views[PopupIndex::UpgradeItem] = failures;
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Attempt().Message.value_or(""), "Upgrade failed");
    EXPECT_EQ(failures->calls.size(), 6u);  // failed panel and cost, three times
    EXPECT_EQ(Coins(), 300 - 3 * 75);       // no refund stat: refund 0, no return panel
    EXPECT_TRUE(failures->returnPanels.empty());
    EXPECT_TRUE(merchant->HasPurchased());
    // After the third attempt the slot is restocked as sold out and its cost becomes -1, which
    // marks that there is no price, not an amount to pay.
    EXPECT_EQ(Upgrades().goods()[0].goodsState, GoodsState::OutOfStock);
    EXPECT_EQ(Upgrades().goods()[0].GetFinalCost().amount, -1);
    // The purse is filled again so that the refusal can come only from the used-up attempts; after
    // three failures just 75 Coin were left.
    SetCoins(300);
    EXPECT_EQ(Attempt().Message.value_or(""), Text("merchant_out_of_upgrade"));  // the placeholder
    // Choosing the item is refused for the same reason as the attempt, and shows the text as a
    // toast instead of returning it.
    Upgrades().SelectItemToUpgrade(0);
    EXPECT_EQ(ToastTexts().back(), Text("merchant_out_of_upgrade"));
    EXPECT_EQ(Coins(), 300);
    // Held() lists items as id and rank: three failures neither raise the item nor take it away.
    EXPECT_EQ(Held(), (std::vector<std::string>{"1100@0"}));
}

TEST_F(MerchantTest, ASuccessPaysTheBonusAndAFailureOnlyTheRefund) {
    Give(1100);
    // The fractional bonus is cut down, not rounded: 10.9 pays 10, so a success ends at 300 - 75 +
    // 10 = 235. The refund is 0.2 x 75 = 15, so a failure costs 60 in the end and gets no bonus.
    SetStat(StatType::UpgradeItemSuccessBonusCoinAmount, 10.9f);
    SetStat(StatType::UpgradeItemFailedRefundCoinPercent, 0.2f);
    SetChance(Rarity::Uncommon, 100);
    Enter();
    ASSERT_FALSE(Attempt().IsErr());
    EXPECT_EQ(Coins(), 300 - 75 + 10);
    EXPECT_EQ(Held(), (std::vector<std::string>{"1100@1"}));
    SetChance(Rarity::Uncommon, 0);
    // The new visit reads the changed chance; the item, now at rank 1, still costs 75.
    Enter();
    const int32_t coins = Coins();
    EXPECT_EQ(Attempt().Message.value_or(""), "Upgrade failed");
    EXPECT_EQ(Coins(), coins - 75 + 15);
}

TEST_F(MerchantTest, TheMembershipChargesOnceAndHalvesItemsAndUpgradesOnEveryVisit) {
    Give(1100);  // upgrade 75
    Give(1200);  // upgrade 110
    Enter();
    EXPECT_EQ(merchant->GetGoldMemberShipFeatureState(), GoodsState::OutOfStock);
    EXPECT_TRUE(Done(merchant->PurchaseGoldMemberShipAsync({})).IsErr());
    // The flag is what puts the membership on sale. Until then its state is OutOfStock and a
    // purchase is refused, whatever the hero can pay.
    Membership().canBeUnlocked = true;
    // 40 is below the price of 50, so the flag alone does not make it CanBuy.
    SetCoins(40);
    EXPECT_EQ(merchant->GetGoldMemberShipFeatureState(), GoodsState::CannotAfford);
    SetCoins(300);
    EXPECT_EQ(merchant->GetGoldMemberShipFeatureState(), GoodsState::CanBuy);
    // Costs are copied out before the purchase, because the same offers are repriced in place when
    // the discount is applied.
    const auto full = ItemCosts();
    const auto perkCost = Perks().goods()[0].GetFinalCost().amount;
    ASSERT_FALSE(Done(merchant->PurchaseGoldMemberShipAsync({})).IsErr());
    EXPECT_EQ(Coins(), 250);
    EXPECT_TRUE(Membership().isUnlocked);
    EXPECT_EQ(merchant->GetGoldMemberShipFeatureState(), GoodsState::AlreadyOwned);
    // Item prices that can occur here are even, so the added 1 does not show: 30 gives 31 / 2 =
    // 15.
    for (size_t i = 0; i < full.size(); ++i) EXPECT_EQ(ItemCosts()[i], (full[i] + 1) / 2);
    EXPECT_EQ(Perks().goods()[0].GetFinalCost().amount, perkCost);
    // Upgrades round down: half of 75 is 37.5 and becomes 37, and half of 110 is 55. The perk cost
    // checked above stays as it was, since the membership covers items and upgrades.
    EXPECT_EQ(Upgrades().goods()[0].GetFinalCost().amount, 37);
    EXPECT_EQ(Upgrades().goods()[1].GetFinalCost().amount, 55);

    // A later visit is discounted without charge, and so is a reroll.
    Enter();
    EXPECT_EQ(Coins(), 250);
    for (const auto& offer : Items().goods())
        EXPECT_EQ(offer.GetFinalCost().amount, (ItemPrice(offer) + 1) / 2);
    EXPECT_EQ(Upgrades().goods()[0].GetFinalCost().amount, 37);
    // Drawing new items clears the discount, so it has to be applied again after the reroll;
    // otherwise the new offers would be back at full price.
    ASSERT_FALSE(Done(merchant->RerollAsync({})).IsErr());
    for (const auto& offer : Items().goods())
        EXPECT_EQ(offer.GetFinalCost().amount, (ItemPrice(offer) + 1) / 2);
    EXPECT_EQ(Upgrades().goods()[0].GetFinalCost().amount, 37);
    EXPECT_EQ(Coins(), 250);
}

TEST_F(MerchantTest, UnderTheMembershipAnOfferAffordableOnlyDiscountedCanBeBought) {
    Give(1100);
    // The flags are set directly, as a purchase on an earlier visit would have left them, so the
    // discount must be in place by the end of Enter.
    Membership().canBeUnlocked = true;
    Membership().isUnlocked = true;
    SetCoins(40);
    Enter();
    // 75 full, 37 discounted.
    EXPECT_EQ(Upgrades().goods()[0].goodsState, GoodsState::CanBuy);
    // With 40 Coin the halved prices 15, 25 and 40 can be paid, the last one exactly, while 60
    // cannot.
    for (const auto& offer : Items().goods())
        EXPECT_EQ(offer.goodsState,
                  offer.GetFinalCost().amount <= 40 ? GoodsState::CanBuy : GoodsState::CannotAfford);
    // Changing the purse does not touch the states of the offers; RefreshViewAsync is what judges
    // them again. 60 Coin match the halved price of a 120 item exactly, which counts as
    // affordable.
    SetCoins(60);
    Done(merchant->RefreshViewAsync(true));
    for (const auto& offer : Items().goods())
        if (ItemPrice(offer) == 120) {
            EXPECT_EQ(offer.goodsState, GoodsState::CanBuy);
        }
}

// A world whose clips wait for the test while `hold` is set.
class HeldWorld final : public RecordingCombatWorld {
public:
    // While `hold` is set, callers all get the task of the one gate, so several purchases can be
    // stopped at their clips and let go together.
    platform::Task<> PlayClipsAsync(std::vector<AnimationClipPtr> clips,
                                    platform::CancellationToken token) override {
        if (!hold) return RecordingCombatWorld::PlayClipsAsync(std::move(clips), token);
        return gate.GetTask();
    }
    void Release() {
        // The flag is dropped before the gate opens, because code resumed by SetResult may ask for
        // further clips, and those should go to the recording world instead of the gate.
        hold = false;
        gate.SetResult();
    }
    bool hold = true;
    platform::CompletionSource<void> gate;
};

TEST_F(MerchantTest, ASecondTapWhileTheClipsPlayBuysNothingTwice) {
    SetGems(100);
    Give(1100);
    Membership().canBeUnlocked = true;
    HeldWorld held;
    // Entry has to finish at once for Done, so holding starts only when the visit is open.
    held.hold = false;
    merchant->Inject(*run, executer, held);
    Done(merchant->EnterAsync(nullptr, {}));
    SetChance(Rarity::Uncommon, 100);
    held.hold = true;

    // The perk slot is sold before its clips play, so the second tap is refused while the first is
    // still waiting.
    auto perk = Perks().ExchangeAsync(0, {});
    EXPECT_EQ(Done(Perks().ExchangeAsync(0, {})).Message.value_or(""), "Cannot buy item");
    // The membership has a guard of its own for the time its purchase runs; its state alone is not
    // what stops the second request here.
    auto membership = merchant->PurchaseGoldMemberShipAsync({});
    EXPECT_TRUE(Done(merchant->PurchaseGoldMemberShipAsync({})).IsErr());
    // The membership is paid for but still waiting at its clips, so this attempt is charged the
    // full 75. The next attempt is turned away by the running one.
    auto upgrade = Upgrades().ExchangeAsync(0, {});
    EXPECT_EQ(Done(Upgrades().ExchangeAsync(0, {})).Message.value_or(""),
              "An upgrade is already in progress");
    held.Release();
    // Completion is asserted before the results are read, so a purchase that is still waiting
    // stops the test here.
    ASSERT_TRUE(perk.IsCompleted() && membership.IsCompleted() && upgrade.IsCompleted());
    EXPECT_FALSE(perk.Result().IsErr());
    EXPECT_FALSE(membership.Result().IsErr());
    EXPECT_FALSE(upgrade.Result().IsErr());
    EXPECT_EQ(run->player->PassiveManager().GetPassiveStack(Perks().goods()[0].item), 1);
    EXPECT_EQ(Coins(), 300 - 50 - 75);  // the upgrade was priced before the membership
    EXPECT_EQ(Held(), (std::vector<std::string>{"1100@1"}));
}

TEST_F(MerchantTest, TheResultPopupOfTheLastSuccessClosesIntoAStoreWithoutTheUpgradePopup) {
    Give(1100);
    SetChance(Rarity::Uncommon, 100);
    Enter();
    auto store = std::make_shared<RecordingStorePopup>();
    popups->views[PopupIndex::BlacksmithStore] = store;
    // Three successes cost 225 of the 300 Coin and use up the attempts, so the last result popup
    // closes into a store with nothing left to upgrade.
    for (int32_t i = 0; i < 3; ++i) ASSERT_FALSE(Attempt().IsErr());
    auto result = Last<ItemResultPopupState>(PopupIndex::ItemResult);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->popupTitle, "upgrade-successfully");
    // Hides recorded during the attempts are dropped, so the list below holds just what the
    // callback hides.
    popups->hidden.clear();
    // The callback is run by hand in place of closing the popup. It hides the upgrade popup, as no
    // attempt is left, and redraws the store, which is seen in `refreshes`.
    Done(result->onHidePopupCallback());
    EXPECT_EQ(popups->hidden, (std::vector<PopupIndex>{PopupIndex::UpgradeItem}));
    ASSERT_FALSE(store->refreshes.empty());
    EXPECT_EQ(Held(), (std::vector<std::string>{"1100@3"}));
    EXPECT_EQ(Upgrades().goods()[0].goodsState, GoodsState::OutOfStock);
}

// The cross-roads

class CrossRoadsTest : public MerchantTest {
protected:
    // Enters the fork with a record that the test keeps, so it can check later that going on to
    // the merchant did not change it. Run, executer and world are the fixture's own, so both
    // events show their steps in one list.
    void EnterFork() {
        record = std::make_shared<Gameplay::StageEvents::Data>(StageEventType::TheCrossRoads);
        fork = std::dynamic_pointer_cast<TheCrossRoads>(Binded<IStageEvent>::Get("TheCrossRoads"));
        fork->Inject(*run, executer, world);
        Done(fork->EnterAsync(record, {}));
    }
    std::shared_ptr<Gameplay::StageEvents::Data> record;
    std::shared_ptr<TheCrossRoads> fork;
};

TEST_F(CrossRoadsTest, OpensTheForkAndEntersTheMerchantOnItsOwnRecord) {
    EnterFork();
    const auto& steps = executer.RecordingPresenter().Shown();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].type, StageEventType::TheCrossRoads);
    EXPECT_EQ(static_cast<int32_t>(steps[0].dialogTag), 14);
    EXPECT_EQ(steps[0].description, "the-cross-roads-storytelling-start-1");
    ASSERT_EQ(steps[0].choices.size(), 3u);
    // Indexes 0 and 2 are checked through the mapping, and index 1 by choosing it below.
    EXPECT_EQ(TheCrossRoads::TargetOf(0), StageEventType::Blacksmith);
    EXPECT_EQ(TheCrossRoads::TargetOf(2), StageEventType::Campfire);
    Done(fork->SelectAsync({Gameplay::StageEvents::ChoiceIndex(1)}, {}));
    // Choosing the merchant adds a second step under the merchant's type, and the six offers
    // appear on the fixture's merchant although Enter() was never called.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].type, StageEventType::Merchant);
    EXPECT_EQ(Items().goods().size(), 6u);
    // The day still counts as the cross-roads: entering the merchant does not rewrite the type in
    // the fork's record.
    EXPECT_EQ(record->eventEventType, StageEventType::TheCrossRoads);
}

TEST_F(CrossRoadsTest, AnUnboundTargetOrNextDayEndsTheDayAndAStrayIndexIsRefused) {
    EnterFork();
    Done(fork->SelectAsync({Gameplay::StageEvents::ChoiceIndex(0)}, {}));  // no blacksmith bound here
    EXPECT_EQ(executer.Calls().back(), "EndDay");
    // Index -1 is no choice of the list but a valid way to end the day.
    Done(fork->SelectAsync({Gameplay::StageEvents::ChoiceIndex(-1)}, {}));
    EXPECT_EQ(executer.Calls().back(), "EndDay");
    // The fork has three choices, so 5 maps to no target and raises an exception instead of ending
    // the day quietly.
    EXPECT_THROW(Done(fork->SelectAsync({Gameplay::StageEvents::ChoiceIndex(5)}, {})), platform::Exception);
}

}  // namespace
}  // namespace Game::StageEvents
