/*
 * Runs the purchase of an energy pack and builds the states that the recharge popup shows. A tap
 * enters at OnClickBuyResource and reaches ExchangeAsync, which checks the stock and then takes
 * the advert path or the price path; both lead to ReceiveEnergyAsync, which counts the purchase,
 * adds the energy and refreshes the screen. Packs keeps the day's count, and GetPackState derives
 * stock, price and goods state from it anew at each call. A purchase therefore reaches the popup
 * only through a newly built state.
 */
#include "meta_ui/shop/energy/energy_recharge_operations.h"

#include <set>
#include <string>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/energy_refill_config.h"
#include "config/types/meta_resource_kinds.h"
#include "meta/adverts/ads_service.h"
#include "meta/economy/inventories_api.h"
#include "meta/energy/energy_packs.h"
#include "meta/rewards/resource_operations.h"
#include "navigation/popup/base_popup.h"
#include "platform/console.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::MetaUI::Shop {
namespace {

using Inventories = RetentionLayer::Economy::Inventories::API;
using Packs = RetentionLayer::Stamina::API;
using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Quendar::Core::Result;
using RetentionLayer::StaminaType;

void EnergyToast(const std::string& message) {
    ToastNotification::Show(IToastNotification::State(message, 0.5f, ToastStyle::Box));
}

// The refusal of a purchase: the player was told already.
Result<> Refused() {
    return Result<>::Err("");
}

// The static is built at the first call, so it depends on no initialization order between source
// files. Holding a pointer lets ResetForTesting drop the service and the next AdsService call make
// a new one.
std::shared_ptr<Ads::Service>& AdsServiceSlot() {
    static std::shared_ptr<Ads::Service> service;
    return service;
}
std::unique_ptr<BuyEnergyService>& BuySlot() {
    static std::unique_ptr<BuyEnergyService> service;
    return service;
}
std::set<int32_t>& WarnedPackIds() {
    static std::set<int32_t> ids;
    return ids;
}

}  // namespace

// ---- BuyEnergyService ----

const std::vector<Goods<Resource>>& BuyEnergyService::goods() const {
    return _goods;
}

Ads::Service& BuyEnergyService::AdsService() {
    auto& service = AdsServiceSlot();
    if (!service) service = Ads::Service::Create(kAdsDescriptionKey);
    return *service;
}

platform::Task<Result<>> BuyEnergyService::ExchangeAsync(int32_t index, platform::CancellationToken token) {
    // The stock is read again here instead of being taken from the tapped element, so a tap on an
    // outdated display is still held to the current count.
    const auto pack = EnergyRechargeOperations::GetPackState(index);
    if (pack.remainingPackage < 1) {
        EnergyToast("Out of stock");
        co_return Refused();
    }
    if (pack.energyGood.cost.type == ResourceType::Ads) {
        // The callback can run after this coroutine has ended, so it holds index and token by
        // value, and ReceiveEnergyAsync is static and needs no service object.
        AdsService().Show([index, token] {
            platform::StartLoggingFailures([index, token] { return ReceiveEnergyAsync(index, token); });
        });
        co_return Refused();
    }
    // The price belongs to the state read before the purchase is counted: with the prices 50 and
    // 80, the first purchase takes 50 and only the next one sees 80.
    if (!TrySpendResource(pack.energyGood.GetFinalCost())) co_return Refused();
    co_await ReceiveEnergyAsync(index, token);
    co_return Result<>::Ok();
}

bool BuyEnergyService::TrySpendResource(const Resource& resource) {
    // Only the Free resource skips the wallet. A price of 0 in another resource still goes through
    // CanAfford and Spend.
    if (resource == Resource::Free) return true;
    if (!Inventories::CanAfford(resource)) {
        EnergyToast("Can't afford");
        return false;
    }
    Inventories::Spend(resource);
    return true;
}

platform::Task<> BuyEnergyService::ReceiveEnergyAsync(int32_t packIndex, platform::CancellationToken token) {
    if (!Packs::CanBuyPack(packIndex)) co_return;
    // The count and the energy must both be in place before the tasks below start, because the
    // refreshed popup state is built from them.
    Packs::BuyPack(packIndex);
    const auto pack = EnergyRechargeOperations::GetPackState(packIndex);
    Inventories::AddResource(pack.energyGood.item);
    std::vector<platform::Task<>> started;
    started.push_back(MainMenu::Get().SetupHeaderAsync(token));
    started.push_back(EnergyRechargeOperations::RefreshEnergyRechargePopup(token));
    started.push_back(Operations::ShowMergedRewardsAsync({pack.energyGood.item}, nullptr, token));
    co_await platform::WhenAll(std::move(started));
}

#ifndef CLAWRUN_RELEASE
void BuyEnergyService::ResetForTesting() {
    AdsServiceSlot().reset();
}
#endif

// ---- EnergyRechargeOperations ----

Shop::BuyEnergyService& EnergyRechargeOperations::BuyEnergyService() {
    auto& service = BuySlot();
    if (!service) service = std::make_unique<Shop::BuyEnergyService>();
    return *service;
}

void EnergyRechargeOperations::ShowEnergyRechargePopup() {
    platform::StartLoggingFailures([] {
        std::shared_ptr<GameSystem::IPopupState> state = GetEnergyRechargePopupState();
        return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::EnergyRecharge, std::move(state), {});
    });
}

platform::Task<> EnergyRechargeOperations::RefreshEnergyRechargePopup(platform::CancellationToken token) {
    std::shared_ptr<GameSystem::IPopupView> view =
        co_await Popups::Get().GetPopupAsync(GameSystem::PopupIndex::EnergyRecharge, token);
    // The cast gives null both for no view and for a view of another type. The pointer is
    // borrowed, and the local view keeps the popup alive while the refresh is awaited.
    auto* popup = dynamic_cast<EnergyRechargePopup*>(view.get());
    if (!popup) co_return;
    // Built after the await above, so it carries the count and energy of this moment and not those
    // from before the wait.
    std::shared_ptr<Navigation::Popup::IPopupState> state = GetEnergyRechargePopupState();
    co_await popup->RefreshAsync(std::move(state), token);
}

std::shared_ptr<EnergyRechargePopup::State> EnergyRechargeOperations::GetEnergyRechargePopupState() {
    auto state = std::make_shared<EnergyRechargePopup::State>();
    // The same key, stamina with id 0, is the one the popup subscribes to, so the first amount and
    // the later changes speak of the same energy.
    state->energyResource =
        Resource::Stamina(StaminaType::Energy, Inventories::GetResource(ResourceType::Stamina, Id(0)));
    state->energyPackAds = GetPackState(kAdsPackId);
    state->energyPackCurrency = GetPackState(kCurrencyPackId);
    state->energyPackFree = GetPackState(kFreePackId);
    return state;
}

EnergyPackElement::State EnergyRechargeOperations::GetPackState(int32_t id) {
    EnergyPackElement::State state;
    state.packIndex = id;
    state.onClickBuy = &EnergyRechargeOperations::OnClickBuyResource;
    const auto table = Config::Loader::EnergyRefillConfig();
    // A missing table and a missing row both leave this null and end in the sold-out state.
    const Config::EnergyRefillRecord* record = table ? table->Records().Find(id) : nullptr;
    if (!record) {
        // insert reports true only when the id is new to the set, so repeated refreshes of the
        // popup do not repeat the warning.
        if (WarnedPackIds().insert(id).second)
            platform::Console::Warning("Energy pack " + std::to_string(id) + " has no row in " +
                                       std::string(Config::Path::ENERGY_REFILL) + "; it shows sold out");
        // remainingPackage keeps its default of 0, and that makes ExchangeAsync refuse the pack
        // before its Free cost could count.
        state.energyGood = Goods<Resource>(Resource::Stamina(StaminaType::Energy, 0), 0, Resource::Free,
                                           GoodsState::OutOfStock, 0);
        return state;
    }
    // The number of purchases made is also the index of the next price. With the prices 50 and 80,
    // n = 0 costs 50, n = 1 costs 80 and n = 2 lies past the list and costs 0; a negative n costs
    // 0 as well.
    const int32_t n = Packs::GetUsedPackAmount(id);
    Resource cost(record->cost.type, record->cost.id,
                  n >= 0 && static_cast<size_t>(n) < record->costAmounts.size() ? record->costAmounts[n] : 0);
    // Goods state and remaining count come from the same n and so agree: with a maxStack of 4,
    // three used leave 1 and CanBuy, four used leave 0 and OutOfStock.
    const GoodsState goodsState = n < record->maxStack ? GoodsState::CanBuy : GoodsState::OutOfStock;
    state.remainingPackage = record->maxStack - n;
    state.energyGood = Goods<Resource>(Resource::Stamina(StaminaType::Energy, record->energyAmount),
                                       record->maxStack, std::move(cost), goodsState, 0);
    return state;
}

void EnergyRechargeOperations::OnClickBuyResource(int32_t packIndex) {
    platform::StartLoggingFailures([packIndex]() -> platform::Task<> {
        // The index is a parameter and not a capture, because a coroutine copies its parameters
        // into its frame while captures stay in the lambda object, which may be gone when the
        // coroutine resumes.
        return [](int32_t index) -> platform::Task<> {
            (void)co_await BuyEnergyService().ExchangeAsync(index, {});
        }(packIndex);
    });
}

#ifndef CLAWRUN_RELEASE
void EnergyRechargeOperations::ResetForTesting() {
    // The purchase counts are held by Packs and are not cleared here.
    BuySlot().reset();
    WarnedPackIds().clear();
    Shop::BuyEnergyService::ResetForTesting();
}
#endif

}  // namespace Game::MetaUI::Shop
