// The item chooser on the battle scene: a run of fixed days whose mirror and collector ask for an
// item, played by the pointer on the real chooser, chooses what the headless run chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/headless/presented_battle_ports.h"
#include "app/headless/run_harness.h"
#include "app/register_all_bindings.h"
#include "boot/world/battle_scene.h"
#include "config/binding/binder_keys.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/stage_events/upgrade_item_service_config.h"
#include "navigation/popup/popup_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/service_port.h"
#include "stage_event_ui/blacksmith_store_popup.h"
#include "stage_event_ui/choose_item_popup.h"
#include "stage_event_ui/merchant_store_popup.h"
#include "stage_event_ui/trading_item_popup.h"
#include "stage_event_ui/upgrade_item_popup.h"
#include "stage_events/answerers/merchant_answerer.h"
#include "widgets/button_general.h"

namespace Game::App::Scene {

using namespace Game::Boot::World;
namespace {

using Headless::RunChoiceInput;
using Headless::RunHarness;
using Headless::RunOptions;
using Headless::RunReport;
using Navigation::Popup::PopupIndex;

RunOptions MirrorAndCollectorDays() {
    RunOptions options;
    options.chapter = 0;
    options.classId = 1;
    options.seed = 1;
    options.runPolicy = Headless::RunPolicyKind::First;
    options.scriptedBattles = true;
    options.beforeRun = Headless::FixedDaysBeforeRun(
        0, {StageEventType::MysteryMirror, StageEventType::Collector, StageEventType::MysteryMirror});
    return options;
}

std::vector<std::string> ClaimsOf(const RunReport& report) {
    std::vector<std::string> claims;
    for (const auto& day : report.loop.days)
        for (const auto& claim : day.claims) claims.push_back(claim);
    return claims;
}

TEST(ChooserOnScreen, TheMirrorAndTheCollectorChooseByTapsAsTheHeadlessRunDoes) {
    ASSERT_EQ(RunHarness::Prepare([] { RegisterAllBindings(); }), "");
    const RunReport headless = RunHarness::Play(MirrorAndCollectorDays());
    ASSERT_FALSE(headless.dayLines.empty()) << headless.ResultLine();

    RunOptions screen = MirrorAndCollectorDays();
    screen.scene = []() -> std::unique_ptr<Headless::IPresentedScene> {
        Headless::InstallPresentedBattleStandIns();
        return BattleScene::WithStageEventView();
    };
    screen.choiceInput = RunChoiceInput::Pointer;
    screen.screenWidth = 540;
    screen.screenHeight = 1080;
    // The chooser is drawn and chosen from: each appearance seen on screen, its choice a tap.
    int32_t appearances = 0;
    const void* last = nullptr;
    int32_t choices = 0;
    screen.afterFrame = [&](int64_t) {
        StageEventPopups::ChooseItemPopup* chooser = nullptr;
        auto* popups = Navigation::Popup::PopupController::Instance();
        if (!popups || !popups->TryGetPopup(PopupIndex::ChooseItem, chooser)) return true;
        if (!chooser->gameObject().activeInHierarchy() || !chooser->PopupState()) return true;
        if (chooser->PopupState().get() != last) {
            last = chooser->PopupState().get();
            ++appearances;
        }
        if (chooser->CurrentItemIndex() >= 0) ++choices;
        return true;
    };
    const RunReport tapped = RunHarness::Play(screen);

    EXPECT_EQ(tapped.ResultLine().substr(0, 20), headless.ResultLine().substr(0, 20)) << tapped.ResultLine();
    // Both mirrors (confirm button) and the collector's trade (a tap chooses).
    EXPECT_GE(appearances, 3);
    EXPECT_GT(choices, 0);
    // The day lines hold the same holdings: the chooser is reached after the opening only.
    EXPECT_EQ(ClaimsOf(tapped), ClaimsOf(headless));
    ASSERT_EQ(tapped.dayLines.size(), headless.dayLines.size());
    for (size_t i = 0; i < tapped.dayLines.size(); ++i) EXPECT_EQ(tapped.dayLines[i], headless.dayLines[i]);
    // The collector's treasures have their own popup now: nothing on this path is a stand-in's answer.
    EXPECT_TRUE(tapped.loop.standIns.empty());
}

// Two collector days, headless and tapped: the treasure, the trade's add button, the chooser and
// the trade button are tapped on the real popups and the run ends as the headless one does.
class CollectorDaysOnScreen : public ::testing::TestWithParam<uint32_t> {};

TEST_P(CollectorDaysOnScreen, TheTappedTradesAreTheHeadlessTrades) {
    ASSERT_EQ(RunHarness::Prepare([] { RegisterAllBindings(); }), "");
    RunOptions options = MirrorAndCollectorDays();
    options.seed = GetParam();
    options.beforeRun =
        Headless::FixedDaysBeforeRun(0, {StageEventType::Collector, StageEventType::Collector});
    const RunReport headless = RunHarness::Play(options);
    ASSERT_FALSE(headless.dayLines.empty()) << headless.ResultLine();

    RunOptions screen = options;
    screen.scene = []() -> std::unique_ptr<Headless::IPresentedScene> {
        Headless::InstallPresentedBattleStandIns();
        return BattleScene::WithStageEventView();
    };
    screen.choiceInput = RunChoiceInput::Pointer;
    screen.screenWidth = 540;
    screen.screenHeight = 1080;
    // Each trading popup seen on screen, by layout, and the taps on its buttons.
    int32_t choosing = 0, trading = 0, taps = 0;
    const void* last = nullptr;
    static const char kCounting = 0;
    screen.afterFrame = [&](int64_t) {
        StageEventPopups::TradingItemPopup* trade = nullptr;
        auto* popups = Navigation::Popup::PopupController::Instance();
        if (!popups || !popups->TryGetPopup(PopupIndex::TradingItem, trade)) return true;
        if (!trade->gameObject().activeInHierarchy() || !trade->PopupState()) return true;
        if (trade->PopupState().get() != last) {
            last = trade->PopupState().get();
            ++(trade->PopupState()->fromItem == SelectionToken::Empty ? choosing : trading);
            for (auto* button : {trade->settings.btnAdd, trade->settings.btnTrade->Btn()})
                button->onClick.AddListener(&kCounting, [&taps] { ++taps; });
        }
        return true;
    };
    const RunReport tapped = RunHarness::Play(screen);

    // The same end (the game time differs: the screen's motions take time).
    const auto end = [](const RunReport& r) {
        return r.ResultLine().substr(0, r.ResultLine().find(" battles"));
    };
    EXPECT_EQ(end(tapped), end(headless)) << tapped.ResultLine();
    const auto claims = ClaimsOf(headless);
    EXPECT_TRUE(std::any_of(claims.begin(), claims.end(),
                            [](const std::string& c) { return c.rfind("CollectorTreasure:trade", 0) == 0; }));
    EXPECT_GE(choosing, 1);
    EXPECT_GE(trading, 1);
    // Asking for an item and trading, each a tap, for each trade.
    EXPECT_GE(taps, 2);
    EXPECT_EQ(ClaimsOf(tapped), ClaimsOf(headless));
    ASSERT_EQ(tapped.dayLines.size(), headless.dayLines.size());
    for (size_t i = 0; i < tapped.dayLines.size(); ++i) EXPECT_EQ(tapped.dayLines[i], headless.dayLines[i]);
    EXPECT_EQ(tapped.loop.hash, headless.loop.hash)
        << std::hex << tapped.loop.hash << " " << headless.loop.hash;
    EXPECT_TRUE(tapped.loop.standIns.empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, CollectorDaysOnScreen, ::testing::Values(1u, 2u));

// The merchant's upgrades made hopeless: every attempt through its flow fails.
std::function<void(BaseGameplayModeData&)> WithFailingMerchantUpgrades(
    std::function<void(BaseGameplayModeData&)> before) {
    return [before = std::move(before)](BaseGameplayModeData& run) {
        before(run);
        auto shipped = Config::Loader::Current();
        if (!shipped || !shipped->UpgradeItemServiceConfig) return;
        std::vector<Config::UpgradeItemServiceRecord> records;
        for (const auto& [id, record] : shipped->UpgradeItemServiceConfig->Records()) {
            records.push_back(record);
            if (id == 2)
                std::fill(records.back().successRateByRarities.begin(),
                          records.back().successRateByRarities.end(), 0.0f);
        }
        auto set = std::make_shared<Config::TableSet>(*shipped);
        auto table = std::make_shared<Config::UpgradeItemServiceConfig>();
        (void)table->SetRecords(records);
        set->UpgradeItemServiceConfig = table;
        Config::Loader::Install(set);
    };
}

// The merchant's gold membership made available, as the equipment skill that offers it does.
std::function<void(BaseGameplayModeData&)> WithGoldMembershipOffered(
    std::function<void(BaseGameplayModeData&)> before) {
    return [before = std::move(before)](BaseGameplayModeData& run) {
        before(run);
        if (!run.stageEventData) return;
        for (auto& feature : run.stageEventData->stageEventFeatures[StageEventType::Merchant])
            if (feature.logic == Config::kFeatureKeys[0].key) feature.canBeUnlocked = true;
    };
}

struct TradingCase {
    uint32_t seed;
    bool failingMerchantUpgrades;
    friend void PrintTo(const TradingCase& c, std::ostream* os) {
        *os << "seed " << c.seed << (c.failingMerchantUpgrades ? ", failing merchant upgrades" : "");
    }
};

// A merchant, a blacksmith and a merchant again, headless and tapped: each merchant buys its first
// item and perk it can pay for, tries its first upgrade, buys the gold membership while it can
// (so the first visit buys it and the second finds it owned) and rerolls once through the advert
// stand-in. On the screen every purchase is a tap on its cell's buy button, the way into the
// upgrades a tap on the store's upgrade button, the upgrade stores' picks taps on their cells, the
// attempts taps on the upgrade button, the membership a tap on its badge and one on the tooltip's
// unlock button, the reroll a tap on the reroll button, and each store and dialog is closed by its
// close button; the run ends as headless. With the merchant's upgrades failing, each of its upgrade
// dialogs stays open after its attempt and is closed by its close button.
class TradingStoreDaysOnScreen : public ::testing::TestWithParam<TradingCase> {};

TEST_P(TradingStoreDaysOnScreen, TheTappedStoresAreTheHeadlessStores) {
    ASSERT_EQ(RunHarness::Prepare([] { RegisterAllBindings(); }), "");
    RunOptions options = MirrorAndCollectorDays();
    options.seed = GetParam().seed;
    options.beforeRun = Headless::FixedDaysBeforeRun(
        0, {StageEventType::Merchant, StageEventType::Blacksmith, StageEventType::Merchant});
    options.beforeRun = WithGoldMembershipOffered(std::move(options.beforeRun));
    if (GetParam().failingMerchantUpgrades)
        options.beforeRun = WithFailingMerchantUpgrades(std::move(options.beforeRun));
    options.adjustPolicy = [](Gameplay::StageEvents::Headless::DayLoopPolicy& policy) {
        policy.popupAnswerers[PopupIndex::MerchantStore] = StageEvents::Answerers::MerchantStore(
            [](const StageEvents::IMerchantStorePopupController& store) {
                StageEvents::Answerers::MerchantPurchases plan;
                const auto first = [](const auto& goods) {
                    for (size_t i = 0; i < goods.size(); ++i)
                        if (goods[i].goodsState == GoodsState::CanBuy) return static_cast<int32_t>(i);
                    return -1;
                };
                if (const int32_t item = first(store.BuyItemController()->goods()); item >= 0)
                    plan.items.push_back(item);
                if (const int32_t perk = first(store.BuyPerkController()->goods()); perk >= 0)
                    plan.perks.push_back(perk);
                if (const int32_t upgrade = first(store.UpgradeItemController()->goods()); upgrade >= 0)
                    plan.upgrades.push_back(upgrade);
                plan.membership = store.GetGoldMemberShipFeatureState() == GoodsState::CanBuy;
                plan.rerolls = 1;
                return plan;
            });
    };
    // The advert stand-in, watched: each paid reroll is one advert shown.
    auto ads = std::make_shared<GameSystem::RecordingAdsService>();
    GameSystem::Port<GameSystem::IAdsService>::Install(ads);
    const RunReport headless = RunHarness::Play(options);
    const auto headlessAdverts = ads->shown;
    ads->shown.clear();
    ASSERT_FALSE(headless.dayLines.empty()) << headless.ResultLine();

    RunOptions screen = options;
    screen.scene = []() -> std::unique_ptr<Headless::IPresentedScene> {
        Headless::InstallPresentedBattleStandIns();
        return BattleScene::WithStageEventView();
    };
    screen.choiceInput = RunChoiceInput::Pointer;
    screen.screenWidth = 540;
    screen.screenHeight = 1080;
    // The real taps on the stores' buttons, each button counted once.
    int32_t cellTaps = 0, upgradeTaps = 0, buyTaps = 0, intoUpgradesTaps = 0;
    int32_t merchantCloses = 0, storeCloses = 0, dialogCloses = 0;
    int32_t badgeTaps = 0, unlockTaps = 0, rerollTaps = 0;
    std::set<const void*> counted;
    static const char kCounting = 0;
    const auto count = [&](platform::Button* button, int32_t& taps) {
        if (button && counted.insert(button).second)
            button->onClick.AddListener(&kCounting, [&taps] { ++taps; });
    };
    screen.afterFrame = [&](int64_t) {
        auto* popups = Navigation::Popup::PopupController::Instance();
        if (!popups) return true;
        StageEventPopups::BlacksmithStorePopup* store = nullptr;
        if (popups->TryGetPopup(PopupIndex::BlacksmithStore, store) &&
            store->gameObject().activeInHierarchy())
            for (auto* cell : store->Cells()) count(cell->settings._btnOnClick, cellTaps);
        if (store) count(store->settings.btnHide, storeCloses);
        StageEventPopups::UpgradeItemPopup* upgrade = nullptr;
        if (popups->TryGetPopup(PopupIndex::UpgradeItem, upgrade)) {
            count(upgrade->settings.btnUpgrade, upgradeTaps);
            count(upgrade->settings.btnHide, dialogCloses);
        }
        StageEventPopups::MerchantStorePopup* merchant = nullptr;
        if (popups->TryGetPopup(PopupIndex::MerchantStore, merchant)) {
            for (auto* row : merchant->settings.items)
                for (auto* cell : row->settings.elements) count(cell->settings.btnBuy, buyTaps);
            if (merchant->settings.perks)
                for (auto* cell : merchant->settings.perks->settings.elements)
                    count(cell->settings.btnBuy, buyTaps);
            count(merchant->settings.btnUpgrade, intoUpgradesTaps);
            count(merchant->settings.btnHide, merchantCloses);
            count(merchant->settings.btnWatchAd, rerollTaps);
            if (auto* badge = merchant->settings.btnBuyGoldMemberShip)
                count(badge->settings.btnGoldMembership, badgeTaps);
            if (auto* tooltip = merchant->settings.goldMembershipTooltipElement)
                count(tooltip->settings.btnUnlock, unlockTaps);
        }
        return true;
    };
    const RunReport tapped = RunHarness::Play(screen);
    const auto tappedAdverts = ads->shown;
    GameSystem::Port<GameSystem::IAdsService>::Uninstall();

    const auto end = [](const RunReport& r) {
        return r.ResultLine().substr(0, r.ResultLine().find(" battles"));
    };
    EXPECT_EQ(end(tapped), end(headless)) << tapped.ResultLine();
    const auto claims = ClaimsOf(headless);
    EXPECT_TRUE(std::any_of(claims.begin(), claims.end(),
                            [](const std::string& c) { return c.rfind("BlacksmithStore:upgrade", 0) == 0; }));
    // The membership on the first visit only (the second finds it owned), a reroll on each.
    std::vector<std::string> merchantClaims;
    for (const auto& c : claims)
        if (c.rfind("MerchantStore:", 0) == 0) merchantClaims.push_back(c);
    ASSERT_EQ(merchantClaims.size(), 2u);
    EXPECT_NE(merchantClaims[0].find("membership"), std::string::npos) << merchantClaims[0];
    EXPECT_EQ(merchantClaims[1].find("membership"), std::string::npos) << merchantClaims[1];
    EXPECT_EQ(badgeTaps, 1);
    EXPECT_EQ(unlockTaps, 1);
    EXPECT_EQ(rerollTaps, 2);
    // Both rerolls were paid for with an advert, on the stand-in, both ways.
    EXPECT_EQ(headlessAdverts.size(), 2u);
    EXPECT_EQ(tappedAdverts, headlessAdverts);
    const auto merchantUpgrades = std::count_if(claims.begin(), claims.end(), [](const std::string& c) {
        return c.rfind("MerchantStore:", 0) == 0 && c.find("upgrade") != std::string::npos;
    });
    EXPECT_EQ(merchantUpgrades, 2);
    EXPECT_TRUE(std::any_of(claims.begin(), claims.end(),
                            [](const std::string& c) { return c.rfind("MerchantStore:buy", 0) == 0; }));
    // One buy button for each item and perk bought ("MerchantStore:buy 0, perk 1, upgrade 0").
    int32_t purchases = 0;
    for (const auto& claim : claims)
        if (claim.rfind("MerchantStore:", 0) == 0) {
            purchases += claim.find("buy ") != std::string::npos;
            purchases += claim.find("perk ") != std::string::npos;
        }
    EXPECT_EQ(buyTaps, purchases);
    EXPECT_EQ(intoUpgradesTaps, merchantUpgrades);
    // One cell and one upgrade button for each upgrade tried: the two merchants' and the blacksmith's.
    EXPECT_EQ(cellTaps, merchantUpgrades + 1);
    EXPECT_EQ(upgradeTaps, merchantUpgrades + 1);
    // Each store put away by its close button; an upgrade dialog only where the attempt left it open
    // (a success puts it away itself).
    EXPECT_EQ(merchantCloses, 2);
    EXPECT_EQ(storeCloses, merchantUpgrades + 1);
    EXPECT_LE(dialogCloses, merchantUpgrades + 1);
    if (GetParam().failingMerchantUpgrades) {
        EXPECT_EQ(dialogCloses, merchantUpgrades);
    }
    EXPECT_EQ(ClaimsOf(tapped), ClaimsOf(headless));
    ASSERT_EQ(tapped.dayLines.size(), headless.dayLines.size());
    for (size_t i = 0; i < tapped.dayLines.size(); ++i) EXPECT_EQ(tapped.dayLines[i], headless.dayLines[i]);
    EXPECT_EQ(tapped.loop.hash, headless.loop.hash)
        << std::hex << tapped.loop.hash << " " << headless.loop.hash;
    EXPECT_TRUE(tapped.loop.standIns.empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, TradingStoreDaysOnScreen,
                         ::testing::Values(TradingCase{1, false}, TradingCase{2, false},
                                           TradingCase{1, true}),
                         [](const ::testing::TestParamInfo<TradingCase>& info) {
                             return "Seed" + std::to_string(info.param.seed) +
                                    (info.param.failingMerchantUpgrades ? "FailingUpgrades" : "");
                         });

}  // namespace
}  // namespace Game::App::Scene
