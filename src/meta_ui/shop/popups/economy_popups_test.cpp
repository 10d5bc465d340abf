// The shop's three popups from their shipped layouts on the real popup controller, their buttons
// tapped through the input system; the advert confirmation through the advert service on the
// simulated advert SDK.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/adverts/ads_service.h"
#include "meta/links/store_links.h"
#include "meta_ui/shop/popups/economy_exchange_popup.h"
#include "meta_ui/shop/popups/economy_info_popup.h"
#include "meta_ui/shop/popups/watch_ads_confirmation_popup.h"
#include "meta_ui/shop/testing/shop_fixture.h"
#include "platform/ads/rewarded_ad_sdk.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/button_general.h"

namespace Game::MetaUI::Shop {
namespace {

using RetentionLayer::CurrencyType;

// The fixture works on the controller's own popup objects, so most checks read the live widgets
// through a popup's settings. Nothing moves between two calls unless Step runs: Show and Tap step
// for the caller, while a direct call to the port needs its own Step before its effect is checked.
class EconomyPopupsTest : public Testing::ShopFixture {
protected:
    template <class P>
    P* Popup(PopupIndex index) {
        // Starts at null, so a lookup that writes nothing gives null. Callers use the result
        // unchecked, which is why they call this only after the popup has been shown.
        P* popup = nullptr;
        popups->TryGetPopup(index, popup);
        return popup;
    }
    // Shown through the port, its motion run to its end.
    platform::Task<> Show(PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state) {
        // The task is kept, not awaited: the test itself has to run the frames that let it finish.
        // Callers then ask it whether the set-up completed or faulted.
        auto shown =
            GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(index, std::move(state), {});
        Step(30);
        return shown;
    }
    // Asks the controller's stack and not the scene, so it tells whether the popup counts as open.
    bool Stacked(PopupIndex index) {
        const auto s = popups->StackedIndices();
        return std::find(s.begin(), s.end(), index) != s.end();
    }
    void Tap(platform::Component* part) {
        // The click lands on the centre of the part's rectangle, so the part has to be shown and
        // laid out first. The steps after it give a hide that the click started time to leave the
        // stack.
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&part->gameObject())));
        Step(20);
    }
};

// ---- resource information ----

TEST_F(EconomyPopupsTest, InfoShowsTheKindTheStockAndTheTextsAndSizesThePanelToTheDescription) {
    auto shown = Show(PopupIndex::EconomyInfo,
                      std::make_shared<EconomyInfoPopupState>(Resource::Currency(CurrencyType::Gold, 0)));
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    // This reference is used to the end of the test, through a refresh, a hide and a second show.
    // That relies on the controller keeping one popup object per index.
    auto& s = Popup<EconomyInfoPopup>(PopupIndex::EconomyInfo)->settings;
    EXPECT_EQ(s.containerInfo->settings.textItemStock->text(), "Stock: <#3B8009>0");
    EXPECT_EQ(s.containerInfo->settings.textItemType->text(), "Currency");
    EXPECT_EQ(s.textName->text(), "Gold");
    EXPECT_FALSE(s.containerSources->gameObject().activeSelf());
    EXPECT_EQ(s.containerSources->Size(), 0);
    const float info = platform::AsRect(&s.containerInfo->gameObject())->rect().height;
    const auto height = [&] { return s.rectContent->rect().height; };
    // The panel is the info block, the description's preferred height and kBottomSpacing (24). The
    // hidden sources section adds nothing, as its Size() of 0 was checked above.
    EXPECT_FLOAT_EQ(height(), info + s.textDescription->preferredHeight() + 24);
    // The gold panel's height is kept by value, because `height` reads the live rectangle and that
    // changes with the next show. The check further down uses it to prove that the gold
    // description took up some room.
    const float shortHeight = height();

    // A longer description (the diamond's) grows the panel by its own preferred height.
    auto again = Show(PopupIndex::EconomyInfo,
                      std::make_shared<EconomyInfoPopupState>(Resource::Currency(CurrencyType::Diamond, 3)));
    EXPECT_FLOAT_EQ(height(), info + s.textDescription->preferredHeight() + 24);

    // A kind without keys says so twice.
    (void)GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::EconomyInfo, {});
    // The hide's task is dropped, so these steps carry it to its end. Without them the next show
    // would meet a popup that is still closing.
    Step(20);
    auto equipment =
        Show(PopupIndex::EconomyInfo, std::make_shared<EconomyInfoPopupState>(Resource::Equipment(
                                          101, RetentionLayer::EquipmentRarity::Common, 1)));
    EXPECT_EQ(s.textName->text(), "Unknown resource type");
    EXPECT_EQ(s.textDescription->text(), "Unknown resource type");
    EXPECT_GT(shortHeight, info + 24);

    // The close button closes.
    Tap(s.btnHide);
    EXPECT_FALSE(Stacked(PopupIndex::EconomyInfo));
}

TEST_F(EconomyPopupsTest, InfoStatesOfOneKindAreEqualWhateverTheirAmounts) {
    EXPECT_EQ(EconomyInfoPopupState(Resource::Currency(CurrencyType::Gold, 5)),
              EconomyInfoPopupState(Resource::Currency(CurrencyType::Gold, 9)));
    // The amount is 5 on both sides, so only the currency can make the two states differ.
    EXPECT_FALSE(EconomyInfoPopupState(Resource::Currency(CurrencyType::Gold, 5)) ==
                 EconomyInfoPopupState(Resource::Currency(CurrencyType::Diamond, 5)));
}

// ---- resource exchange ----

class CountingExchanger final : public IExchanger<Resource> {
public:
    // The first entry is 10 diamonds and each later one 10 gold: a count of 2 gives the diamond
    // and gold pair, a count of 1 the diamonds alone, which is too few for the popup's set-up.
    CountingExchanger(bool canExchange, size_t count) : canExchange_(canExchange) {
        for (size_t i = 0; i < count; ++i)
            goods_.emplace_back(Resource::Currency(i ? CurrencyType::Gold : CurrencyType::Diamond, 10), 1,
                                Resource::Free, GoodsState::CanBuy, 0);
    }
    bool CanExchange() const override { return canExchange_; }
    const std::vector<Goods<Resource>>& goods() const override { return goods_; }
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken) override {
        // Only notes the index and reports success. It never hides the popup, so a popup still
        // stacked after a confirm shows that the popup does not close itself.
        exchanges.push_back(index);
        co_return Quendar::Core::Result<>::Ok();
    }
    // The indices in call order. Comparing the whole list with {0} checks both that one exchange
    // ran and that it was for index 0.
    std::vector<int32_t> exchanges;

private:
    bool canExchange_;
    std::vector<Goods<Resource>> goods_;
};

TEST_F(EconomyPopupsTest, ExchangeConfirmStartsTheExchangeEvenGreyedAndTheCloseControlsDoNot) {
    for (const bool canExchange : {true, false}) {
        SCOPED_TRACE(canExchange ? "can exchange" : "cannot exchange");
        // A new exchanger for each pass, so its list starts empty and the greyed pass cannot count
        // the exchange of the pass before.
        auto exchanger = std::make_shared<CountingExchanger>(canExchange, 2);
        auto shown = Show(PopupIndex::EconomyExchange,
                          std::make_shared<EconomyExchangePopupState>("Exchange?", exchanger));
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        auto& s = Popup<EconomyExchangePopup>(PopupIndex::EconomyExchange)->settings;
        // A tone intensity of 1 is the greyed look and 0 the normal one. The tap that follows is
        // the same in both passes: grey changes the look of the button, not whether it reacts.
        EXPECT_EQ(s.btnConfirm->settings.btnImage->toneIntensity(), canExchange ? 0 : 1);
        Tap(s.btnConfirm);
        EXPECT_EQ(exchanger->exchanges, std::vector<int32_t>{0});
        EXPECT_TRUE(Stacked(PopupIndex::EconomyExchange)) << "hiding is the exchanger's";
        Tap(s.btnCancel);
        EXPECT_FALSE(Stacked(PopupIndex::EconomyExchange));
        // Reopened with the same exchanger, so the list still holds the 0 from the confirm. If
        // cancel or close started an exchange too, the last check of the pass would find a second
        // entry.
        auto reopened = Show(PopupIndex::EconomyExchange,
                             std::make_shared<EconomyExchangePopupState>("Exchange?", exchanger));
        Tap(s.btnClose);
        EXPECT_FALSE(Stacked(PopupIndex::EconomyExchange));
        EXPECT_EQ(exchanger->exchanges, std::vector<int32_t>{0});
    }
}

TEST_F(EconomyPopupsTest, ExchangeRowMovesDownByTheDescriptionsHeight) {
    auto exchanger = std::make_shared<CountingExchanger>(true, 2);
    // The popup can be looked up only once it has been shown, so the lambda shows it first and
    // then hands out its settings. The reference stays good after the lambda ends because the
    // popup object belongs to the controller.
    auto& s = [&]() -> EconomyExchangePopup::Settings& {
        auto shown =
            Show(PopupIndex::EconomyExchange, std::make_shared<EconomyExchangePopupState>("One", exchanger));
        return Popup<EconomyExchangePopup>(PopupIndex::EconomyExchange)->settings;
    }();
    const float oneLine = s.textDescription->preferredHeight();
    // Y grows upwards, so the row's offset is the description's height made negative.
    EXPECT_FLOAT_EQ(s.rectEconomy->anchoredPosition().y, -oneLine);
    // The panel's height with one line is the base for the last check. If one line took 40 and
    // three took 120, the row would go from -40 to -120 and the panel would grow by 80.
    const float panel = s.rectContent->rect().height;
    (void)GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::EconomyExchange,
                                                                               {});
    Step(20);
    auto shown = Show(PopupIndex::EconomyExchange,
                      std::make_shared<EconomyExchangePopupState>("One\nTwo\nThree", exchanger));
    const float threeLines = s.textDescription->preferredHeight();
    ASSERT_GT(threeLines, oneLine);
    EXPECT_FLOAT_EQ(s.rectEconomy->anchoredPosition().y, -threeLines);
    EXPECT_FLOAT_EQ(s.rectContent->rect().height, panel + threeLines - oneLine);
}

TEST_F(EconomyPopupsTest, AnExchangerWithFewerThanTwoGoodsFailsTheSetUpAndExchangesNothing) {
    auto exchanger = std::make_shared<CountingExchanger>(true, 1);
    auto shown =
        Show(PopupIndex::EconomyExchange, std::make_shared<EconomyExchangePopupState>("?", exchanger));
    // An assertion and not an expectation: the block below has no failure branch of its own for a
    // Result() that does not throw, so the test must stop here if the task did not fault.
    ASSERT_TRUE(shown.IsFaulted());
    try {
        // Result() throws the exception that ended the set-up. Its text has to name the popup and
        // the number of goods it was given, here 1.
        shown.Result();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("EconomyExchange"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("it has 1"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(exchanger->exchanges.empty());
}

// ---- watch-advert confirmation ----

class WatchAdsConfirmTest : public EconomyPopupsTest {
protected:
    // The simulated SDK goes in after the base fixture is ready and before any test calls
    // StartAdverts. The test keeps its own pointer so that it can choose the outcome of the next
    // advert.
    void SetUp() override {
        EconomyPopupsTest::SetUp();
        sdk = std::make_shared<platform::SimulatedRewardedAdSdk>();
        platform::IRewardedAdSdk::Install(sdk);
    }
    // The start-up's step: the service starts a frame later and fills its first advert a second
    // after.
    void StartAdverts() {
        Ads::AdvertSettings::InstallRewardedAdverts();
        Step(70);
    }
    void TearDown() override {
        // The service goes first, while the settings and the SDK it was started with are still
        // installed; the base fixture goes last. All of this is static state that would otherwise
        // carry over into the next test, as would an availability hook left behind by a failed
        // assertion.
        Quendar::Ads::API<Quendar::Ads::RewardAds>::Dispose();
        Ads::AdvertSettings::ResetForTesting();
        platform::IRewardedAdSdk::ResetForTesting();
        RetentionLayer::StoreLinks::ResetForTesting();
        EconomyPopupsTest::TearDown();
    }
    WatchAdsConfirmationPopup* Confirm() {
        return Popup<WatchAdsConfirmationPopup>(PopupIndex::WatchAdsConfirm);
    }
    float OfferAlpha() { return Confirm()->settings.alphaContentFreeAd->alpha(); }

    std::shared_ptr<platform::SimulatedRewardedAdSdk> sdk;
};

TEST_F(WatchAdsConfirmTest, TheWatchButtonGrantsOrSaysWhyThroughTheAdvertService) {
    // `rewards` is how often the reward callback must run, `toasts` the full list of toasts in
    // order, and `leftOpen` whether the popup is still stacked afterwards. Only an advert that
    // cannot be loaded leaves it open, a display failure closes it.
    struct Case {
        const char* name;
        platform::SimulatedAdOutcome outcome;
        int rewards;
        std::vector<std::string> toasts;
        bool leftOpen;
    };
    const Case cases[] = {
        {"rewarded", platform::SimulatedAdOutcome::Reward(), 1, {}, false},
        {"failed",
         platform::SimulatedAdOutcome::DisplayFailed(platform::AdErrorCode::NoFill),
         0,
         {"Failed to watch ad, NoAds"},
         false},
        {"unavailable",
         platform::SimulatedAdOutcome::LoadFails(platform::AdErrorCode::NoFill),
         0,
         {"Ad unavailable."},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework sets the fixture up once per test, not per case, so each case tears it
        // down and builds it again. The calls stay paired: the framework's SetUp is ended by the
        // first TearDown here, and its own TearDown ends the last SetUp.
        TearDown();
        SetUp();
        // Chosen before the adverts start, because the first advert is loaded within StartAdverts
        // and the unavailable case needs that load to fail.
        sdk->outcome = c.outcome;
        StartAdverts();
        int rewards = 0;
        auto service =
            Ads::Service::Create("watch_ads_to_gain_gold_pack");  // the popup's buttons hold it weakly
        service->Show([&rewards] { ++rewards; });
        Step(30);
        ASSERT_EQ(popups->GetTopPopup(), PopupIndex::WatchAdsConfirm);
        EXPECT_EQ(Confirm()->settings.textDescription->text(), "Watch an advert for a free pack of gold?");
        Tap(Confirm()->settings.buttonWatchAds);
        Step(200);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(Toasts(), c.toasts);
        EXPECT_EQ(Stacked(PopupIndex::WatchAdsConfirm), c.leftOpen);
    }
}

// The ad-free offer comes in from the show only while the card is for sale, the glow after it.
TEST_F(WatchAdsConfirmTest, TheOfferComesInOnlyFromAShowWhileTheCardIsForSale) {
    auto state = [](bool available) {
        auto s = std::make_shared<WatchAdsConfirmationPopup::State>();
        s->keyDescription = "watch_ads_to_gain_energy";
        s->isProductAvailable = available;
        s->productPrice = "$6.99";
        return s;
    };
    auto shown = Show(PopupIndex::WatchAdsConfirm, state(true));
    auto& s = Confirm()->settings;
    EXPECT_FLOAT_EQ(OfferAlpha(), 1);
    // 0.4 s in the panel has risen from 300 to 350 and the icon is unfolding.
    EXPECT_FLOAT_EQ(s.rectContentFreeAd->anchoredPosition().y, 350);
    EXPECT_GT(s.rectIconCardFreeAd->localScale().x, 0.9f);
    auto* glow = platform::AsRect(&s.imageGlowFreeAd->gameObject());
    Step(50);  // the whole sequence (0.62 s) and part of the sweep
    EXPECT_GT(glow->anchoredPosition().y, -400);
    EXPECT_EQ(s.textPrice->text(), "$6.99");

    // A refresh puts the offer back, invisible, and does not replay it.
    auto refreshed = Show(PopupIndex::WatchAdsConfirm, state(true));
    // The card is still for sale here, so the alpha of 0 comes from the refresh alone: set-up puts
    // the offer at its start, and only a real show plays it.
    EXPECT_FLOAT_EQ(OfferAlpha(), 0);
    EXPECT_FLOAT_EQ(s.rectContentFreeAd->anchoredPosition().y, 300);

    // Not for sale: the offer stays at its start, the price shown.
    (void)GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::WatchAdsConfirm,
                                                                               {});
    Step(20);
    auto unavailable = Show(PopupIndex::WatchAdsConfirm, state(false));
    EXPECT_FLOAT_EQ(OfferAlpha(), 0);
    EXPECT_EQ(s.textPrice->text(), "$6.99");
}

TEST_F(WatchAdsConfirmTest, AsAListenerItTakesGrantsOnlyUnderThePrivilegeCardPopup) {
    auto state = std::make_shared<WatchAdsConfirmationPopup::State>();
    int refreshes = 0;
    state->onRefreshState = [&refreshes] { ++refreshes; };
    auto shown = Show(PopupIndex::WatchAdsConfirm, state);
    // The raw pointer is used until the end of the test, also while another controller is
    // installed as the port and `popups` cannot be reached through it.
    auto* popup = Confirm();
    // Its own index on top: a card bought from it is mailed.
    EXPECT_FALSE(popup->CanClaimProfitsImmediately(Ads::Service::PRODUCT_ID));
    auto mailed = Operations::GiveResourcesAsync(Ads::Service::PRODUCT_ID,
                                                 {Resource::Currency(CurrencyType::Diamond, 5)}, nullptr, {});
    Step();
    EXPECT_EQ(mails->Mails().size(), 1u);
    EXPECT_EQ(refreshes, 0);

    // Under the privilege card popup (45) it answers the card's availability, and a grant it takes
    // refreshes it.
    auto cards = std::make_shared<GameSystem::RecordingPopupController>();
    // This controller only reports a stack with the privilege card popup on top. The real one
    // keeps the confirmation popup shown, so the popup's answer changes through the port alone.
    cards->stack.push_back(PopupIndex::PrivilegeCard);
    GameSystem::Port<GameSystem::IPopupController>::Install(cards);
    EXPECT_TRUE(popup->CanClaimProfitsImmediately(Ads::Service::PRODUCT_ID));
    auto taken = Operations::GiveResourcesAsync(Ads::Service::PRODUCT_ID, {}, nullptr, {});
    Step();
    EXPECT_EQ(refreshes, 1);
    // With the privilege card popup still on top, only the card's availability changes, and that
    // alone turns the answer to false.
    RetentionLayer::StoreLinks::isProductAvailable = [](const std::string&) { return false; };
    EXPECT_FALSE(popup->CanClaimProfitsImmediately(Ads::Service::PRODUCT_ID));
    // The real controller has to be the port again, or the hide below would go to the recording
    // one and the popup would stay a listener.
    popups->InstallAsPort();

    // Hidden, it is no listener any more: the next grant is mailed.
    (void)GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::WatchAdsConfirm,
                                                                               {});
    Step(20);
    // Both conditions under which the popup took the earlier grant are restored, the privilege
    // card popup on top and no availability hook, so being hidden is the only difference left.
    GameSystem::Port<GameSystem::IPopupController>::Install(cards);
    RetentionLayer::StoreLinks::isProductAvailable = nullptr;
    auto later = Operations::GiveResourcesAsync(Ads::Service::PRODUCT_ID, {}, nullptr, {});
    Step();
    EXPECT_EQ(refreshes, 1);
    // One mail from the first grant and one from this last. The grant taken in between wrote none,
    // or there would be three.
    EXPECT_EQ(mails->Mails().size(), 2u);
    popups->InstallAsPort();
}

}  // namespace
}  // namespace Game::MetaUI::Shop
