/*
 * Builds the chest tab's model for a visit: chest controllers, the limited chest's rate-up list
 * and the daily diamond offers. The model's constructor reads the current rotation and the chest
 * ids, and a failed read is logged and leaves a null pointer that later code has to test. When the
 * rotation ends, its event handler starts a detached reload of the rate-up service and swaps in a
 * new limited controller. Daily offers are drawn when their service is constructed, and a purchase
 * changes the wallet and the offer before it waits for any screen. Redraws go through
 * EquipmentChestOperations, which finds the shop view.
 */
#include "meta_ui/shop/model/equipment_chest_model.h"

#include <exception>
#include <functional>
#include <set>
#include <typeinfo>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_config.h"
#include "meta/economy/inventories_api.h"
#include "meta/gacha/equipment_chest.h"
#include "meta/gacha/rotating_chest_systems.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/model/equipment_chest_operations.h"
#include "platform/console.h"
#include "platform/random/random_stream.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "run/random_state.h"

namespace Game::MetaUI::Shop {
namespace {

using Wallet = RetentionLayer::Economy::Inventories::API;
using Rotating = RetentionLayer::RotatingChestSystems::API;
using Standard = RetentionLayer::StandardChestSystems::API;
using ChestType = Config::ChestType;
using RetentionLayer::EquipmentType;

// The service kept alive while its reload runs.
platform::Task<> ReloadHolding(std::shared_ptr<EquipmentRateUpService> service, int32_t id, bool isOpen) {
    // The reload runs on a token of its own, so no caller can cancel it halfway.
    platform::CancellationToken none;
    co_await service->ReloadRateUpListAsync(id, isOpen, none);
}

// One controller per chest; a chest whose id cannot be read is logged and left out.
std::shared_ptr<EquipmentChestGachaController> StandardController(ChestType type) {
    try {
        // The id lookup may throw, and the catch turns that into a null controller, so a bad chest
        // does not stop the model's constructor from building the others.
        return std::make_shared<EquipmentChestGachaController>(type,
                                                               Standard::GetEquipmentChestConfigId(type));
    } catch (const std::exception&) {
        platform::Console::Exception(std::current_exception());
        return nullptr;
    }
}

}  // namespace

// ---- rate-up ----

EquipmentRateUpService::EquipmentRateUpService(int32_t equipmentChestConfigId, bool isOpenLimitedChest) {
    Store(equipmentChestConfigId, isOpenLimitedChest);
}

void EquipmentRateUpService::Store(int32_t equipmentChestConfigId, bool isOpenLimitedChest) {
    _isOpenLimitedChest = isOpenLimitedChest;
    // Cleared before the lookup, so that a throwing Record leaves an empty list and not the
    // previous rotation's rewards beside the new open flag.
    _resourcesRateUp.clear();
    try {
        _resourcesRateUp =
            RetentionLayer::GachaSystems::EquipmentChestBanners::Record(equipmentChestConfigId).rateUps;
    } catch (const std::exception&) {
        platform::Console::Exception(std::current_exception());
    }
}

platform::Task<> EquipmentRateUpService::ReloadRateUpListAsync(int32_t equipmentChestConfigId,
                                                               bool isOpenLimitedChest,
                                                               platform::CancellationToken token) {
    // The data has to be stored before the redraw is requested, since the panel would otherwise be
    // drawn from the old list.
    Store(equipmentChestConfigId, isOpenLimitedChest);
    co_await platform::NextFrame(token);
    co_await EquipmentChestOperations::UpdateRateUp(token);
}

// ---- daily offers ----

EquipmentChestDailyService::EquipmentChestDailyService() {
    const auto table = Config::Loader::Equipments::EquipmentConfig();
    if (!table) {
        platform::Console::Error("The equipment table is not loaded: no daily equipment offers");
        return;
    }
    // The same seed over the same table gives the same offers, which is what a set seedSource
    // relies on.
    const uint32_t seed =
        seedSource ? seedSource() : static_cast<uint32_t>(RandomState::MillisecondsSinceStart());
    // A zero state would stay zero.
    platform::RandomStream random(platform::RandomStream::Step(seed ? seed : 1u));
    // Shared by all types: an id already taken by an earlier type also counts as a repeat.
    std::set<int32_t> used;
    // The loop walks the enum's numeric values, so a type is offered when its value lies between
    // Weapon and Amulet.
    for (int type = static_cast<int>(EquipmentType::Weapon); type <= static_cast<int>(EquipmentType::Amulet);
         ++type) {
        std::vector<const Config::EquipmentRecord*> records;
        for (const auto& record : table->Records().Values())
            if (record.type == static_cast<EquipmentType>(type)) records.push_back(&record);
        if (records.empty()) continue;
        for (int32_t draw = 0; draw < kMaxDrawsPerType; ++draw) {
            const auto* record =
                records[static_cast<size_t>(random.NextInt(0, static_cast<int32_t>(records.size())))];
            // A repeat ends the type's draws and is not skipped. With records A, B and C, the
            // draws B, A, B give two offers; a type with a single record gives one.
            if (!used.insert(record->id).second) break;
            // The upper bound is exclusive, hence the + 1 to reach 99. The price is drawn after
            // the repeat test, so moving it would shift the random sequence and change the offers
            // of a given seed.
            const int32_t price = random.NextInt(kMinPrice, kMaxPrice + 1);
            _goods.emplace_back(Resource::Equipment(record->id, record->rarity, 1), -1,
                                Resource::Currency(RetentionLayer::CurrencyType::Diamond, price),
                                GoodsState::CanBuy, 0.0f);
        }
    }
}

platform::Task<Quendar::Core::Result<>> EquipmentChestDailyService::ExchangeAsync(
    int32_t index, platform::CancellationToken token) {
    using Quendar::Core::Result;
    // The negative test comes first, because the cast would turn a negative index into a huge one.
    if (index < 0 || static_cast<size_t>(index) >= _goods.size())
        co_return Result<>::Err(std::string(kIndexOutOfRange));
    auto& offer = _goods[static_cast<size_t>(index)];
    if (offer.goodsState == GoodsState::OutOfStock) co_return Result<>::Ok();
    // A copy, taken while the offer is still on sale; the offer itself is overwritten below.
    const Resource price = offer.GetFinalCost();
    if (!Wallet::CanAfford(price)) co_return Result<>::Err(std::string(kNotEnoughCurrency));
    Wallet::Spend(price);
    Wallet::AddResource(offer.item);
    // Marked before the first wait, so a second call made while the popup is up finds the offer
    // sold out and pays nothing.
    offer = offer.WithState(GoodsState::OutOfStock);
    std::vector<Resource> shown{offer.item};
    // Needs the service to be owned by a shared_ptr, as the model's make_shared provides;
    // otherwise shared_from_this throws.
    std::shared_ptr<IExchanger<Resource>> self = shared_from_this();
    std::vector<platform::Task<>> shows;
    shows.push_back(RetentionLayer::Economy::GResources::Operations::ResourceOperations::ShowRewardsAsync(
        std::move(shown), nullptr, token));
    shows.push_back(EquipmentChestOperations::UpdateDaily(std::move(self), token));
    co_await platform::WhenAll(std::move(shows));
    co_return Result<>::Ok();
}

// ---- the model ----

ShopViewOperation::EquipmentChest::EquipmentChest() {
    // The handler holds the raw this pointer, so it must not run once the model is gone; Dispose
    // ends the subscription.
    _rotationFinished = Rotating::OnFinishRotatingChest().Subscribe([this] { APIOnOnFinishRotatingChest(); });
    // Without a readable rotation the limited chest is left out (logged); the rest still opens.
    try {
        // If this throws, both the rate-up service and the limited controller stay null.
        const auto rotation = Rotating::GetCurrentRotation();
        _rateUpService = std::make_shared<EquipmentRateUpService>(rotation.equipmentChestConfigId,
                                                                  Rotating::IsOpenRotatingChest());
        _limited = std::make_shared<Controller>(ChestType::Limited, rotation.equipmentChestConfigId);
    } catch (const std::exception&) {
        platform::Console::Exception(std::current_exception());
    }
    _legendary = StandardController(ChestType::Legendary);
    _gold = StandardController(ChestType::Gold);
    _silver = StandardController(ChestType::Silver);
    _dailyService = std::make_shared<EquipmentChestDailyService>();
}

void ShopViewOperation::EquipmentChest::Dispose() {
    _rotationFinished.Dispose();
    // Either controller is null when its id could not be read.
    if (_gold) _gold->Dispose();
    if (_silver) _silver->Dispose();
}

void ShopViewOperation::EquipmentChest::APIOnOnFinishRotatingChest() {
    const auto rotation = Rotating::GetCurrentRotation();
    if (_rateUpService)
        platform::LogFailures(
            ReloadHolding(_rateUpService, rotation.equipmentChestConfigId, Rotating::IsOpenRotatingChest()))
            .Forget();
    // A new object, not an update: whoever kept the old shared_ptr still has the previous
    // rotation's controller and must fetch it again.
    _limited = std::make_shared<Controller>(ChestType::Limited, rotation.equipmentChestConfigId);
}

size_t ShopViewOperation::EquipmentChest::Hash() const noexcept {
    size_t hash = typeid(*this).hash_code();
    // The same six pointers that operator== compares, so equal models hash alike; a member added
    // to one must be added to the other. Replacing the limited controller changes the hash, so a
    // model must not serve as a hash key across a rotation.
    const void* parts[] = {_rateUpService.get(), _limited.get(), _legendary.get(),
                           _gold.get(),          _silver.get(),  _dailyService.get()};
    for (const void* part : parts) hash = hash * 31 + std::hash<const void*>()(part);
    return hash;
}

}  // namespace Game::MetaUI::Shop
