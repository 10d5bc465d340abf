#pragma once

#include <cstdint>

#include "meta_ui/shop/model/shop_view_operation.h"

namespace Game::MetaUI::Shop {

// The pack tab's model of one visit (its collection comes with the pack tab). Never disposed.
class ShopViewOperation::Pack {
public:
    void FetchPackCollectionState() { ++fetches; }
    void Dispose() { ++disposals; }
    int32_t fetches = 0;
    int32_t disposals = 0;
};

}  // namespace Game::MetaUI::Shop
