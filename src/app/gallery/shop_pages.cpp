#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/gallery/pages.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/adverts/ads_service.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/shop/caches/cache_layout_readers.h"
#include "meta_ui/shop/caches/cache_popup.h"
#include "meta_ui/shop/caches/storage_popup.h"
#include "meta_ui/shop/model/chapter_pack_operations.h"
#include "meta_ui/shop/model/equipment_chest_gacha_controller.h"
#include "meta_ui/shop/model/equipment_chest_model.h"
#include "meta_ui/shop/model/pack_model.h"
#include "meta_ui/shop/model/shop_view_operation.h"
#include "meta_ui/shop/popups/chapter_pack_popup.h"
#include "meta_ui/shop/popups/economy_exchange_popup.h"
#include "meta_ui/shop/popups/economy_info_popup.h"
#include "meta_ui/shop/popups/equipment_rate_popup.h"
#include "meta_ui/shop/popups/gacha_result_popup.h"
#include "meta_ui/shop/popups/watch_ads_confirmation_popup.h"
#include "meta_ui/shop/tabs/chest_pack_elements.h"
#include "meta_ui/shop/tabs/container_daily_equipment.h"
#include "meta_ui/shop/tabs/container_equipment_chest.h"
#include "meta_ui/shop/tabs/container_pack.h"
#include "meta_ui/shop/tabs/container_rate_up_equipment.h"
#include "meta_ui/shop/tabs/container_top_up.h"
#include "meta_ui/shop/tabs/shop_container.h"
#include "meta_ui/shop/view/shop_layout_readers.h"
#include "meta_ui/shop/view/shop_view.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "widgets/base/ui_operations.h"
#include "widgets/control_layout_readers.h"
#include "widgets/economy_layout_readers.h"

namespace Game::App::Gallery {
// Named, not anonymous: the gallery's pages share one unity build.
namespace ShopScreens {

namespace Shop = MetaUI::Shop;
using RetentionLayer::CurrencyType;

// Readers must be registered before a layout that needs them is instantiated. Tables are built
// from the asset store only if none are installed, which keeps a set that is already current and
// saves reading it again for each page.
void Prepare() {
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    Widgets::RegisterEconomyLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Shop::RegisterShopLayoutReaders();
    Shop::RegisterCacheLayoutReaders();
    if (!Config::Loader::Current())
        Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore::Main()));
}

// Fixed steps of 1/60 s, whatever the real clock says: the 30 frames many popups are given make
// half a second, 150 make two and a half.
void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

// Opens `address` in column i as the controller would, shows it for `frames`, then stops every
// motion where it stands.
template <class P>
void Moment(platform::GameObject* root, int i, int count, const char* address,
            std::shared_ptr<Navigation::Popup::IPopupState> state, int frames) {
    auto* made =
        platform::LayoutLoader::Instantiate(address, PageColumn(root, i, count, "Moment", "gallery/moment"));
    // P has to be the component on the layout's root object, as the calls below go straight to it;
    // address and P must therefore be changed together.
    auto* popup = made->GetComponent<P>();
    Steps(1);
    (void)popup->InitializeAsync({});
    // The two tasks are kept in locals, not awaited: this is a plain function, and the frames run
    // below are what let them progress.
    auto setup = popup->SetupAsync(state, {});
    Steps(1);
    // A token of its own, so that a show which would wait on for longer than the page needs can be
    // ended from here.
    platform::CancellationTokenSource show;
    auto shown = popup->ShowAsync(show.Token());
    Steps(frames);
    // Cancelled before the tweens are killed, with a frame for the show to notice, so that it
    // doesn't start a new motion after the kill.
    show.Cancel();
    Steps(1);
    shown.MarkObserved();
    setup.MarkObserved();
    // Reaches tweens beyond this popup as well: with two columns, the second call also ends what
    // still moves in the first.
    platform::TweenManager::Main().KillAll(true);
}

// Gives the exchange popup two fixed goods, and lets the page choose whether the exchange is
// possible. An exchange reports success without moving any resource, so the goods read the same
// afterwards.
class FixedExchanger final : public IExchanger<Resource> {
public:
    explicit FixedExchanger(bool canExchange) : canExchange_(canExchange) {
        // The first entry is the 300 diamonds that the popup's text names, the second the 5000
        // gold they are exchanged for. Both are priced Free, so neither shows a cost of its own.
        goods_.emplace_back(Resource::Currency(CurrencyType::Diamond, 300), 1, Resource::Free,
                            GoodsState::CanBuy, 0);
        goods_.emplace_back(Resource::Currency(CurrencyType::Gold, 5000), 1, Resource::Free,
                            GoodsState::CanBuy, 0);
    }
    bool CanExchange() const override { return canExchange_; }
    const std::vector<Goods<Resource>>& goods() const override { return goods_; }
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t, platform::CancellationToken) override {
        co_return Quendar::Core::Result<>::Ok();
    }

private:
    bool canExchange_;
    std::vector<Goods<Resource>> goods_;
};

// The shipped chapter packs as cards (no countdown in the shop's tab); the first one sold out
// when asked.
std::vector<Shop::ChapterPackElementState> ShippedPackCards(bool firstSoldOut,
                                                            Quendar::Core::TickSpan duration) {
    // Stays empty when there is no chapter pack table, and the caller then shows a page without
    // cards.
    std::vector<Shop::ChapterPackElementState> cards;
    if (const auto table = Config::Loader::ChapterPackConfig())
        for (const auto& record : table->Records().Values()) {
            auto card = Shop::ChapterPackOperations::CardOf(record, duration);
            // The list is empty just while the first record is handled, as the card is pushed
            // after this check. Pushing it earlier would leave no card sold out.
            if (firstSoldOut && cards.empty()) {
                // Count and state are set together, so the card doesn't offer a pack of which none
                // remain.
                card.remainingPack = 0;
                card.goods.goodsState = GoodsState::OutOfStock;
            }
            cards.push_back(std::move(card));
        }
    return cards;
}

// The view set up as on a visit, then its tab chosen as a tap would. `before` changes the visit
// before the tab is shown; `packs`: the pack model's cards put in before that.
Shop::ShopView* ShopMoment(platform::GameObject* root, int i, int count, Shop::ShopToggleType tab,
                           const std::function<void(Shop::ShopView&)>& before = {},
                           const std::vector<Shop::ChapterPackElementState>* packs = nullptr) {
    auto* made = platform::LayoutLoader::Instantiate(Shop::kShopViewAddress,
                                                     PageColumn(root, i, count, "Moment", "gallery/moment"));
    // The view, unlike a popup in Moment, has no show call: choosing the tab further down starts
    // its entry.
    auto* view = made->GetComponent<Shop::ShopView>();
    Steps(1);
    (void)view->InitializeAsync({});
    Steps(1);
    (void)view->SetupAsync(nullptr, {});
    Steps(3);
    // A null `packs` leaves the model's cards alone, while a pointer to an empty list clears them.
    // It is done after the view's setup, so the page's cards replace what the visit put there.
    if (packs && view->PackTabContainer()) {
        // The model is reached through ShopViewOperation and not through the view, so changing it
        // alone isn't enough: the container is set up again to read the new cards.
        Shop::ShopViewOperation::m_Pack()->States = *packs;
        (void)view->PackTabContainer()->SetupAsync(
            Shop::ContainerPack::State(Shop::ShopViewOperation::m_Pack()), view->scrollRect, {});
        Steps(3);
    }
    // Runs when the containers exist but before the tab is chosen, so the tab's entry already
    // plays on the changed content. An empty function is skipped.
    if (before) {
        before(*view);
        Steps(2);
    }
    view->ShopTypeChanged(tab, true);
    Steps(60);
    platform::TweenManager::Main().KillAll(true);
    // The advert card's countdown runs to midnight of the real clock: a fixed value instead.
    if (auto* topUp = view->TopUpTabContainer();
        topUp && topUp->goldPacks && !topUp->goldPacks->packs.empty())
        if (auto* ads = dynamic_cast<Shop::TopUpPackElement*>(topUp->goldPacks->packs[0]);
            ads && ads->timerDaily) {
            // Stopped before it is set, or the running countdown could write over the value. The
            // checks above pass over a view without gold packs, or whose first pack isn't a top-up
            // card with a daily timer; on the others it reads 9 hours 30 minutes.
            ads->timerDaily->StopTime();
            ads->timerDaily->UpdateTime(std::chrono::hours(9) + std::chrono::minutes(30));
        }
    // Returned at rest, for callers that go on to scroll the view or start the rate-up row.
    return view;
}

// Day offers of the page: a discounted one, one the wallet cannot pay for, one sold out.
class PageOffers final : public IExchanger<Resource> {
public:
    // The states are written by hand and not worked out from prices: the offer at 80 can't be
    // afforded, while those at 99 and 95 can be bought.
    PageOffers() {
        using RetentionLayer::EquipmentRarity;
        // Every offer is one piece of equipment priced in diamonds, so the list below needs no
        // more than id, rarity, price, state and discount. The discount is a fraction: 0.3 is 30
        // percent.
        const auto offer = [](int32_t id, EquipmentRarity rarity, int32_t price, GoodsState state,
                              float discount) {
            return Goods<Resource>(Resource::Equipment(id, rarity, 1), 1,
                                   Resource::Currency(CurrencyType::Diamond, price), state, discount);
        };
        goods_ = {offer(101, EquipmentRarity::Common, 99, GoodsState::CanBuy, 0.3f),
                  offer(202, EquipmentRarity::Uncommon, 80, GoodsState::CannotAfford, 0),
                  offer(303, EquipmentRarity::Rare, 60, GoodsState::OutOfStock, 0),
                  offer(404, EquipmentRarity::Epic, 95, GoodsState::CanBuy, 0),
                  offer(501, EquipmentRarity::Common, 55, GoodsState::CanBuy, 0)};
    }
    const std::vector<Goods<Resource>>& goods() const override { return goods_; }
    // A purchase reports success and changes nothing; the offer keeps its state.
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t, platform::CancellationToken) override {
        co_return Quendar::Core::Result<>::Ok();
    }

private:
    std::vector<Goods<Resource>> goods_;
};

// A chest of the page: its pity lines, prices in its key and today's adverts.
class PageChest final : public Shop::IEquipmentChestGachaController {
public:
    // Only the type and id of `key` are used, and its amount is ignored, which is why the callers
    // pass 0. From them come the prices, 1 and 10 keys, and the wallet's amount, `owned`.
    PageChest(std::vector<std::string> lines, Resource key, int32_t owned, int32_t adsLeft)
        : lines_(std::move(lines)),
          main_(key.type, key.id, 1),
          costs_{Resource(key.type, key.id, 1), Resource(key.type, key.id, 10)},
          currency_(key.type, key.id, owned),
          adsLeft_(adsLeft) {}
    const std::vector<std::string>& Description() const override { return lines_; }
    const Resource& MainCost() const override { return main_; }
    const std::vector<Resource>& Costs() const override { return costs_; }
    const Resource& Currency() const override { return currency_; }
    // Openings finish at once without a result, and the info button below does nothing, so a page
    // can't lead on to another popup.
    platform::Task<> GachaAsync(int32_t, bool, platform::CancellationToken) override { co_return; }
    void OnClickInfo() override {}
    int32_t MaxRerollTimes() const override { return 3; }
    // The adverts left stand for the current count out of a maximum of 3, and one left is enough
    // for a reroll: the gold chest's 2 allow it, the other chests' 0 don't.
    int32_t CurrentRerollTimes() const override { return adsLeft_; }
    bool CanReroll() const override { return adsLeft_ > 0; }
    platform::Task<Quendar::Core::Result<>> RerollAsync(platform::CancellationToken) override {
        co_return Quendar::Core::Result<>::Ok();
    }

private:
    std::vector<std::string> lines_;
    Resource main_;
    std::vector<Resource> costs_;
    Resource currency_;
    int32_t adsLeft_;
};

// Equipment on even places, diamonds on odd ones. For a count of 4 that is equipment 101, 100
// diamonds, equipment 201, 200 diamonds. The remainder by 6 keeps the equipment ids within 101 to
// 601, so place 12 starts again at 101.
std::vector<Resource> PageRateUps(int count) {
    std::vector<Resource> rewards;
    for (int k = 0; k < count; ++k)
        rewards.push_back(
            k % 2 ? Resource::Currency(CurrencyType::Diamond, 50 * (k + 1))
                  : Resource::Equipment(101 + 100 * (k / 2 % 6), RetentionLayer::EquipmentRarity::Epic, 1));
    return rewards;
}

// The page's chest tab: the cards on page chests (the gallery runs no meta game), the rate-up row
// of `rateUps`, the page's day offers, the limited card shown when `limitedOpen`.
void PageChestTab(Shop::ShopView& view, bool limitedOpen, int rateUps) {
    // The container is used without a check, so the view must have been set up; as the `before`
    // step of ShopMoment this holds.
    auto& tab = *view.EquipmentChestContainer();
    using RetentionLayer::StandardChestsType;
    // Wraps a page chest in the element's state and sets it up, replacing whatever controller the
    // card had from the view's own setup.
    const auto card = [](Shop::BaseChestPackElement* element, std::shared_ptr<PageChest> chest) {
        (void)element->SetupAsync(std::make_shared<Shop::BaseChestPackElement::State>(std::move(chest)), {});
    };
    // The key counts cover the cases of the prices 1 and 10: 4 here and 7 for gold pay for one
    // opening, 12 for legendary pays for ten, and 0 for silver pays for neither. This card is
    // filled even when the limited chest is closed.
    card(tab.limitedChest,
         std::make_shared<PageChest>(std::vector<std::string>{"Epic in 12 openings", "S-Epic in 48 openings"},
                                     Resource::EquipmentLimitedChest(RetentionLayer::LimitedChestsType{}, 0),
                                     4, 0));
    card(tab.legendaryChest, std::make_shared<PageChest>(
                                 std::vector<std::string>{"Epic in 7 openings"},
                                 Resource::EquipmentStandardChest(StandardChestsType::Legendary, 0), 12, 0));
    card(tab.goldChest,
         std::make_shared<PageChest>(std::vector<std::string>{"Rare in 3 openings", "Epic in 40 openings"},
                                     Resource::EquipmentStandardChest(StandardChestsType::Golden, 0), 7, 2));
    card(tab.silverChest,
         std::make_shared<PageChest>(std::vector<std::string>{"Uncommon in 5 openings"},
                                     Resource::EquipmentStandardChest(StandardChestsType::Silver, 0), 0, 0));
    (void)tab.containerRateUpEquipment->SetupAsync(
        Shop::ContainerRateUpEquipment::State{
            std::make_shared<Shop::EquipmentRateUpService>(PageRateUps(rateUps), limitedOpen)},
        {});
    (void)tab.containerDailyEquipment->SetupAsync(
        Shop::ContainerDailyEquipment::State{std::make_shared<PageOffers>()}, {});
    // Rows and cards get two frames to take their content before the block is positioned.
    Steps(2);
    // The same flag goes to the rate-up service above and to this call; if they differed, the row
    // and the room left for it would disagree.
    tab.SetupPosition(limitedOpen);
}

// After the tab's entry: the rate-up row's own entry (the page's tab has no model to start it).
void EnterRateUp(Shop::ShopView& view) {
    // Called once ShopMoment has returned, since that ends with a kill of all tweens, which would
    // cut this entry short.
    view.EquipmentChestContainer()->containerRateUpEquipment->Show();
    Steps(40);
    platform::TweenManager::Main().KillAll(true);
}

// The chest tab with the rotating chest open, and with it closed (the block moves up).
platform::GameObject* BuildShopEquipmentTab() {
    Prepare();
    StartGalleryMetaGame();
    platform::GameObject* root = PageCanvas("ShopEquipmentTabPage", "#3A4A5CFF", 2 * 1080);
    for (int i = 0; i < 2; ++i) {
        // The first column passes true for the open limited chest, the second false; both ask for
        // two rate-up rewards.
        auto* view = ShopMoment(root, i, 2, Shop::ShopToggleType::Equipment,
                                [i](Shop::ShopView& shop) { PageChestTab(shop, i == 0, 2); });
        // The closed column has no row on show, so there is no entry to start.
        if (i == 0) EnterRateUp(*view);
    }
    return root;
}

// The daily offers at the bottom of the chest tab.
platform::GameObject* BuildDailyEquipment() {
    Prepare();
    StartGalleryMetaGame();
    platform::GameObject* root = PageCanvas("DailyEquipmentPage");
    auto* view = ShopMoment(root, 0, 1, Shop::ShopToggleType::Equipment,
                            [](Shop::ShopView& shop) { PageChestTab(shop, true, 2); });
    // Zero is the bottom of the scroll range. It is set after the tab has come to rest, so that
    // the tab's entry can't move the view away again.
    view->scrollRect->SetVerticalNormalizedPosition(0);
    Steps(2);
    return root;
}

// The rate-up row with one reward (centred) and with eight (from the sixth's place, scrolling).
platform::GameObject* BuildRateUp() {
    Prepare();
    StartGalleryMetaGame();
    platform::GameObject* root = PageCanvas("RateUpPage", "#3A4A5CFF", 2 * 1080);
    for (int i = 0; i < 2; ++i) {
        auto* view = ShopMoment(root, i, 2, Shop::ShopToggleType::Equipment,
                                [i](Shop::ShopView& shop) { PageChestTab(shop, true, i == 0 ? 1 : 8); });
        EnterRateUp(*view);
    }
    return root;
}

// The chest results: the chest waiting for its first tap, a ten-opening mid-reveal, and its grid.
platform::GameObject* BuildGachaResult() {
    Prepare();
    platform::GameObject* root = PageCanvas("GachaResultPage", "#3A4A5CFF", 3 * 1080);
    // Frames run for each column after its show, or after the skip where there is one: the first
    // chest gets 60, the second 64 after its skip, and the third 150, long enough to get further
    // along.
    const int frames[] = {60, 64, 150};
    for (int i = 0; i < 3; ++i) {
        auto* made = platform::LayoutLoader::Instantiate(Shop::kGachaResultAddress, root);
        // A 1080-wide popup on the page's wide canvas: its width offset keeps four cells a row.
        auto* rect = platform::AsRect(made);
        // An offset to the parent's width: on a canvas of 3240, taking off 2160 leaves 1080. The
        // position then puts the three popups at -1080, 0 and 1080 around the centre.
        rect->SetSizeDelta({-2 * 1080.0f, 0});
        rect->SetAnchoredPosition({(i - 1) * 1080.0f, 0});
        auto* popup = made->GetComponent<Shop::GachaResultPopup>();
        Steps(1);
        (void)popup->InitializeAsync({});
        std::vector<Resource> results;
        const int count = i == 0 ? 1 : 10;
        // A single opening gives 100 gold. Ten give gold from 100 to 1000 in steps of 100, except
        // the fourth, an Epic piece of equipment in place of 400 gold.
        for (int k = 0; k < count; ++k)
            results.push_back(k == 3 ? Resource::Equipment(404, RetentionLayer::EquipmentRarity::Epic, 1)
                                     : Resource::Currency(CurrencyType::Gold, 100 * (k + 1)));
        (void)popup->SetupAsync(
            std::make_shared<Shop::GachaResultPopupState>(
                i == 0 ? Config::ChestType::Silver : Config::ChestType::Legendary, std::move(results)),
            {});
        Steps(1);
        (void)popup->ShowAsync({});
        // The first chest is left untouched. The other two get 20 frames before the skip, so that
        // it reaches a popup that is already showing.
        if (i > 0) {
            Steps(20);
            popup->containerChest->OnClickSkip();
        }
        Steps(frames[i]);
    }
    platform::TweenManager::Main().KillAll(true);
    return root;
}

platform::GameObject* BuildShopView() {
    Prepare();
    StartGalleryMetaGame();
    platform::GameObject* root = PageCanvas("ShopViewPage", "#3A4A5CFF", 2 * 1080);
    // With neither `before` nor `packs`, the tabs show what the view's own setup gave them, not
    // the chests and offers made for the page.
    ShopMoment(root, 0, 2, Shop::ShopToggleType::Equipment);
    ShopMoment(root, 1, 2, Shop::ShopToggleType::TopUp);
    return root;
}

// The top-up tab of a new player: the advert pack used until midnight, its countdown running.
platform::GameObject* BuildShopTopUp() {
    Prepare();
    StartGalleryMetaGame();
    platform::GameObject* root = PageCanvas("ShopTopUpPage");
    ShopMoment(root, 0, 1, Shop::ShopToggleType::TopUp);
    return root;
}

// The pack tab with the shipped packs, and without any.
platform::GameObject* BuildShopPackTab() {
    Prepare();
    StartGalleryMetaGame();
    platform::GameObject* root = PageCanvas("ShopPackTabPage", "#3A4A5CFF", 2 * 1080);
    const auto cards = ShippedPackCards(false, Shop::ChapterPackElementState::kNoCountdown);
    ShopMoment(root, 0, 2, Shop::ShopToggleType::Pack, {}, &cards);
    // An empty list and not a null pointer: null would leave the cards of the first column in the
    // model.
    const std::vector<Shop::ChapterPackElementState> none;
    ShopMoment(root, 1, 2, Shop::ShopToggleType::Pack, {}, &none);
    return root;
}

// The popup with the shipped packs as running offers, the first one (the top card) sold out.
platform::GameObject* BuildChapterPack() {
    Prepare();
    platform::GameObject* root = PageCanvas("ChapterPackPage");
    auto cards = ShippedPackCards(true, std::chrono::hours(71) + std::chrono::minutes(5));
    // The sold-out card is made first and belongs on top, which is the end of this list: packs A,
    // B, C with A sold out become C, B, A.
    std::reverse(cards.begin(), cards.end());
    Moment<Shop::ChapterPackPopup>(
        root, 0, 1, "layouts/popups/chapter_pack",
        std::make_shared<Shop::ChapterPackPopupState>(
            Shop::ChapterPackCollectionState{std::move(cards), Shop::ChapterPackOperations::kMinContentSize}),
        90);
    return root;
}

platform::GameObject* BuildEconomyInfo() {
    Prepare();
    platform::GameObject* root = PageCanvas("EconomyInfoPage");
    Moment<Shop::EconomyInfoPopup>(
        root, 0, 1, Shop::kEconomyInfoPopupAddress,
        std::make_shared<Shop::EconomyInfoPopupState>(Resource::Currency(CurrencyType::Gold, 1250)), 30);
    return root;
}

platform::GameObject* BuildEconomyExchange() {
    Prepare();
    platform::GameObject* root = PageCanvas("EconomyExchangePage", "#3A4A5CFF", 2 * 1080);
    // Text and goods are the same in both columns; just the first one's exchanger allows the
    // exchange, so the pair shows what the popup does with that answer.
    for (int i = 0; i < 2; ++i)
        Moment<Shop::EconomyExchangePopup>(
            root, i, 2, Shop::kEconomyExchangePopupAddress,
            std::make_shared<Shop::EconomyExchangePopupState>(
                "Not enough keys.\nExchange <#F2C14E>300 diamonds</color> for the gold?",
                std::make_shared<FixedExchanger>(i == 0)),
            30);
    return root;
}

platform::GameObject* BuildWatchAdsConfirm() {
    Prepare();
    platform::GameObject* root = PageCanvas("WatchAdsConfirmPage", "#3A4A5CFF", 2 * 1080);
    for (int i = 0; i < 2; ++i) {
        auto state = std::make_shared<WatchAdsConfirmationPopup::State>();
        state->keyDescription = "watch_ads_to_gain_gold_pack";
        // The first column has the product available, the second not. The price is set in both, so
        // any difference between them comes from this flag.
        state->isProductAvailable = i == 0;
        state->productPrice = "$6.99";
        // Entered: the offer's sequence and the glow's sweep at their ends.
        Moment<Shop::WatchAdsConfirmationPopup>(root, i, 2, Shop::kWatchAdsConfirmPopupAddress, state, 150);
    }
    return root;
}

// The drop rates of the shipped gold chest (12) and of a pool of weights 1, 1 and 2 over three
// rarities (a record made for the page, shown as the limited chest).
platform::GameObject* BuildEquipmentRate() {
    Prepare();
    platform::GameObject* root = PageCanvas("EquipmentRatePage", "#3A4A5CFF", 2 * 1080);
    Moment<Shop::EquipmentRatePopup>(
        root, 0, 2, Shop::kEquipmentRatePopupAddress,
        std::make_shared<Shop::EquipmentRatePopupState>(Config::ChestType::Gold, 12), 30);
    // Held until the end of the function, so that the shipped set stays alive while another is
    // current and can be installed again.
    const auto shipped = Config::Loader::Current();
    // A copy of the set, so replacing one table in it leaves the shipped set as it was; the other
    // tables are shared with the original or copied along with it.
    auto set = std::make_shared<Config::TableSet>(*shipped);
    // The last number of each pool entry is its weight. The weights 1, 1 and 2 add up to 4, which
    // makes shares of 25, 25 and 50 percent.
    auto pool = std::make_shared<Config::EquipmentChestGachaConfig>();
    // Set before the import, as the text that follows is in CSV form.
    pool->serializerType = decltype(pool->serializerType)::Csv;
    (void)pool->Import(
        "id,pools,pities,mainCost,subCost,resourceErrorRange,rateUps\n"
        "90,100~101~0~1~1;100~202~1~1~1;100~303~2~1~2,,4~0~1~0~1,0~1~300,0,\n");
    set->Gachas.EquipmentChestGachaConfig = pool;
    // The popup's state carries just a chest type and an id, so record 90 must be in the current
    // tables by the time the popup is set up.
    Config::Loader::Install(set);
    Moment<Shop::EquipmentRatePopup>(
        root, 1, 2, Shop::kEquipmentRatePopupAddress,
        std::make_shared<Shop::EquipmentRatePopupState>(Config::ChestType::Limited, 90), 30);
    // Puts the shipped tables back; otherwise every page built later would read the set with the
    // made-up pool.
    Config::Loader::Install(shipped);
    return root;
}

// The storage with every kind and a new random cache, filtered to its caches, and empty.
platform::GameObject* BuildStorage() {
    using RetentionLayer::CacheType;
    Prepare();
    // The popup's state takes the address of the marks, and the page outlives this function, so
    // they can't be a local.
    static Shop::CacheMarks marks;
    // Filled again on each build, so that a second build starts with the random cache marked new
    // whatever happened to the marks before.
    marks = {{CacheType::Random, true}, {CacheType::Selectable, false}};
    const std::vector<Resource> stored{
        Resource::EquipEnhanceMaterials(RetentionLayer::EquipmentType::Weapon, 12),
        Resource::EquipEnhanceMaterials(RetentionLayer::EquipmentType::Ring, 4),
        Resource::EquipmentStandardChest(RetentionLayer::StandardChestsType::Silver, 3),
        Resource::EquipmentStandardChest(RetentionLayer::StandardChestsType::Golden, 1),
        Resource::EquipmentLimitedChest(RetentionLayer::LimitedChestsType::Rotate, 2),
        Resource::Cache(CacheType::Random, 5),
        Resource::Cache(CacheType::Selectable, 2)};
    platform::GameObject* root = PageCanvas("StoragePage", "#3A4A5CFF", 3 * 1080);
    // Written out instead of using Moment, because the second column needs a tap between the show
    // and the kill. The first shows all that is stored, the second is filtered, and the third gets
    // an empty list.
    for (int i = 0; i < 3; ++i) {
        auto* made = platform::LayoutLoader::Instantiate(Shop::kStoragePopupAddress,
                                                         PageColumn(root, i, 3, "Moment", "gallery/moment"));
        auto* popup = made->GetComponent<Shop::StoragePopup>();
        Steps(1);
        (void)popup->InitializeAsync({});
        auto state = std::make_shared<Shop::StoragePopup::State>(i == 2 ? std::vector<Resource>{} : stored,
                                                                 &marks, nullptr);
        auto setup = popup->SetupAsync(state, {});
        Steps(1);
        auto shown = popup->ShowAsync({});
        // The popup comes in first; the toggle is then switched on a popup already in place, and
        // the next 30 frames are for its effect.
        Steps(30);
        // The caches' toggle chosen as a tap would.
        if (i == 1) popup->storageToggleControl->elements[0]->SetOn(true, true);
        Steps(30);
        shown.MarkObserved();
        setup.MarkObserved();
        platform::TweenManager::Main().KillAll(true);
    }
    return root;
}

// The selectable cache before and after a pick (entry 2, the chooser at 4 of 7) and the random
// cache, on the shipped tables.
platform::GameObject* BuildCachePopup() {
    using RetentionLayer::CacheType;
    using Style = Shop::CachePopup::UIStyle;
    Prepare();
    platform::GameObject* root = PageCanvas("CachePopupPage", "#3A4A5CFF", 3 * 1080);
    const auto tables = Config::Loader::Current();
    for (int i = 0; i < 3; ++i) {
        // The first two columns show the selectable cache, before and after a pick, and the third
        // the random one; this flag picks the table, record, style and resource to match.
        const bool random = i == 2;
        auto entries = std::make_shared<Shop::CacheModels>();
        const auto table = random ? tables->Cache.RandomCacheConfig : tables->Cache.SelectionCacheConfig;
        const auto record = table->Get(random ? 0 : 1);
        // Without the record the entries stay empty, and the popup is still opened.
        if (!record.IsErr() && record.Value) {
            const auto& pool = record.Value->pools;
            const auto rates = Widgets::UIOperations::GetListRandomRates(pool);
            // Rates are matched to the pool by index. A selectable cache has no chances to show,
            // as the player picks, so its entries carry -1 instead of a rate.
            for (size_t e = 0; e < pool.size(); ++e)
                entries->push_back({pool[e].data, random ? rates[e] : -1});
        }
        auto* made = platform::LayoutLoader::Instantiate(Shop::kCachePopupAddress,
                                                         PageColumn(root, i, 3, "Moment", "gallery/moment"));
        auto* popup = made->GetComponent<Shop::CachePopup>();
        Steps(1);
        (void)popup->InitializeAsync({});
        // Seven caches are owned, which is the upper end of the chooser: 4 of 7 after the pick.
        auto state = std::make_shared<Shop::CachePopup::State>(
            random ? Style::RandomCache : Style::SelectionCache,
            Resource::Cache(random ? CacheType::Random : CacheType::Selectable, 7), entries, nullptr, nullptr,
            nullptr);
        auto setup = popup->SetupAsync(state, {});
        Steps(1);
        auto shown = popup->ShowAsync({});
        Steps(30);
        // The pick needs the cells of a popup that has been shown. Only active cells are searched,
        // so entry 2 must be within the visible part of the list; if it isn't, no cell is clicked.
        if (i == 1) {
            // Entry 2 picked as a tap would, then + three times.
            for (auto* view : popup->containerCache->settings.scroller->ActiveCellViews())
                if (auto* row = dynamic_cast<Widgets::EconomyCollection*>(view))
                    for (auto* cell : row->elements)
                        if (cell && cell->state() && cell->state()->index == 2)
                            popup->containerCache->OnClickResource(2, cell->state()->resource, cell, cell);
            // The style is switched by hand after the click, and before the chooser is used, since
            // the chooser belongs to the state after a pick.
            popup->SetupUIStyle(Style::SelectedCache);
            // Three steps up bring the amount from 1 to 4.
            for (int step = 0; step < 3; ++step) popup->progressControl->OnClickIncrease();
            Steps(30);
        }
        shown.MarkObserved();
        setup.MarkObserved();
        platform::TweenManager::Main().KillAll(true);
    }
    // A static call, so the state it clears belongs to the class and not to one popup; left as it
    // is, it would carry over from these three to the next cache popup opened.
    Shop::CachePopup::ResetOpenState();
    return root;
}

}  // namespace ShopScreens

// Widths allow 540 for a column: 540 for one, 1080 for two, 1620 for three. The exception is
// gacha_result, with three columns in 1080; each is 360 wide, and the height of 720 keeps the same
// 1 to 2 shape.
std::vector<GalleryPage> ShopPages() {
    return {{"economy_info", 540, 1080, ShopScreens::BuildEconomyInfo},
            {"economy_exchange", 1080, 1080, ShopScreens::BuildEconomyExchange},
            {"watch_ads_confirm", 1080, 1080, ShopScreens::BuildWatchAdsConfirm},
            {"equipment_rate", 1080, 1080, ShopScreens::BuildEquipmentRate},
            {"gacha_result", 1080, 720, ShopScreens::BuildGachaResult},
            {"storage", 1620, 1080, ShopScreens::BuildStorage},
            {"cache_popup", 1620, 1080, ShopScreens::BuildCachePopup},
            {"chapter_pack", 540, 1080, ShopScreens::BuildChapterPack}};
}

// These pages all go through ShopMoment and so start the gallery's meta game, which the builders
// listed above don't.
std::vector<GalleryPage> ShopViewPages() {
    return {{"shop_view", 1080, 1080, ShopScreens::BuildShopView},
            {"shop_top_up", 540, 1080, ShopScreens::BuildShopTopUp},
            {"shop_pack_tab", 1080, 1080, ShopScreens::BuildShopPackTab},
            {"shop_equipment_tab", 1080, 1080, ShopScreens::BuildShopEquipmentTab},
            {"daily_equipment", 540, 1080, ShopScreens::BuildDailyEquipment},
            {"rate_up", 1080, 1080, ShopScreens::BuildRateUp}};
}

}  // namespace Game::App::Gallery
