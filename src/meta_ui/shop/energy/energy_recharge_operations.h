#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/values/resource.h"
#include "meta_ui/shop/energy/energy_pack_element.h"
#include "meta_ui/shop/energy/energy_recharge_popup.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/mode/ports/exchanger.h"

namespace Game::Ads {
class Service;
}

namespace Game::MetaUI::Shop {

// One purchase of an energy pack: the day's stock, then the advert or the price, then the count,
// the energy and its showing. The packs are not listed through the exchanger.
class BuyEnergyService final : public IExchanger<Resource> {
public:
    static constexpr const char* kAdsDescriptionKey = "watch_ads_to_gain_energy";

    const std::vector<Goods<Resource>>& goods() const override;
    // Out of stock: the toast "Out of stock" and an error. An advert pack shows the advert and
    // answers the same error at once; its energy comes with the advert's reward. Otherwise the
    // price is spent ("Can't afford" and an error when it cannot be) and the energy granted.
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken token) override;

    static Ads::Service& AdsService();
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    static bool TrySpendResource(const Resource& resource);
    // Counts and grants only while the day's limit still allows it (an advert may end after it).
    static platform::Task<> ReceiveEnergyAsync(int32_t packIndex, platform::CancellationToken token);

    std::vector<Goods<Resource>> _goods;
};

// The energy recharge popup's state from the refill table and the day's purchase counts, its
// opening and refreshing, and the packs' buy taps. Pack ids fill the slots: 1 the advert pack, 2
// the currency pack, 3 the free pack.
class EnergyRechargeOperations {
public:
    static constexpr int32_t kAdsPackId = 1;
    static constexpr int32_t kCurrencyPackId = 2;
    static constexpr int32_t kFreePackId = 3;

    EnergyRechargeOperations() = delete;

    // Opens the popup with a fresh state; not awaited.
    static void ShowEnergyRechargePopup();
    // The loaded popup gets a fresh state; none loaded: nothing.
    static platform::Task<> RefreshEnergyRechargePopup(platform::CancellationToken token);
    static std::shared_ptr<EnergyRechargePopup::State> GetEnergyRechargePopupState();
    // A pack id without a table row shows as sold out with no energy (warned once per id).
    static EnergyPackElement::State GetPackState(int32_t id);
    // The buy callback of every pack: one purchase, not awaited.
    static void OnClickBuyResource(int32_t packIndex);

    static Shop::BuyEnergyService& BuyEnergyService();
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

}  // namespace Game::MetaUI::Shop
