// The chest tab from the shipped shop layout under the real main menu: the chest cards on the
// real chest controllers and wallet (and on a scripted controller where a table of prices needs
// one), the daily offers, the rate-up row, tapped through the input system.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "meta/economy/inventories_api.h"
#include "meta/gacha/rotating_chest_systems.h"
#include "meta/time/timer.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/shop/model/equipment_chest_model.h"
#include "meta_ui/shop/popups/gacha_result_popup.h"
#include "meta_ui/shop/tabs/chest_pack_elements.h"
#include "meta_ui/shop/tabs/container_daily_equipment.h"
#include "meta_ui/shop/tabs/container_rate_up_equipment.h"
#include "meta_ui/shop/testing/shop_fixture.h"
#include "meta_ui/widgets/equipment_element.h"
#include "platform/console.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/currency_element.h"
#include "widgets/economy_element.h"

namespace Game::MetaUI::Shop {
namespace {

using Wallet = RetentionLayer::Economy::Inventories::API;
using RetentionLayer::CurrencyType;

// A chest controller whose wallet, prices, lines and adverts a test sets; it writes down openings.
class ScriptedChest final : public IEquipmentChestGachaController {
public:
    std::vector<std::string> lines{"line one", "line two"};
    Resource key = Resource::Currency(CurrencyType::Gold, 0);
    int32_t owned = 0;
    int32_t price = 1;
    int32_t maxAds = 3;
    int32_t adsLeft = 3;
    std::optional<std::string> rerollError;
    std::vector<int32_t> openings;
    int rerolls = 0;

    const std::vector<std::string>& Description() const override { return lines; }
    const Resource& MainCost() const override { return mainCost = Resource(key.type, key.id, price); }
    const std::vector<Resource>& Costs() const override {
        return costs = {Resource(key.type, key.id, price), Resource(key.type, key.id, price * 10)};
    }
    const Resource& Currency() const override { return currency = Resource(key.type, key.id, owned); }
    platform::Task<> GachaAsync(int32_t count, bool, platform::CancellationToken) override {
        openings.push_back(count);
        co_return;
    }
    void OnClickInfo() override {}
    int32_t MaxRerollTimes() const override { return maxAds; }
    int32_t CurrentRerollTimes() const override { return adsLeft; }
    bool CanReroll() const override { return adsLeft > 0; }
    platform::Task<Quendar::Core::Result<>> RerollAsync(platform::CancellationToken) override {
        ++rerolls;
        co_return Quendar::Core::Result<>::Err(rerollError);
    }

private:
    mutable Resource mainCost, currency;
    mutable std::vector<Resource> costs;
};

// Offers a test sets; a purchase marks the offer sold out, or answers the set error.
class ScriptedDaily final : public IExchanger<Resource> {
public:
    std::vector<Goods<Resource>> offers;
    std::optional<std::string> error;
    std::vector<int32_t> exchanged;

    const std::vector<Goods<Resource>>& goods() const override { return offers; }
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken) override {
        exchanged.push_back(index);
        if (!error) offers[static_cast<size_t>(index)].goodsState = GoodsState::OutOfStock;
        co_return Quendar::Core::Result<>(error);
    }
};

Goods<Resource> Offer(int32_t equipmentId, int32_t price, GoodsState state = GoodsState::CanBuy,
                      float discount = 0) {
    return Goods<Resource>(Resource::Equipment(equipmentId, RetentionLayer::EquipmentRarity::Common, 1), 1,
                           Resource::Currency(CurrencyType::Diamond, price), state, discount);
}

class ChestTabTest : public Testing::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        EquipmentChestDailyService::seedSource = [] { return 777u; };
        ASSERT_NO_FATAL_FAILURE(Open());
    }
    void TearDown() override {
        EquipmentChestDailyService::ResetForTesting();
        ShopFixture::TearDown();
    }
    static float Y(platform::RectTransform* rect) { return rect->anchoredPosition().y; }
    static float Y(platform::Component* part) { return Y(platform::AsRect(&part->gameObject())); }
    static float H(platform::RectTransform* rect) { return rect->rect().height; }
    // The list scrolled so that `part` is on the screen, then a tap on its centre.
    void Tap(platform::Component* part) {
        auto* content = view->scrollRect->content();
        auto* viewport = platform::AsRect(&view->scrollRect->gameObject());
        const float travel = H(content) - H(viewport);
        const float depth = content->InverseTransformPoint(part->transform().position()).y;
        const float wanted = std::clamp(-depth - H(viewport) / 2, 0.0f, travel);
        view->scrollRect->SetVerticalNormalizedPosition(travel > 0 ? 1 - wanted / travel : 1);
        Step();
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&part->gameObject())));
        Step(3);
    }
    void SetUp(BaseChestPackElement& card,
               const std::shared_ptr<IEquipmentChestGachaController>& controller) {
        auto setup = card.SetupAsync(std::make_shared<BaseChestPackElement::State>(controller), {});
        Step();
        ASSERT_TRUE(setup.IsCompletedSuccessfully());
    }
    void SetUpDaily(const std::shared_ptr<IExchanger<Resource>>& exchanger) {
        auto setup =
            Chest().containerDailyEquipment->SetupAsync(ContainerDailyEquipment::State{exchanger}, {});
        Step();
        ASSERT_TRUE(setup.IsCompletedSuccessfully());
    }
    std::vector<DailyEquipmentPackElement*>& Cards() {
        return Chest().containerDailyEquipment->dailyPackElements;
    }
    static std::string Green() { return "#9CE357"; }
    static std::string Red() { return "#FF5752"; }
};

// While the rotating chest is open the limited card and its rate-up row sit under the header and
// the chest block under them; once it closes both hide and the block moves up to 15 under the
// header. The scroll content is the tab's height; the hidden limited card is still redrawn by the
// chest refresh, never by the rate-up refresh.
TEST_F(ChestTabTest, TheChestBlockStacksUnderTheLimitedChestOrTheHeader) {
    ContainerEquipmentChest& tab = Chest();
    ASSERT_TRUE(tab.limitedChest->gameObject().activeSelf());
    EXPECT_TRUE(tab.containerRateUpEquipment->gameObject().activeInHierarchy());
    auto* limited = platform::AsRect(&tab.limitedChest->gameObject());
    EXPECT_FLOAT_EQ(Y(tab.rectBaseChest), Y(limited) - H(limited) - 15);
    EXPECT_FLOAT_EQ(H(tab.rectChests), -Y(tab.rectBaseChest) + H(tab.rectBaseChest));
    EXPECT_FLOAT_EQ(H(tab.Container()), H(tab.rectChests) + 15);
    EXPECT_FLOAT_EQ(ContentHeight(), H(tab.Container()));
    const float openHeight = H(tab.Container());

    auto model = ShopViewOperation::m_EquipmentChest();
    auto reload = model->RateUpService()->ReloadRateUpListAsync(
        model->LimitedChestGachaController()->ConfigId(), false, {});
    Step(3);
    ASSERT_TRUE(reload.IsCompletedSuccessfully());
    auto setup = tab.SetupAsync(ContainerEquipmentChest::State{model}, {});
    Step();
    ASSERT_TRUE(setup.IsCompletedSuccessfully());
    EXPECT_FALSE(tab.limitedChest->gameObject().activeSelf());
    EXPECT_FALSE(tab.containerRateUpEquipment->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(Y(tab.rectBaseChest), Y(tab.rectHeader) - H(tab.rectHeader) - 15);
    EXPECT_FLOAT_EQ(H(tab.Container()), -Y(tab.rectBaseChest) + H(tab.rectBaseChest) + 15);
    EXPECT_LT(H(tab.Container()), openHeight);

    const auto drawn = tab.limitedChest->ChestState();
    tab.UpdateRateUp();
    Step();
    EXPECT_EQ(tab.limitedChest->ChestState(), drawn) << "the rate-up refresh does nothing while closed";
    EXPECT_FALSE(tab.limitedChest->gameObject().activeSelf());
    tab.UpdateChest();
    Step();
    EXPECT_NE(tab.limitedChest->ChestState(), drawn) << "the hidden limited card is redrawn";
}

// The wide cards on the real controllers and wallet: the owned key, the prices affordable exactly
// when the wallet covers them, the fixed labels; "Get 10" with ten keys opens ten chests and the
// result popup with ten results.
TEST_F(ChestTabTest, WideCardsShowTheKeyAndPricesAndGetTenOpensTen) {
    ContainerEquipmentChest& tab = Chest();
    const auto& legendary = ShopViewOperation::m_EquipmentChest()->LegendaryChestGachaController();
    const Resource key = legendary->MainCost();
    ASSERT_EQ(key.amount, 1);
    Wallet::SetResource(Resource(key.type, key.id, 1));
    tab.UpdateChest();
    Step();
    auto& card = *tab.legendaryChest;
    EXPECT_EQ(card.textBtnGet->text(), "Get 1");
    EXPECT_EQ(card.textBtnGets->text(), "Get 10");
    EXPECT_EQ(card.currentResource->state().resource, Resource(key.type, key.id, 1));
    EXPECT_EQ(card.currentResource->state().currencyState, GoodsState::CanBuy);
    EXPECT_EQ(card.resourceGet->state().currencyState, GoodsState::CanBuy) << "owned = price";
    EXPECT_EQ(card.resourceGets->state().currencyState, GoodsState::CannotAfford);
    std::string lines;
    for (size_t i = 0; i < legendary->Description().size(); ++i)
        lines += (i ? "\n" : "") + legendary->Description()[i];
    EXPECT_EQ(card.textDescription->text(), lines);

    Wallet::SetResource(Resource(key.type, key.id, 10));
    tab.UpdateChest();
    Step();
    EXPECT_EQ(card.resourceGets->state().currencyState, GoodsState::CanBuy);
    Tap(card.btnGets);
    Step(30);
    EXPECT_EQ(Wallet::GetResource(key.type, key.id), 0);
    ASSERT_EQ(popups->GetTopPopup(), PopupIndex::GachaResult);
    GachaResultPopup* result = nullptr;
    ASSERT_TRUE(popups->TryGetPopup(PopupIndex::GachaResult, result));
    EXPECT_EQ(result->PopupState()->results.size(), 10u);
}

// The tall card's buy button opens what the wallet pays for, 1 to 10, coloured by whether one
// chest is affordable; its pity lines are centred; its advert line greys out when none is left.
TEST_F(ChestTabTest, TallCardsOpenWhatTheWalletPaysForAndCentreTheirLines) {
    auto& card = *Chest().goldChest;
    auto chest = std::make_shared<ScriptedChest>();
    struct Case {
        int32_t owned, price, opens;
        std::string colour;
    };
    for (const Case& c : {Case{0, 1, 1, Red()}, Case{25, 1, 10, Green()}, Case{7, 2, 3, Green()},
                          Case{1, 1, 1, Green()}, Case{5, 0, 1, Green()}, Case{1, 2, 1, Red()}}) {
        SCOPED_TRACE(std::to_string(c.owned) + " at " + std::to_string(c.price));
        chest->owned = c.owned;
        chest->price = c.price;
        ASSERT_NO_FATAL_FAILURE(SetUp(card, chest));
        EXPECT_EQ(card.MaxGachaCount(), c.opens);
        EXPECT_EQ(card.textCurrency->text(),
                  "<" + c.colour + ">" + std::to_string(c.owned) + "</color>/" + std::to_string(c.price));
    }
    chest->openings.clear();
    Tap(card.btnBuy);
    EXPECT_EQ(chest->openings, std::vector<int32_t>{1});

    struct Lines {
        size_t count;
        std::vector<float> ys;
    };
    for (const Lines& l : {Lines{1, {0}}, Lines{2, {32, -32}}, Lines{3, {32, -32}}}) {
        SCOPED_TRACE(l.count);
        chest->lines.assign(l.count, "pity");
        ASSERT_NO_FATAL_FAILURE(SetUp(card, chest));
        for (size_t j = 0; j < card.descriptionStyles.size(); ++j) {
            auto& style = card.descriptionStyles[j];
            EXPECT_EQ(style.rect->gameObject().activeSelf(), j < l.ys.size());
            if (j < l.ys.size()) {
                EXPECT_FLOAT_EQ(Y(style.rect), l.ys[j]);
            }
        }
    }
}

TEST_F(ChestTabTest, TheAdvertButtonGreysOutWithoutOpensAndToastsTheControllersAnswer) {
    auto& card = *Chest().silverChest;
    auto chest = std::make_shared<ScriptedChest>();
    chest->adsLeft = 2;
    chest->rerollError = "Cannot reroll";
    ASSERT_NO_FATAL_FAILURE(SetUp(card, chest));
    EXPECT_FLOAT_EQ(card.effectBtnWatch->toneIntensity(), 0);
    EXPECT_EQ(card.textRerollTimes->text(), "(<" + Green() + ">2</color>/3)");
    Tap(card.btnWatch);
    EXPECT_EQ(chest->rerolls, 1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Cannot reroll"});

    chest->adsLeft = 0;
    ASSERT_NO_FATAL_FAILURE(SetUp(card, chest));
    EXPECT_FLOAT_EQ(card.effectBtnWatch->toneIntensity(), 1);
    EXPECT_EQ(card.textRerollTimes->text(), "(<" + Red() + ">0</color>/3)");
    Tap(card.btnWatch);
    EXPECT_EQ(chest->rerolls, 1);
    EXPECT_EQ(Toasts().back(), "Back tomorrow for more!");
}

// The tutorial's free badge lasts until the card's next set-up.
TEST_F(ChestTabTest, TheFreeBadgeLastsUntilTheNextSetUp) {
    auto& card = *Chest().silverChest;
    view->TemporarySetFreeCostSilverChest();
    EXPECT_TRUE(card.freeObject->activeSelf());
    EXPECT_FALSE(card.costObject->activeSelf());
    EXPECT_EQ(view->GetRectButtonSilverEquipmentTab(), platform::AsRect(&card.btnBuy->gameObject()));
    view->UpdateEquipmentChest();
    Step();
    EXPECT_FALSE(card.freeObject->activeSelf());
    EXPECT_TRUE(card.costObject->activeSelf());
}

// The daily cards: one per offer (the rest hidden, extra offers dropped), the final price always
// drawn affordable and never on sale, a purchase turning only that card sold out, errors toasted.
TEST_F(ChestTabTest, DailyCardsShowTheOffersAndABuyTurnsThatCardSoldOut) {
    const size_t cards = Cards().size();
    ASSERT_EQ(cards, 6u);
    auto daily = std::make_shared<ScriptedDaily>();
    for (const size_t offers : {size_t{2}, size_t{8}}) {
        SCOPED_TRACE(offers);
        daily->offers.clear();
        for (size_t i = 0; i < offers; ++i) daily->offers.push_back(Offer(101 + static_cast<int32_t>(i), 60));
        ASSERT_NO_FATAL_FAILURE(SetUpDaily(daily));
        for (size_t i = 0; i < cards; ++i) EXPECT_EQ(Cards()[i]->gameObject().activeSelf(), i < offers) << i;
    }
    daily->offers = {Offer(101, 99, GoodsState::CanBuy, 0.3f), Offer(102, 80, GoodsState::CannotAfford)};
    ASSERT_NO_FATAL_FAILURE(SetUpDaily(daily));
    auto& discounted = *Cards()[0];
    EXPECT_EQ(discounted.settings.currencyElement->state().resource.amount, 70);
    EXPECT_EQ(discounted.EquipmentState()->saleOff, 0);
    EXPECT_FALSE(discounted.saleObject->activeSelf());
    auto& unaffordable = *Cards()[1];
    EXPECT_EQ(unaffordable.settings.currencyElement->state().currencyState, GoodsState::CanBuy);
    EXPECT_EQ(unaffordable.EquipmentState()->goodsState, GoodsState::CannotAfford);
    EXPECT_TRUE(unaffordable.equipmentElement->gameObject().activeSelf());
    EXPECT_FALSE(unaffordable.settings.btnSoldOut->gameObject().activeSelf());

    const auto other = discounted.EquipmentState();
    Tap(unaffordable.settings.btnBuy);
    EXPECT_EQ(daily->exchanged, std::vector<int32_t>{1});
    EXPECT_TRUE(unaffordable.settings.btnSoldOut->gameObject().activeSelf());
    EXPECT_FALSE(unaffordable.equipmentElement->gameObject().activeSelf());
    EXPECT_EQ(discounted.EquipmentState(), other) << "only the bought card is drawn again";
    Tap(unaffordable.settings.btnSoldOut);
    EXPECT_EQ(Toasts().back(), "Sold out");

    daily->error = "Not enough currency";
    Tap(discounted.settings.btnBuy);
    EXPECT_EQ(Toasts().back(), "Not enough currency");
    EXPECT_FALSE(discounted.settings.btnSoldOut->gameObject().activeSelf());

    // A card set up without an offer has no piece to preview.
    auto plain = discounted.SetupAsync(std::make_shared<BasePackElement::State>(0, nullptr), {});
    Step();
    discounted.OnClickEquipment(0, -1, nullptr);
    EXPECT_EQ(Toasts().back(), "No equipment available.");
}

// The real daily offers: a purchase on the real wallet turns the card sold out.
TEST_F(ChestTabTest, ARealDailyPurchaseTurnsItsCardSoldOut) {
    Wallet::SetResource(Resource::Currency(CurrencyType::Diamond, 1000));
    auto& card = *Cards()[0];
    ASSERT_TRUE(card.gameObject().activeSelf());
    Tap(card.settings.btnBuy);
    Step(60);
    EXPECT_TRUE(card.settings.btnSoldOut->gameObject().activeSelf());
    EXPECT_EQ(ShopViewOperation::m_EquipmentChest()->DailyService()->goods()[0].goodsState,
              GoodsState::OutOfStock);
}

// The rate-up row: centred up to six at a pitch of 160, then running on to the right; elements
// made only for the shortfall, invisible until the entry motion, one motion at a time; the
// countdown from the rotation's remaining time, stopped by the rotation's end.
class RateUpTest : public ChestTabTest {
protected:
    static std::vector<Resource> Rewards(size_t n) {
        std::vector<Resource> list;
        for (size_t i = 0; i < n; ++i)
            list.push_back(Resource::Currency(CurrencyType::Gold, 100 + static_cast<int32_t>(i)));
        return list;
    }
    void SetUpRow(size_t n) {
        auto setup = Row().SetupAsync(
            ContainerRateUpEquipment::State{std::make_shared<EquipmentRateUpService>(Rewards(n), true)}, {});
        Step(2);
        ASSERT_TRUE(setup.IsCompletedSuccessfully());
    }
    ContainerRateUpEquipment& Row() { return *Chest().containerRateUpEquipment; }
    std::vector<::Game::Widgets::EconomyElement*> Shown() {
        std::vector<::Game::Widgets::EconomyElement*> shown;
        for (auto* e : Row().Elements())
            if (e->gameObject().activeSelf()) shown.push_back(e);
        return shown;
    }
};

TEST_F(RateUpTest, RowsAreCentredUpToSixThenRunOnToTheRight) {
    const float viewWidth = platform::AsRect(&Row().scrollRect->gameObject())->rect().width;
    struct Case {
        size_t n;
        float firstX, lastX, width;
    };
    size_t made = Row().Elements().size();  // the visit's own row
    for (const Case& c :
         {Case{1, 0, 0, 160}, Case{6, -400, 400, 960}, Case{8, -400, 720, 1280}, Case{3, -160, 160, 480}}) {
        SCOPED_TRACE(c.n);
        ASSERT_NO_FATAL_FAILURE(SetUpRow(c.n));
        made = std::max(made, c.n);
        EXPECT_EQ(Row().Elements().size(), made) << "only the shortfall is made";
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), c.n);
        EXPECT_EQ(Row().CellPerRow(), static_cast<int32_t>(std::min<size_t>(c.n, 6)));
        EXPECT_FLOAT_EQ(platform::AsRect(&shown.front()->gameObject())->anchoredPosition().x, c.firstX);
        EXPECT_FLOAT_EQ(platform::AsRect(&shown.back()->gameObject())->anchoredPosition().x, c.lastX);
        EXPECT_FLOAT_EQ(Row().scrollRect->content()->rect().width, std::max(c.width, viewWidth));
        for (auto* e : shown) {
            EXPECT_FLOAT_EQ(e->transform().localScale().x, 0.725f);
            EXPECT_FLOAT_EQ(e->settings.alphaContent->alpha(), 0) << "invisible until shown";
        }
    }
    EXPECT_EQ(Row().Elements().size() - Shown().size(), 5u) << "eight made, three shown";
}

TEST_F(RateUpTest, ShowPlaysOneMotionAndTheRotationsEndStopsTheCountdown) {
    ASSERT_NO_FATAL_FAILURE(SetUpRow(3));
    Row().Show();
    const auto first = Row().Motion();
    Step(2);
    Row().Show();
    ASSERT_NE(Row().Motion(), first);
    EXPECT_FALSE(first->IsActive()) << "the first motion is killed";
    auto* element = Row().Elements()[2];
    EXPECT_FLOAT_EQ(element->settings.alphaContent->alpha(), 0);
    Step(60);
    EXPECT_FLOAT_EQ(element->settings.alphaContent->alpha(), 1);
    EXPECT_FLOAT_EQ(element->settings.rectContent->anchoredPosition().y, 0);

    ASSERT_TRUE(RetentionLayer::Timers::Timer::Instance().GetIntervalTask("rotating_chest"));
    EXPECT_TRUE(Row().timerCountdown->TryStopTime()) << "Show started the countdown";
    Row().Show();
    RetentionLayer::RotatingChestSystems::API::OnFinishRotatingChest().Invoke();
    EXPECT_FALSE(Row().timerCountdown->TryStopTime()) << "the rotation's end stopped it";
    // Set up again (twice): the end is still heard.
    ASSERT_NO_FATAL_FAILURE(SetUpRow(3));
    ASSERT_NO_FATAL_FAILURE(SetUpRow(3));
    Row().Show();
    RetentionLayer::RotatingChestSystems::API::OnFinishRotatingChest().Invoke();
    EXPECT_FALSE(Row().timerCountdown->TryStopTime());
    // Hidden, the row no longer hears the rotation: a countdown started later keeps running.
    Row().Hide();
    EXPECT_FALSE(Row().timerCountdown->TryStopTime()) << "Hide stops the countdown";
    Row().Show();
    RetentionLayer::RotatingChestSystems::API::OnFinishRotatingChest().Invoke();
    EXPECT_TRUE(Row().timerCountdown->TryStopTime());
}

}  // namespace
}  // namespace Game::MetaUI::Shop
