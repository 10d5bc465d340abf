#pragma once

#include "config/types/meta_resource_kinds.h"

namespace Game {

// The loaded shop view as the main menu reaches it (a view handed out by the view controller).
class IShopView {
public:
    virtual ~IShopView() = default;
    // Switches on the top-up tab and puts its list at the top (Diamond) or the bottom (Gold): at
    // once when the shop was just opened, animated when it already showed.
    virtual void SetupTopUpTab(RetentionLayer::CurrencyType currency, bool isImmediate) = 0;
};

}  // namespace Game
