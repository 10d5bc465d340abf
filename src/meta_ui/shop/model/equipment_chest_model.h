#pragma once

#include <cstdint>

#include "meta_ui/shop/model/shop_view_operation.h"

namespace Game::MetaUI::Shop {

// The chest tab's model of one visit (its chest controllers, rate-up service and daily offers come
// with the chest services). Until then it only counts its disposals.
class ShopViewOperation::EquipmentChest {
public:
    void Dispose() { ++disposals; }
    int32_t disposals = 0;
};

}  // namespace Game::MetaUI::Shop
