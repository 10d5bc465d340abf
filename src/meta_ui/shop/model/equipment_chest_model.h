#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/values/resource.h"
#include "core/result.h"
#include "meta_ui/shop/model/equipment_chest_gacha_controller.h"
#include "meta_ui/shop/model/shop_view_operation.h"
#include "platform/event.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/mode/ports/exchanger.h"

namespace Game::MetaUI::Shop {

// The limited chest of the current rotation: whether it is open and the rewards it raises.
class EquipmentRateUpService {
public:
    // A missing record is logged and raises nothing.
    EquipmentRateUpService(int32_t equipmentChestConfigId, bool isOpenLimitedChest);
    // A given list (the screen previews and their tests).
    EquipmentRateUpService(std::vector<Resource> resourcesRateUp, bool isOpenLimitedChest)
        : _isOpenLimitedChest(isOpenLimitedChest), _resourcesRateUp(std::move(resourcesRateUp)) {}

    // Stores the new rotation's list, waits a frame, then has the shop redraw its rate-up panel.
    platform::Task<> ReloadRateUpListAsync(int32_t equipmentChestConfigId, bool isOpenLimitedChest,
                                           platform::CancellationToken token);

    bool IsOpenLimitedChest() const noexcept { return _isOpenLimitedChest; }
    const std::vector<Resource>& ResourcesRateUp() const noexcept { return _resourcesRateUp; }

private:
    void Store(int32_t equipmentChestConfigId, bool isOpenLimitedChest);

    bool _isOpenLimitedChest = false;
    std::vector<Resource> _resourcesRateUp;
};

// The day's equipment offers for diamonds, drawn anew on every visit and never stored.
class EquipmentChestDailyService final : public IExchanger<Resource>,
                                         public std::enable_shared_from_this<EquipmentChestDailyService> {
public:
    static constexpr const char* kIndexOutOfRange = "Index out of range!";
    static constexpr const char* kNotEnoughCurrency = "Not enough currency";
    static constexpr int32_t kMaxDrawsPerType = 100;
    static constexpr int32_t kMinPrice = 50;
    static constexpr int32_t kMaxPrice = 99;

    // The draws' seed: the millisecond tick count unless set (tests).
    inline static std::function<uint32_t()> seedSource;

    // Per equipment type: uniform draws of its records until the first repeated one (at most
    // 100); a type without records has no offer.
    EquipmentChestDailyService();

    const std::vector<Goods<Resource>>& goods() const override { return _goods; }
    // A sold-out offer answers success and changes nothing; an offer the wallet cannot pay for
    // answers "Not enough currency". Otherwise the price is paid, the equipment granted, the offer
    // sold out, then the reward popup and the shop's daily panel together.
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken token) override;

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        seedSource = nullptr;
    }
#endif

private:
    std::vector<Goods<Resource>> _goods;
};

// The chest tab's model of one visit: the four chest controllers, the rate-up service and the
// daily offers. Two models are equal when they hold the same six objects.
class ShopViewOperation::EquipmentChest {
public:
    using Controller = EquipmentChestGachaController;

    EquipmentChest();
    EquipmentChest(const EquipmentChest&) = delete;
    EquipmentChest& operator=(const EquipmentChest&) = delete;

    // Stops following the rotation and drops the gold and silver chests' advert listener.
    void Dispose();
    // The rotation ended: reload the rate-up list and replace the limited chest's controller.
    void APIOnOnFinishRotatingChest();

    const std::shared_ptr<EquipmentRateUpService>& RateUpService() const noexcept { return _rateUpService; }
    const std::shared_ptr<Controller>& LimitedChestGachaController() const noexcept { return _limited; }
    void SetLimitedChestGachaController(std::shared_ptr<Controller> controller) {
        _limited = std::move(controller);
    }
    const std::shared_ptr<Controller>& LegendaryChestGachaController() const noexcept { return _legendary; }
    const std::shared_ptr<Controller>& GoldChestGachaController() const noexcept { return _gold; }
    const std::shared_ptr<Controller>& SilverChestGachaController() const noexcept { return _silver; }
    const std::shared_ptr<EquipmentChestDailyService>& DailyService() const noexcept { return _dailyService; }

    friend bool operator==(const EquipmentChest& a, const EquipmentChest& b) noexcept {
        return a._rateUpService == b._rateUpService && a._limited == b._limited &&
               a._legendary == b._legendary && a._gold == b._gold && a._silver == b._silver &&
               a._dailyService == b._dailyService;
    }
    size_t Hash() const noexcept;

private:
    std::shared_ptr<EquipmentRateUpService> _rateUpService;
    std::shared_ptr<Controller> _limited;
    std::shared_ptr<Controller> _legendary;
    std::shared_ptr<Controller> _gold;
    std::shared_ptr<Controller> _silver;
    std::shared_ptr<EquipmentChestDailyService> _dailyService;
    platform::Subscription _rotationFinished;
};

}  // namespace Game::MetaUI::Shop
