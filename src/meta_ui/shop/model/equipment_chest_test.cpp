// The shop's chest services on the real wallet, gacha counters and shipped chest table, with the
// real popup controller: the pity table, the cost paths with the key top-up confirmed through the
// exchange popup, the chest controllers and the chest tab's model.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_config.h"
#include "config/tables/meta/quest_config.h"
#include "meta/economy/counters.h"
#include "meta/economy/inventories_api.h"
#include "meta/equipment/equipments_api.h"
#include "meta/gacha/equipment_chest.h"
#include "meta/gacha/gacha_systems_api.h"
#include "meta/gacha/rotating_chest_systems.h"
#include "meta/offers/shops_api.h"
#include "meta/quests/quest.h"
#include "meta/quests/quest_systems_api.h"
#include "meta/testing/gacha_fixture.h"
#include "meta/testing/quest_bindings.h"
#include "meta/time/timer.h"
#include "meta_ui/shop/model/equipment_chest_model.h"
#include "meta_ui/shop/model/equipment_chest_operations.h"
#include "meta_ui/shop/popups/economy_exchange_popup.h"
#include "meta_ui/shop/popups/gacha_result_popup.h"
#include "meta_ui/shop/tabs/chest_pack_elements.h"
#include "meta_ui/shop/tabs/container_daily_equipment.h"
#include "meta_ui/shop/testing/shop_fixture.h"
#include "platform/analytics/analytics_service.h"
#include "platform/console.h"
#include "platform/ui/canvas_group.h"
#include "widgets/button_general.h"

namespace Game::MetaUI::Shop {
namespace {

using Config::ChestType;
using RetentionLayer::CurrencyType;
using ChestWallet = RetentionLayer::Economy::Inventories::API;
using ChestOps = EquipmentChestOperations;
using ChestController = EquipmentChestGachaController;
using ChestRecords = RetentionLayer::GachaSystems::EquipmentChestBanners;

// Finishes each save at once and stores nothing, so the quest in the top-up test leaves no pending
// write behind.
class SilentQuestProvider final : public IQuestProvider {
public:
    platform::Task<> SaveAsync(const RetentionLayer::QuestSystems::Quest&,
                               platform::CancellationToken) override {
        return platform::CompletedTask();
    }
};

// Works on an open shop with fixed seeds for both random sources, so draws repeat from run to run.
// Tests mostly act through a controller of their own, step frames, then read the wallet, the
// toasts, the popup stack and the drawn cards.
class EquipmentChestTest : public Testing::ShopFixture {
protected:
    // The seeds and the recording analytics go in before Open(), because opening the shop builds
    // the chest model and its daily offers. A seed set later would not touch the offers already
    // drawn.
    void SetUp() override {
        ShopFixture::SetUp();
        ChestRecords::seedSource = [] { return 20240611u; };
        EquipmentChestDailyService::seedSource = [] { return 777u; };
        analytics = std::make_shared<platform::RecordingAnalyticsService>();
        platform::IAnalyticsService::Install(analytics);
        ASSERT_NO_FATAL_FAILURE(Open());
    }
    // The analytics service, the daily service's state and the advert listener are process-wide,
    // so they are cleared here, or they would reach the next test.
    void TearDown() override {
        platform::IAnalyticsService::Install(nullptr);
        EquipmentChestDailyService::ResetForTesting();
        RetentionLayer::Timers::Timer::Instance().UnregisterListener(ChestController::DAILY_ADS_KEY);
        ShopFixture::TearDown();
    }
    static const Config::EquipmentChestGachaRecord& Record(int32_t id) { return ChestRecords::Record(id); }
    // Sets the balance outright instead of adding to it. Only the type and id of the kind are
    // used, so a record's cost can be passed in whatever its amount.
    static void Hold(const Resource& kind, int32_t amount) {
        ChestWallet::SetResource(Resource(kind.type, kind.id, amount));
    }
    // The balance held, whatever amount the passed kind carries.
    static int32_t Held(const Resource& kind) { return ChestWallet::GetResource(kind.type, kind.id); }
    static void Diamonds(int32_t amount) { Hold(Resource::Currency(CurrencyType::Diamond, 0), amount); }
    static int32_t Diamonds() { return Held(Resource::Currency(CurrencyType::Diamond, 0)); }
    static size_t Pieces() {
        return RetentionLayer::Progressions::Equipments::API::GetCurrentData()->resources.size();
    }
    static int32_t Opened() {
        return GameSystem::Operations::UserDataCollections::ChestOpened::GetEquipmentChestOpenedCount();
    }
    int OpenGachaEvents() const {
        return static_cast<int>(std::count_if(analytics->events.begin(), analytics->events.end(),
                                              [](const auto& e) { return e.name == "open_gacha"; }));
    }
    std::shared_ptr<ChestController> Controller(ChestType type, int32_t id) {
        return std::make_shared<ChestController>(type, id);
    }
    // The controller's opening, run to its end.
    void OpenChests(ChestController& controller, int32_t count, bool isSpendCost = true) {
        // The task also counts as finished when the request ends in a refusal or in a top-up
        // offer, so callers check separately whether chests were opened.
        auto task = controller.GachaAsync(count, isSpendCost, {});
        Step(30);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // Looks through the whole stack, since another popup may lie on top of the wanted one.
    bool Stacked(PopupIndex index) {
        const auto s = popups->StackedIndices();
        return std::find(s.begin(), s.end(), index) != s.end();
    }
    template <class P>
    P* Popup(PopupIndex index) {
        // The result of the lookup is dropped here, so the tests assert Stacked first and only
        // then use the pointer.
        P* popup = nullptr;
        popups->TryGetPopup(index, popup);
        return popup;
    }
    void Tap(platform::Component* part) {
        // Clicks through the scripted pointer at the centre of the part's rectangle, so the button
        // is reached by way of the UI input and not by calling its handler.
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&part->gameObject())));
        Step(20);
    }
    bool Interactable() const { return view->canvasGroup->interactable(); }
    // The shipped chests and extra records.
    static void ChestTable(const std::string& extraRows) {
        // The extra rows are joined on as raw text, so each must have the table's columns and end
        // with its own line break.
        RetentionLayer::Testing::InstallGachaTables(
            RetentionLayer::Testing::ShippedTableText("Configuration/Gacha/EquipmentChestGachaConfig") +
            extraRows);
    }

    std::shared_ptr<platform::RecordingAnalyticsService> analytics;
};

// ---- pity progress ----

TEST_F(EquipmentChestTest, PityProgressCountsTheOpeningsToEachPresetsNextGuarantee) {
    // In the third column the number before each quoted part is a preset's interval, and a
    // semicolon separates presets. So 91 has one preset, 92 has two with the longer first, 93 has
    // none, and 94 has the special values -1 and 0.
    ChestTable(
        "91,100~101~0~1~1,10~'100~101~0~1~1',4~0~0~0~1,0~1~60,0,\n"
        "92,100~101~0~1~1,50~'100~101~0~1~1';10~'100~101~0~1~1',4~0~0~0~1,0~1~60,0,\n"
        "93,100~101~0~1~1,,4~0~0~0~1,0~1~60,0,\n"
        "94,100~101~0~1~1,-1~'100~101~0~1~1';0~'100~101~0~1~1',4~0~0~0~1,0~1~60,0,\n");
    using RetentionLayer::GachaSystems::API;
    // The result follows interval - counter + 1, and a fresh counter reads 1, so 10 - 1 + 1 = 10
    // openings.
    EXPECT_EQ(ChestOps::GetPityTrigger(91), (std::vector<int32_t>{10})) << "a fresh counter";
    // Counters 10 (the 10 preset, at position 1) and 11 (the 50 preset, at position 0).
    API::IncreasePityCounter("pity_trigger_equipment_chest_banner_92_10", 9);
    // Each preset has its own counter, named by the record id and the interval, so the two can be
    // moved independently.
    API::IncreasePityCounter("pity_trigger_equipment_chest_banner_92_50", 10);
    // 50 - 11 + 1 = 40 and 10 - 10 + 1 = 1. The values keep the record's preset order and are not
    // sorted by which falls due first.
    EXPECT_EQ(ChestOps::GetPityTrigger(92), (std::vector<int32_t>{40, 1}));
    // A record without presets gives an empty list and does not throw.
    EXPECT_TRUE(ChestOps::GetPityTrigger(93).empty());
    // -1 is always due; 0 leaves the counter (1) itself.
    EXPECT_EQ(ChestOps::GetPityTrigger(94), (std::vector<int32_t>{1, 0}));
    // One kept manager per record, rebound on every call and named by the record.
    auto first = ChestOps::GetGachaManager(92);
    // Compares pointers: the second call must return the kept manager, not an equal new one.
    EXPECT_EQ(ChestOps::GetGachaManager(92), first);
    EXPECT_EQ(first->GetBannerName(), "equipment_chest_banner_92");
    EXPECT_THROW(ChestOps::GetGachaManager(999), std::exception);
    // The failed request must leave no entry in the map, or a later call could find one that has
    // no record behind it.
    EXPECT_EQ(ChestOps::GachaManagers().count(999), 0u);
}

// ---- cost paths ----

TEST_F(EquipmentChestTest, LegendaryWithoutKeysShowsAndSpendsDiamonds) {
    const auto& record = Record(13);
    // With no key left the card falls back to the second currency, which the next checks rely on.
    Hold(record.mainCost, 0);
    Diamonds(5000);
    auto legendary = Controller(ChestType::Legendary, 13);
    // Comparing resources ignores their amounts, so this proves only the kind. The next line
    // checks the amount, which is the balance held and not the price.
    EXPECT_EQ(legendary->Currency(), record.subCost);
    EXPECT_EQ(legendary->Currency().amount, 5000);
    ASSERT_EQ(legendary->Costs().size(), 2u);
    // The two costs are for one chest and for ten: 450 and 10 * 450 = 4500, with no discount.
    EXPECT_EQ(legendary->Costs()[0].amount, 450);
    EXPECT_EQ(legendary->Costs()[1].amount, 4500);
    const int opened = Opened();
    // Kept from before the opening, so that the later comparison can tell whether the card was
    // given a new state.
    const auto drawn = Chest().legendaryChest->ChestState();
    ASSERT_NO_FATAL_FAILURE(OpenChests(*legendary, 10));
    // 5000 - 4500 = 500.
    EXPECT_EQ(Diamonds(), 500);
    EXPECT_EQ(Opened(), opened + 10);
    // The shop must take input again once the opening has ended.
    EXPECT_TRUE(Interactable());
    EXPECT_EQ(legendary->Currency().amount, 500) << "refreshed after the opening";
    EXPECT_NE(Chest().legendaryChest->ChestState(), drawn) << "the chest cards are drawn again";
    ASSERT_TRUE(Stacked(PopupIndex::GachaResult));
    EXPECT_EQ(Popup<GachaResultPopup>(PopupIndex::GachaResult)->PopupState()->results.size(), 10u);
}

TEST_F(EquipmentChestTest, ATopUpOpensTheRequestItWasOfferedForOnceTheExchangeIsConfirmed) {
    const auto& record = Record(13);
    // Three keys cannot pay for ten chests, so the request has to end in an offer for the missing
    // seven.
    Hold(record.mainCost, 3);
    Diamonds(5000);
    Hold(Record(12).mainCost, 0);
    auto legendary = Controller(ChestType::Legendary, 13);
    auto gold = Controller(ChestType::Gold, 12);
    // Holding some keys is enough for the card to show keys, even when they do not cover ten
    // chests.
    EXPECT_EQ(legendary->Currency(), record.mainCost);
    const int opened = Opened();

    // A live "open 10 chests" quest: one event of 10 completes it at once.
    namespace Quests = RetentionLayer::QuestSystems;
    // Works on a copy: the other tables stay as installed, and the current set is not changed
    // under those who hold it.
    auto withQuests = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    withQuests->Quests.Config = RetentionLayer::Testing::CsvTable<Config::QuestConfig>(
        RetentionLayer::Testing::ShippedTableText("Configuration/Quests/Quest"));
    Config::Loader::Install(withQuests);
    // Declared in the test's own scope, so the bindings last until the test ends.
    RetentionLayer::Testing::QuestBindings bindings;
    auto questRecord = Quests::API::CreateNewQuestData(0, 7);
    questRecord.status = Status::Active;
    auto quest = Quests::Quest::Create(questRecord, std::make_shared<SilentQuestProvider>());
    ASSERT_TRUE(quest);
    Quests::API::Register(quest);
    std::vector<std::string> questEvents;
    // Both subscriptions are declared after questEvents and so are destroyed before the vector
    // that their lambdas write to.
    auto changed =
        Quests::API::ChangedQuest().Subscribe([&](const auto&) { questEvents.push_back("changed"); });
    auto completed =
        Quests::API::CompleteQuest().Subscribe([&](const auto&) { questEvents.push_back("complete"); });

    // The opening finishes without waiting for the player's answer. What happens after the
    // confirmation is started by the exchange itself.
    ASSERT_NO_FATAL_FAILURE(OpenChests(*legendary, 10));
    ASSERT_TRUE(Stacked(PopupIndex::EconomyExchange));
    EXPECT_EQ(Opened(), opened) << "nothing opens before the exchange";
    auto* exchange = Popup<EconomyExchangePopup>(PopupIndex::EconomyExchange);
    const auto& goods = exchange->PopupState()->Exchanger()->goods();
    EXPECT_EQ(goods[0].item, Resource::Currency(CurrencyType::Diamond, 0));
    // Ten chests need 10 keys and 3 are held, so 7 are missing, and 7 * 450 = 3150 diamonds.
    EXPECT_EQ(goods[0].item.amount, 3150);
    EXPECT_EQ(goods[1].item, record.mainCost);
    // Only the shortfall is bought, not the full ten keys.
    EXPECT_EQ(goods[1].item.amount, 7);
    EXPECT_EQ(exchange->PopupState()->description,
              "You lack <color=#FF5752>7</color> to make a 10-open. \nWould you like to spend "
              "<color=#9CE357>3150</color> to fill in?");
    EXPECT_TRUE(Interactable()) << "the request ended with the offer";

    // A second request while the offer is open: the gold chest without keys.
    ASSERT_NO_FATAL_FAILURE(OpenChests(*gold, 10));
    EXPECT_EQ(Toasts().back(), "Not enough currency");
    // The refused gold request has still replaced the cached one. An exchange that read the cache
    // on confirmation would now open gold, which the chest type check below would catch.
    EXPECT_EQ(ChestOps::CachedRequest().id, 12);

    // The tap starts the whole chain: pay the diamonds, add the keys, run the offered request and
    // show its result.
    Tap(exchange->settings.btnConfirm);
    Step(5);
    EXPECT_EQ(Diamonds(), 5000 - 3150);
    // Searched for in the whole list, since the gold request's refusal is in there too and the
    // position does not matter.
    const auto successful = std::find_if(toasts->shown.begin(), toasts->shown.end(), [](const auto& t) {
        return t.Description == "Exchange successful.";
    });
    ASSERT_NE(successful, toasts->shown.end());
    EXPECT_FLOAT_EQ(successful->Duration, 0.65f);
    EXPECT_EQ(successful->Style, ToastStyle::OneLine);
    EXPECT_FALSE(Stacked(PopupIndex::EconomyExchange));
    EXPECT_EQ(Held(record.mainCost), 0) << "10 keys: 3 held, 7 bought, all spent";
    EXPECT_EQ(Opened(), opened + 10);
    ASSERT_TRUE(Stacked(PopupIndex::GachaResult));
    auto result = Popup<GachaResultPopup>(PopupIndex::GachaResult)->PopupState();
    EXPECT_EQ(result->chestType, ChestType::Legendary) << "the offered request, not the later gold one";
    EXPECT_EQ(result->results.size(), 10u);
    // A "changed" entry here would mean that the quest got its progress in smaller parts.
    EXPECT_EQ(questEvents, std::vector<std::string>{"complete"}) << "one quest event of 10";
    // One analytics event covers the request, not one per chest. The assertion also guarantees
    // that back() below has an element to read.
    ASSERT_EQ(OpenGachaEvents(), 1);
    EXPECT_EQ(std::get<std::string>(analytics->events.back().parameters[0].value),
              "equipment_chest_banner_13");
}

TEST_F(EquipmentChestTest, AConfirmedTopUpOpensNothingWhenTheKeysAreGoneMeanwhile) {
    const auto& record = Record(13);
    Hold(record.mainCost, 3);
    Diamonds(5000);
    auto legendary = Controller(ChestType::Legendary, 13);
    ASSERT_NO_FATAL_FAILURE(OpenChests(*legendary, 10));
    // Asserted, not just expected, because the pending service is dereferenced below.
    ASSERT_TRUE(ChestOps::PendingExchange());
    Hold(record.mainCost, 0);  // spent elsewhere while the offer was open
    const int opened = Opened();
    // Runs the pending exchange directly, without the popup's button, so the test depends only on
    // the service and its callback.
    auto exchanged = ChestOps::PendingExchange()->ExchangeAsync(0, {});
    Step(20);
    ASSERT_TRUE(exchanged.IsCompletedSuccessfully());
    // 0 held + 7 bought = 7, still short of 10. The keys stay in the wallet: a refused opening
    // does not undo the exchange.
    EXPECT_EQ(Held(record.mainCost), 7);
    EXPECT_EQ(Opened(), opened);
    EXPECT_EQ(Toasts().back(), "Not enough currency");
}

TEST_F(EquipmentChestTest, AnExchangeWithoutThePriceIsRefusedAndTheCallbackBeforeAnyRequestDoesNothing) {
    Diamonds(10);
    int called = 0;
    // The price is 450 diamonds against 10 held. The callback only counts its calls, to show that
    // a refused exchange does not run it.
    ChestOps::ExchangeCostService service(Resource::Currency(CurrencyType::Diamond, 450), Record(13).mainCost,
                                          [&] { ++called; });
    EXPECT_FALSE(service.CanExchange());
    auto refused = service.ExchangeAsync(0, {});
    Step(3);
    // The refusal comes back as an error in the result. The task itself does not fault.
    ASSERT_TRUE(refused.IsCompletedSuccessfully());
    EXPECT_EQ(refused.Result().Message, "You cannot exchange this item.");
    EXPECT_EQ(Diamonds(), 10);
    EXPECT_EQ(called, 0);
    const int opened = Opened();
    // No chest has been requested in this test, so the callback gets the cached request as the
    // set-up left it and must open nothing.
    ChestOps::ExchangeCallback(ChestOps::CachedRequest());
    EXPECT_EQ(Opened(), opened);
}

TEST_F(EquipmentChestTest, AnAdvertOpeningChecksAndSpendsNothing) {
    const auto& record = Record(12);
    // With neither keys nor diamonds, a cost check of any kind would refuse the opening, so the
    // opened chest proves that the advert path skips it.
    Hold(record.mainCost, 0);
    Diamonds(0);
    auto gold = Controller(ChestType::Gold, 12);
    const int opened = Opened();
    // Returns no task to wait for, so the frames stepped next let the opening run to its end.
    gold->OnAdvertWatched({});
    Step(10);
    // One advert opens one chest.
    EXPECT_EQ(Opened(), opened + 1);
    EXPECT_EQ(Held(record.mainCost), 0);
    EXPECT_EQ(RetentionLayer::Shops::API::GetCurrentWatchAdsWithChestType(ChestType::Gold), 1);
    // Three adverts a day less the one just watched leaves 2.
    EXPECT_EQ(gold->CurrentRerollTimes(), 2);
    EXPECT_TRUE(Interactable());
}

// ---- controllers ----

TEST_F(EquipmentChestTest, EachChestShowsTheLinesItsPresetsAllow) {
    ChestController::ResetForTesting();  // the visit's model reported them already
    platform::ConsoleCapture console;
    // The type matters as well as the record: the last row reuses record 13, which has a line as a
    // legendary chest but none under ChestType::None.
    const struct {
        ChestType type;
        int32_t id;
        std::vector<std::string> lines;
    } rows[] = {
        {ChestType::Silver, 11, {"<#5BD0FF>Rare</color> in <#5BD0FF>10</color> open(s)"}},
        {ChestType::Gold, 12, {"<#E8ADFF>Epic</color> in <#E8ADFF>10</color> open(s)"}},
        {ChestType::Legendary, 13, {"<#E8ADFF>Epic</color> in <#E8ADFF>30</color> open(s)"}},
        {ChestType::Limited, 21, {"<#E8ADFF>Epic</color> in <#E8ADFF>40</color> open(s)"}},
        {ChestType::None, 13, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.id));
        // The static read and the controller must agree on the text.
        EXPECT_EQ(ChestController::GetDescription(row.type, row.id), row.lines);
        EXPECT_EQ(Controller(row.type, row.id)->Description(), row.lines);
    }
    // The shipped gold, legendary and limited records have one preset: one report each.
    const auto errors = console.Texts(platform::ConsoleLevel::Error);
    // Each of these records was described at least twice above, so a count of exactly 1 shows that
    // repeated reports are held back.
    for (const char* id : {"12", "13", "21"})
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& e) {
                                    // The blank after the id keeps "12" from matching a longer id
                                    // such as 121.
                                    return e.find("Chest record " + std::string(id) + " ") !=
                                               std::string::npos &&
                                           e.find("position 1") != std::string::npos;
                                }),
                  1)
            << id;
    // A record that does not exist: the reads fail naming it; the card is left empty.
    EXPECT_THROW(ChestController::GetCost(999, ChestType::Gold), std::exception);
    // Building the controller must not throw, although the static cost read for the same id does.
    auto missing = Controller(ChestType::Gold, 999);
    EXPECT_TRUE(missing->Description().empty());
    EXPECT_TRUE(missing->Costs().empty());
}

TEST_F(EquipmentChestTest, GoldAfterItsThirdAdvertCannotRerollUntilTheShopsDailyReset) {
    auto gold = Controller(ChestType::Gold, 12);
    // Only the gold chest is checked to have adverts: 3 against 0 for the legendary one.
    EXPECT_EQ(gold->MaxRerollTimes(), 3);
    EXPECT_EQ(Controller(ChestType::Legendary, 13)->MaxRerollTimes(), 0);
    EXPECT_TRUE(gold->CanReroll());
    // The three adverts are reported without a frame between them, so each must be counted even
    // while earlier openings may still be running.
    for (int i = 0; i < 3; ++i) gold->OnAdvertWatched({});
    Step(10);
    EXPECT_EQ(gold->CurrentRerollTimes(), 0);
    EXPECT_FALSE(gold->CanReroll());
    auto reroll = gold->RerollAsync({});
    // Refused at once, without a frame being stepped, and as an error result, not as a fault.
    ASSERT_TRUE(reroll.IsCompletedSuccessfully());
    EXPECT_EQ(reroll.Result().Message, "Cannot reroll");
    auto& timer = RetentionLayer::Timers::Timer::Instance();
    auto shop = timer.GetIntervalTask(RetentionLayer::Shops::API::TIMER_KEY);
    ASSERT_TRUE(shop);
    // The listener is due one second after the shop's own daily cycle ends. With 3600 seconds left
    // in the cycle it fires after 3601.
    const auto due = shop->interval - shop->timeElapsed + std::chrono::seconds(1);
    EXPECT_EQ(timer.GetCurrentTime(ChestController::DAILY_ADS_KEY), due);
    // The listener fires on the stepped meta clock and refreshes the shop's chests.
    const auto drawn = Chest().silverChest->ChestState();
    // Moves the clock by exactly the listener's remaining time, the least that can make it fire.
    timer.Tick(due);
    Step(3);
    // The silver card is compared although the adverts were gold's, which shows that the reset
    // redraws more than the chest that registered it.
    EXPECT_NE(Chest().silverChest->ChestState(), drawn);
    // A chest without adverts never rerolls.
    auto legendary = Controller(ChestType::Legendary, 13)->RerollAsync({});
    ASSERT_TRUE(legendary.IsCompletedSuccessfully());
    EXPECT_EQ(legendary.Result().Message, "Cannot reroll");
}

TEST_F(EquipmentChestTest, AFailedOpeningLeavesTheShopInteractableAndACountBelowOneTouchesNothing) {
    {
        // This capture ends with its block, so the errors of the missing record stay out of the
        // exact list compared at the end of the test.
        platform::ConsoleCapture console;
        auto missing = Controller(ChestType::Legendary, 999);
        auto task = missing->GachaAsync(1, true, {});
        Step(5);
        // Here the task does fault, unlike the refusals elsewhere. The view must still be given
        // back to the player.
        EXPECT_TRUE(task.IsFaulted());
        EXPECT_TRUE(Interactable());
    }
    platform::ConsoleCapture console;
    auto silver = Controller(ChestType::Silver, 11);
    // Starts from a view that is switched off. If it were on, an opening that switched it off and
    // on again would leave no trace.
    view->SetInteractableView(false);
    const int opened = Opened();
    const size_t toastCount = toasts->shown.size();
    auto none = silver->GachaAsync(0, true, {});
    Step(3);
    ASSERT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_FALSE(Interactable()) << "the view is not touched";
    EXPECT_EQ(Opened(), opened);
    EXPECT_EQ(toasts->shown.size(), toastCount);
    // The whole list is compared, so the count message must be the only error logged.
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error),
              std::vector<std::string>{"Gacha count must be greater than 0"});
}

TEST_F(EquipmentChestTest, TheInformationButtonOpensTheChestsDropRates) {
    // The controller is a temporary that is let go before any frame is stepped, so opening the
    // popup cannot rely on the caller to keep it.
    Controller(ChestType::Gold, 12)->OnClickInfo();
    Step(30);
    ASSERT_TRUE(Stacked(PopupIndex::EquipmentRate));
}

// ---- the chest tab's model ----

TEST_F(EquipmentChestTest, TheModelHoldsFourChestsAndARotationsEndReplacesOnlyTheLimitedOne) {
    auto model = ShopViewOperation::m_EquipmentChest();
    ASSERT_TRUE(model);
    EXPECT_EQ(*model, *model);
    // A second model built apart from the shop. It has controllers and services of its own, so
    // neither equality nor the hash may treat it as the same.
    ShopViewOperation::EquipmentChest other;
    EXPECT_FALSE(*model == other);
    EXPECT_NE(model->Hash(), other.Hash());
    // The shop does not know this model and will not dispose it, so the test does, before the
    // rotation event is raised.
    other.Dispose();
    // Only the limited chest takes its record from the running rotation. The other three have the
    // fixed ids checked below.
    const auto rotation = RetentionLayer::RotatingChestSystems::API::GetCurrentRotation();
    EXPECT_EQ(model->LimitedChestGachaController()->ConfigId(), rotation.equipmentChestConfigId);
    EXPECT_EQ(model->LegendaryChestGachaController()->ConfigId(), 13);
    EXPECT_EQ(model->GoldChestGachaController()->ConfigId(), 12);
    EXPECT_EQ(model->SilverChestGachaController()->ConfigId(), 11);
    EXPECT_EQ(model->RateUpService()->ResourcesRateUp(), Record(rotation.equipmentChestConfigId).rateUps);

    // These copies keep the old objects alive. Without them a new controller could land at a freed
    // address and wrongly compare equal.
    const auto limited = model->LimitedChestGachaController();
    const auto legendary = model->LegendaryChestGachaController();
    const auto gold = model->GoldChestGachaController();
    const auto silver = model->SilverChestGachaController();
    const auto daily = model->DailyService();
    const auto rateUp = model->RateUpService();
    // The shop's rate-up refresh draws the limited card again.
    const auto drawn = Chest().limitedChest->ChestState();
    // Raised by hand instead of waiting for the rotation to run out. The model swaps its limited
    // controller during this call, before any frame passes.
    RetentionLayer::RotatingChestSystems::API::OnFinishRotatingChest().Invoke();
    EXPECT_NE(model->LimitedChestGachaController(), limited);
    EXPECT_EQ(model->LegendaryChestGachaController(), legendary);
    EXPECT_EQ(model->GoldChestGachaController(), gold);
    EXPECT_EQ(model->SilverChestGachaController(), silver);
    EXPECT_EQ(model->DailyService(), daily);
    EXPECT_EQ(model->RateUpService(), rateUp);
    // The card lags behind the model: it still has its old state here and gets the new one in the
    // frames stepped next.
    EXPECT_EQ(Chest().limitedChest->ChestState(), drawn) << "a frame later";
    Step(3);
    EXPECT_NE(Chest().limitedChest->ChestState(), drawn);
    EXPECT_EQ(Chest().limitedChest->ChestState()->GachaController, model->LimitedChestGachaController());
}

TEST_F(EquipmentChestTest, DailyOffersAreDrawnPerTypeUntilTheFirstRepeat) {
    for (const uint32_t seed : {1u, 777u, 123456789u}) {
        SCOPED_TRACE(seed);
        // Set before the service is built, because the offers are drawn in its constructor.
        EquipmentChestDailyService::seedSource = [seed] { return seed; };
        EquipmentChestDailyService daily;
        std::set<int32_t> ids;
        // Indexed by the numeric equipment type, so the checks assume that the values run from 0
        // to 5.
        int perType[6] = {};
        int records[6] = {};
        const auto table = Config::Loader::Equipments::EquipmentConfig();
        ASSERT_TRUE(table);
        // Counts the records of each type in the table, the upper limit for that type's offers.
        for (const auto& record : table->Records().Values()) ++records[static_cast<int>(record.type)];
        for (const auto& offer : daily.goods()) {
            EXPECT_EQ(offer.item.type, ResourceType::Equipment);
            // The insert reports false for an id already seen, and this holds across types as well
            // as within one.
            EXPECT_TRUE(ids.insert(offer.item.id.MainId()).second) << "no equipment twice";
            const auto row = table->Get(offer.item.id.MainId());
            ASSERT_FALSE(row.IsErr());
            ++perType[static_cast<int>(row.Value->type)];
            EXPECT_EQ(offer.quantity, -1);
            // Checks the currency only, as amounts do not count in the comparison. The price range
            // of 50 to 99 follows separately.
            EXPECT_EQ(offer.cost, Resource::Currency(CurrencyType::Diamond, 0));
            EXPECT_GE(offer.cost.amount, 50);
            EXPECT_LE(offer.cost.amount, 99);
            EXPECT_EQ(offer.goodsState, GoodsState::CanBuy);
        }
        for (int type = 0; type < 6; ++type) {
            // The first draw of a type cannot be a repeat, so each type has at least one offer.
            EXPECT_GE(perType[type], 1);
            EXPECT_LE(perType[type], records[type]) << "at most each of the type's records once";
        }
    }
}

TEST_F(EquipmentChestTest, ADailyOfferIsChargedAndGrantedOnce) {
    auto daily = ShopViewOperation::m_EquipmentChest()->DailyService();
    // Index 2 is used throughout the test, so three offers are the minimum.
    ASSERT_GE(daily->goods().size(), 3u);
    // A copy, so the price stays at hand whatever happens to the stored offer.
    const auto offer = daily->goods()[2];
    // One diamond short, the closest balance that must still be refused.
    Diamonds(offer.cost.amount - 1);
    auto poor = daily->ExchangeAsync(2, {});
    Step(3);
    EXPECT_EQ(poor.Result().Message, "Not enough currency");
    // A refused purchase must leave the offer on sale.
    EXPECT_EQ(daily->goods()[2].goodsState, GoodsState::CanBuy);

    // Enough for two purchases at the highest price, 2 * 99 = 198. If the second round is not
    // charged, that is because the offer is sold out, not for lack of diamonds.
    Diamonds(200);
    const size_t held = Pieces();
    for (int i = 0; i < 2; ++i) {
        auto bought = daily->ExchangeAsync(2, {});
        // Waits frame by frame for at most 120 frames, so a purchase that never ends fails the
        // next assertion and does not hang the test.
        for (int frame = 0; frame < 120 && !bought.IsCompleted(); ++frame) Step();
        ASSERT_TRUE(bought.IsCompletedSuccessfully());
        // The second round on the sold-out offer also reports success. It just charges and grants
        // nothing.
        EXPECT_FALSE(bought.Result().IsErr());
        // Only the first round grants a piece, so only then is the reward popup expected on top.
        if (i == 0) {
            EXPECT_EQ(popups->GetTopPopup(), PopupIndex::ObtainReward);
        }
        Step(30);
    }
    // One price is gone after two rounds.
    EXPECT_EQ(Diamonds(), 200 - offer.cost.amount);
    EXPECT_EQ(Pieces(), held + 1);
    EXPECT_EQ(daily->goods()[2].goodsState, GoodsState::OutOfStock);
    // The shop's daily refresh drew the cards again: the bought one is sold out.
    EXPECT_TRUE(Chest()
                    .containerDailyEquipment->dailyPackElements[2]
                    ->settings.btnSoldOut->gameObject()
                    .activeSelf());
    // The two indices just outside the list, one on each side.
    for (const int index : {-1, static_cast<int>(daily->goods().size())}) {
        auto outside = daily->ExchangeAsync(index, {});
        Step();
        EXPECT_EQ(outside.Result().Message, "Index out of range!");
    }
}

}  // namespace
}  // namespace Game::MetaUI::Shop
