#pragma once

#include <cstdint>

#include "meta_ui/shop/model/shop_view_operation.h"

namespace Game::MetaUI::Shop {

// The top-up tab's model of one visit (its gold and diamond services come with the top-up tab).
class ShopViewOperation::TopUp {
public:
    void Dispose() { ++disposals; }
    int32_t disposals = 0;
};

}  // namespace Game::MetaUI::Shop
