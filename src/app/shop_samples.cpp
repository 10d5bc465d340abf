// What `clawrun --view Shop` and `--popup EconomyInfo | EconomyExchange | WatchAdsConfirm |
// EquipmentRate | GachaResult | EnergyRecharge | Storage | Cache | ChapterPack` open.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/tables/meta/chapter_pack_config.h"

#include "app/main_menu_start.h"
#include "app/preview_samples.h"
#include "boot/persistent_root.h"
#include "meta/adverts/ads_service.h"
#include "meta_ui/home/main_menu/main_menu.h"
#include "meta_ui/shop/caches/cache_operations.h"
#include "meta_ui/shop/caches/storage_operations.h"
#include "meta_ui/shop/energy/energy_recharge_operations.h"
#include "meta_ui/shop/model/chapter_pack_operations.h"
#include "meta_ui/shop/states/economy_popup_states.h"
#include "meta_ui/shop/states/equipment_chest_popup_states.h"
#include "platform/console.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::App {
namespace {

using RetentionLayer::CurrencyType;

// Gold for diamonds: a fixed offer that logs its exchange and then hides the popup, as the chest
// tab's key exchange does.
class SampleExchanger final : public IExchanger<Resource> {
public:
    explicit SampleExchanger(bool canExchange) : canExchange_(canExchange) {
        goods_.emplace_back(Resource::Currency(CurrencyType::Diamond, 300), 1, Resource::Free,
                            GoodsState::CanBuy, 0);
        goods_.emplace_back(Resource::Currency(CurrencyType::Gold, 5000), 1, Resource::Free,
                            GoodsState::CanBuy, 0);
    }
    bool CanExchange() const override { return canExchange_; }
    const std::vector<Goods<Resource>>& goods() const override { return goods_; }
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken) override {
        platform::Console::Log("Exchange " + std::to_string(index));
        co_await GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(
            GameSystem::PopupIndex::EconomyExchange, {});
        co_return Quendar::Core::Result<>::Ok();
    }

private:
    bool canExchange_;
    std::vector<Goods<Resource>> goods_;
};

// The chrome on the persistent root, shown whole on the campaign tab, then the footer's Shop tab.
platform::Task<> OpenShopAsync() {
    MetaUI::Home::MainMenu* menu = BuildMainMenu(Boot::CurrentPersistentRoot());
    (void)co_await menu->InitializeAsync(false, {});
    co_await menu->RefreshAsync({});
    co_await menu->ShowAsync(MainMenuFlags::All, {});
    co_await menu->SwitchViewAsync(MainMenuFooterType::Shop, {});
}

// The header's energy tap: the player's own energy and today's packs; done once it is on top.
platform::Task<> OpenEnergyRechargeAsync() {
    MetaUI::Shop::EnergyRechargeOperations::ShowEnergyRechargePopup();
    auto& popups = GameSystem::Port<GameSystem::IPopupController>::Get();
    for (int frame = 0; frame < 600 && popups.GetTopPopup() != GameSystem::PopupIndex::EnergyRecharge;
         ++frame)
        co_await platform::NextFrame();
}

}  // namespace

void RegisterShopSamples() {
    RegisterViewSample(Navigation::View::ViewIndex::Shop, OpenShopAsync);
    // Gold as the stock line explains it.
    RegisterPopupSample(GameSystem::PopupIndex::EconomyInfo, [] {
        return OpenSamplePopup(GameSystem::PopupIndex::EconomyInfo,
                               std::make_shared<MetaUI::Shop::EconomyInfoPopupState>(
                                   Resource::Currency(CurrencyType::Gold, 1250)));
    });
    // 300 diamonds for 5000 gold; confirm logs "Exchange 0" and hides it.
    RegisterPopupSample(GameSystem::PopupIndex::EconomyExchange, [] {
        return OpenSamplePopup(GameSystem::PopupIndex::EconomyExchange,
                               std::make_shared<MetaUI::Shop::EconomyExchangePopupState>(
                                   "Not enough keys.\nExchange <#F2C14E>300 diamonds</color> for the gold?",
                                   std::make_shared<SampleExchanger>(true)));
    });
    // The shipped gold chest's drop rates.
    RegisterPopupSample(GameSystem::PopupIndex::EquipmentRate, [] {
        return OpenSamplePopup(
            GameSystem::PopupIndex::EquipmentRate,
            std::make_shared<MetaUI::Shop::EquipmentRatePopupState>(Config::ChestType::Gold, 12));
    });
    // Ten legendary results, an Epic piece among them: the chest, tap by tap, then the grid.
    RegisterPopupSample(GameSystem::PopupIndex::GachaResult, [] {
        std::vector<Resource> results;
        for (int k = 0; k < 10; ++k)
            results.push_back(k == 3 ? Resource::Equipment(404, RetentionLayer::EquipmentRarity::Epic, 1)
                                     : Resource::Currency(CurrencyType::Gold, 100 * (k + 1)));
        return OpenSamplePopup(GameSystem::PopupIndex::GachaResult,
                               std::make_shared<MetaUI::Shop::GachaResultPopupState>(
                                   Config::ChestType::Legendary, std::move(results)));
    });
    // The shipped chapter packs as running offers, the first one sold out; buy logs its taps.
    RegisterPopupSample(GameSystem::PopupIndex::ChapterPack, [] {
        std::vector<MetaUI::Shop::ChapterPackElementState> cards;
        if (const auto table = Config::Loader::ChapterPackConfig())
            for (const auto& record : table->Records().Values()) {
                auto card = MetaUI::Shop::ChapterPackOperations::CardOf(record, std::chrono::hours(71));
                card.onBuyPack = [](const std::string& key) { platform::Console::Log("Buy " + key); };
                if (cards.empty()) {
                    card.remainingPack = 0;
                    card.goods.goodsState = GoodsState::OutOfStock;
                }
                cards.push_back(std::move(card));
            }
        std::reverse(cards.begin(), cards.end());
        return OpenSamplePopup(
            GameSystem::PopupIndex::ChapterPack,
            std::make_shared<MetaUI::Shop::ChapterPackPopupState>(MetaUI::Shop::ChapterPackCollectionState{
                std::move(cards), MetaUI::Shop::ChapterPackOperations::kMinContentSize}));
    });
    // The gold pack's advert with the ad-free card for sale; watch and buy log their taps.
    RegisterPopupSample(GameSystem::PopupIndex::WatchAdsConfirm, [] {
        auto state = std::make_shared<WatchAdsConfirmationPopup::State>();
        state->keyDescription = "watch_ads_to_gain_gold_pack";
        state->isProductAvailable = true;
        state->productPrice = "$4.99";
        state->onClickWatchAds = [] { platform::Console::Log("Watch advert tapped"); };
        state->onClickBuyCard = [] { platform::Console::Log("Buy card tapped"); };
        return OpenSamplePopup(GameSystem::PopupIndex::WatchAdsConfirm, state);
    });
    RegisterPopupSample(GameSystem::PopupIndex::EnergyRecharge, OpenEnergyRechargeAsync);
    // The player's storage, as the drawer opens it.
    RegisterPopupSample(GameSystem::PopupIndex::Storage, [] {
        MetaUI::Shop::StorageOperations::ShowPopup();
        return platform::CompletedTask();
    });
    // Seven selectable caches in the shipped table's look for picking.
    RegisterPopupSample(GameSystem::PopupIndex::Cache, [] {
        MetaUI::Shop::CacheOperations::ShowSelectableCachePopup(
            Resource::Cache(RetentionLayer::CacheType::Selectable, 7));
        return platform::CompletedTask();
    });
}

}  // namespace Game::App
