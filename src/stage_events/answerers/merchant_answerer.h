#pragma once

#include <functional>
#include <vector>

#include "stage_events/answerers/trading_answerers.h"
#include "stage_events/events/merchant.h"

namespace Game::StageEvents::Answerers {

// A merchant store standing in front of the merchant (a pointer driver's, whose calls become
// taps): the answer reaches the merchant behind it through `Forwarded()`.
class IForwardingMerchantStore : public IMerchantStorePopupController {
public:
    virtual IMerchantStorePopupController* Forwarded() const = 0;
};

// The merchant store: the first CanBuy item bought once, then the store hidden and the merchant
// left (choice 1).
PopupAnswerer MerchantStore();

// The merchant store buying the offers a plan names, in its order (item offers, then perk
// offers, by index), then the upgrades tried through the merchant's upgrade store (each offer
// answered as the blacksmith's store is answered), then the gold membership when the plan buys
// it, then the rerolls it asks for (each while the merchant allows one; a paid one is an advert
// watched first), then the store hidden and the merchant left. A purchase refused on the way (the
// money ran out) ends the buying, the upgrades and the membership.
struct MerchantPurchases {
    std::vector<int32_t> items;
    std::vector<int32_t> perks;
    std::vector<int32_t> upgrades;
    bool membership = false;
    int32_t rerolls = 0;
};
using MerchantPlan = std::function<MerchantPurchases(const IMerchantStorePopupController&)>;
PopupAnswerer MerchantStore(MerchantPlan plan);

}  // namespace Game::StageEvents::Answerers
