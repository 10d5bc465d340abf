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
#include "meta_ui/shop/caches/cache_layout_readers.h"
#include "meta_ui/shop/caches/cache_popup.h"
#include "meta_ui/shop/caches/storage_popup.h"
#include "meta_ui/shop/popups/economy_exchange_popup.h"
#include "meta_ui/shop/popups/economy_info_popup.h"
#include "meta_ui/shop/popups/equipment_rate_popup.h"
#include "meta_ui/shop/popups/watch_ads_confirmation_popup.h"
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
#include "widgets/base/ui_operations.h"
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
    Shop::RegisterCacheLayoutReaders();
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

// The view set up as on a visit, then its tab chosen as a tap would.
void ShopMoment(platform::GameObject* root, int i, Shop::ShopToggleType tab) {
    auto* made = platform::LayoutLoader::Instantiate(Shop::kShopViewAddress,
                                                     PageColumn(root, i, 2, "Moment", "gallery/moment"));
    auto* view = made->GetComponent<Shop::ShopView>();
    Steps(1);
    (void)view->InitializeAsync({});
    Steps(1);
    (void)view->SetupAsync(nullptr, {});
    Steps(1);
    view->ShopTypeChanged(tab, true);
    Steps(30);
    platform::TweenManager::Main().KillAll(true);
}

platform::GameObject* BuildShopView() {
    Prepare();
    platform::GameObject* root = PageCanvas("ShopViewPage", "#3A4A5CFF", 2 * 1080);
    ShopMoment(root, 0, Shop::ShopToggleType::Equipment);
    ShopMoment(root, 1, Shop::ShopToggleType::TopUp);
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

// The storage with every kind and a new random cache, filtered to its caches, and empty.
platform::GameObject* BuildStorage() {
    using RetentionLayer::CacheType;
    Prepare();
    static Shop::CacheMarks marks;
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
        const bool random = i == 2;
        auto entries = std::make_shared<Shop::CacheModels>();
        const auto table = random ? tables->Cache.RandomCacheConfig : tables->Cache.SelectionCacheConfig;
        const auto record = table->Get(random ? 0 : 1);
        if (!record.IsErr() && record.Value) {
            const auto& pool = record.Value->pools;
            const auto rates = Widgets::UIOperations::GetListRandomRates(pool);
            for (size_t e = 0; e < pool.size(); ++e)
                entries->push_back({pool[e].data, random ? rates[e] : -1});
        }
        auto* made = platform::LayoutLoader::Instantiate(Shop::kCachePopupAddress,
                                                         PageColumn(root, i, 3, "Moment", "gallery/moment"));
        auto* popup = made->GetComponent<Shop::CachePopup>();
        Steps(1);
        (void)popup->InitializeAsync({});
        auto state = std::make_shared<Shop::CachePopup::State>(
            random ? Style::RandomCache : Style::SelectionCache,
            Resource::Cache(random ? CacheType::Random : CacheType::Selectable, 7), entries, nullptr, nullptr,
            nullptr);
        auto setup = popup->SetupAsync(state, {});
        Steps(1);
        auto shown = popup->ShowAsync({});
        Steps(30);
        if (i == 1) {
            // Entry 2 picked as a tap would, then + three times.
            for (auto* view : popup->containerCache->settings.scroller->ActiveCellViews())
                if (auto* row = dynamic_cast<Widgets::EconomyCollection*>(view))
                    for (auto* cell : row->elements)
                        if (cell && cell->state() && cell->state()->index == 2)
                            popup->containerCache->OnClickResource(2, cell->state()->resource, cell, cell);
            popup->SetupUIStyle(Style::SelectedCache);
            for (int step = 0; step < 3; ++step) popup->progressControl->OnClickIncrease();
            Steps(30);
        }
        shown.MarkObserved();
        setup.MarkObserved();
        platform::TweenManager::Main().KillAll(true);
    }
    Shop::CachePopup::ResetForTesting();
    return root;
}

}  // namespace ShopScreens

std::vector<GalleryPage> ShopPages() {
    return {{"shop_view", 1080, 1080, ShopScreens::BuildShopView},
            {"economy_info", 540, 1080, ShopScreens::BuildEconomyInfo},
            {"economy_exchange", 1080, 1080, ShopScreens::BuildEconomyExchange},
            {"watch_ads_confirm", 1080, 1080, ShopScreens::BuildWatchAdsConfirm},
            {"equipment_rate", 1080, 1080, ShopScreens::BuildEquipmentRate},
            {"storage", 1620, 1080, ShopScreens::BuildStorage},
            {"cache_popup", 1620, 1080, ShopScreens::BuildCachePopup}};
}

}  // namespace Game::App::Gallery
