#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace platform {
class RectTransform;
}

namespace Game::MetaUI::Shop {

// The shop's tabs; the tab button at index i of the view's list stands for the value i.
enum class ShopToggleType : int8_t { None = -1, Equipment = 0, ValuePick = 1, Pack = 2, TopUp = 3 };
ENUM_NAMES(ShopToggleType, None, Equipment, ValuePick, Pack, TopUp)

// One tab's content inside the shop's scroll view.
class IShopContainer {
public:
    virtual ~IShopContainer() = default;
    // The container's own rectangle: its height sizes the scroll content.
    virtual platform::RectTransform* Container() = 0;
    // Visible, with its entry motion.
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace Game::MetaUI::Shop
