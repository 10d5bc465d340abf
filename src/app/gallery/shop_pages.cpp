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
#include "meta_ui/shop/model/chapter_pack_operations.h"
#include "meta_ui/shop/model/pack_model.h"
#include "meta_ui/shop/model/shop_view_operation.h"
#include "meta_ui/shop/popups/chapter_pack_popup.h"
#include "meta_ui/shop/popups/economy_exchange_popup.h"
#include "meta_ui/shop/popups/economy_info_popup.h"
#include "meta_ui/shop/popups/equipment_rate_popup.h"
#include "meta_ui/shop/popups/watch_ads_confirmation_popup.h"
#include "meta_ui/shop/tabs/container_pack.h"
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
#include "widgets/control_layout_readers.h"
#include "widgets/economy_layout_readers.h"

namespace Game::App::Gallery {
// Named, not anonymous: the gallery's pages share one unity build.
namespace ShopScreens {

namespace Shop = MetaUI::Shop;
using RetentionLayer::CurrencyType;

void Prepare() {
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    Widgets::RegisterEconomyLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Shop::RegisterShopLayoutReaders();
    if (!Config::Loader::Current())
        Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore::Main()));
}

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
    auto* popup = made->GetComponent<P>();
    Steps(1);
    (void)popup->InitializeAsync({});
    auto setup = popup->SetupAsync(state, {});
    Steps(1);
    platform::CancellationTokenSource show;
    auto shown = popup->ShowAsync(show.Token());
    Steps(frames);
    show.Cancel();
    Steps(1);
    shown.MarkObserved();
    setup.MarkObserved();
    platform::TweenManager::Main().KillAll(true);
}

class FixedExchanger final : public IExchanger<Resource> {
public:
    explicit FixedExchanger(bool canExchange) : canExchange_(canExchange) {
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
    std::vector<Shop::ChapterPackElementState> cards;
    if (const auto table = Config::Loader::ChapterPackConfig())
        for (const auto& record : table->Records().Values()) {
            auto card = Shop::ChapterPackOperations::CardOf(record, duration);
            if (firstSoldOut && cards.empty()) {
                card.remainingPack = 0;
                card.goods.goodsState = GoodsState::OutOfStock;
            }
            cards.push_back(std::move(card));
        }
    return cards;
}

// The view set up as on a visit, then its tab chosen as a tap would. `packs`: the pack model's
// cards put in before the tab is chosen.
void ShopMoment(platform::GameObject* root, int i, int count, Shop::ShopToggleType tab,
                const std::vector<Shop::ChapterPackElementState>* packs = nullptr) {
    auto* made = platform::LayoutLoader::Instantiate(Shop::kShopViewAddress,
                                                     PageColumn(root, i, count, "Moment", "gallery/moment"));
    auto* view = made->GetComponent<Shop::ShopView>();
    Steps(1);
    (void)view->InitializeAsync({});
    Steps(1);
    (void)view->SetupAsync(nullptr, {});
    Steps(3);
    if (packs && view->PackTabContainer()) {
        Shop::ShopViewOperation::m_Pack()->States = *packs;
        (void)view->PackTabContainer()->SetupAsync(
            Shop::ContainerPack::State(Shop::ShopViewOperation::m_Pack()), view->scrollRect, {});
        Steps(3);
    }
    view->ShopTypeChanged(tab, true);
    Steps(60);
    platform::TweenManager::Main().KillAll(true);
    // The advert card's countdown runs to midnight of the real clock: a fixed value instead.
    if (auto* topUp = view->TopUpTabContainer();
        topUp && topUp->goldPacks && !topUp->goldPacks->packs.empty())
        if (auto* ads = dynamic_cast<Shop::TopUpPackElement*>(topUp->goldPacks->packs[0]);
            ads && ads->timerDaily) {
            ads->timerDaily->StopTime();
            ads->timerDaily->UpdateTime(std::chrono::hours(9) + std::chrono::minutes(30));
        }
}

platform::GameObject* BuildShopView() {
    Prepare();
    StartGalleryMetaGame();
    platform::GameObject* root = PageCanvas("ShopViewPage", "#3A4A5CFF", 2 * 1080);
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
    ShopMoment(root, 0, 2, Shop::ShopToggleType::Pack, &cards);
    const std::vector<Shop::ChapterPackElementState> none;
    ShopMoment(root, 1, 2, Shop::ShopToggleType::Pack, &none);
    return root;
}

// The popup with the shipped packs as running offers, the first one (the top card) sold out.
platform::GameObject* BuildChapterPack() {
    Prepare();
    platform::GameObject* root = PageCanvas("ChapterPackPage");
    auto cards = ShippedPackCards(true, std::chrono::hours(71) + std::chrono::minutes(5));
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
    const auto shipped = Config::Loader::Current();
    auto set = std::make_shared<Config::TableSet>(*shipped);
    auto pool = std::make_shared<Config::EquipmentChestGachaConfig>();
    pool->serializerType = decltype(pool->serializerType)::Csv;
    (void)pool->Import(
        "id,pools,pities,mainCost,subCost,resourceErrorRange,rateUps\n"
        "90,100~101~0~1~1;100~202~1~1~1;100~303~2~1~2,,4~0~1~0~1,0~1~300,0,\n");
    set->Gachas.EquipmentChestGachaConfig = pool;
    Config::Loader::Install(set);
    Moment<Shop::EquipmentRatePopup>(
        root, 1, 2, Shop::kEquipmentRatePopupAddress,
        std::make_shared<Shop::EquipmentRatePopupState>(Config::ChestType::Limited, 90), 30);
    Config::Loader::Install(shipped);
    return root;
}

}  // namespace ShopScreens

std::vector<GalleryPage> ShopPages() {
    return {{"economy_info", 540, 1080, ShopScreens::BuildEconomyInfo},
            {"economy_exchange", 1080, 1080, ShopScreens::BuildEconomyExchange},
            {"watch_ads_confirm", 1080, 1080, ShopScreens::BuildWatchAdsConfirm},
            {"equipment_rate", 1080, 1080, ShopScreens::BuildEquipmentRate},
            {"chapter_pack", 540, 1080, ShopScreens::BuildChapterPack}};
}

std::vector<GalleryPage> ShopViewPages() {
    return {{"shop_view", 1080, 1080, ShopScreens::BuildShopView},
            {"shop_top_up", 540, 1080, ShopScreens::BuildShopTopUp},
            {"shop_pack_tab", 1080, 1080, ShopScreens::BuildShopPackTab}};
}

}  // namespace Game::App::Gallery
