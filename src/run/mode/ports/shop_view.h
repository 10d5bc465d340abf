#pragma once

#include <memory>

#include "config/types/meta_resource_kinds.h"
#include "config/values/resource.h"
#include "run/mode/ports/exchanger.h"
#include "run/services/ports/view_controller.h"

namespace platform {
class RectTransform;
}

namespace Game {

// The loaded shop view as the meta game reaches it: the chest and top-up services fetch it with
// GetViewAsync(Shop, true) and cast it to this; the main menu only takes a loaded one (TryGetView).
class IShopView : public GameSystem::IView {
public:
    // Input on the whole view (off while a chest opens).
    virtual void SetInteractableView(bool value) = 0;
    // Switches on the top-up tab and puts its list at the top (Diamond) or the bottom (Gold): at
    // once when the shop was just opened, animated when it already showed.
    virtual void SetupTopUpTab(RetentionLayer::CurrencyType currency, bool isImmediate) = 0;
    // Switches on the equipment tab and scrolls it to `normalizedPosition` in `duration` seconds.
    virtual platform::Task<> ShowEquipmentTab(float normalizedPosition, float duration) = 0;
    virtual void UpdateEquipmentChest() = 0;
    virtual void UpdateRateUp() = 0;
    virtual void UpdateEquipmentDaily(std::shared_ptr<IExchanger<Resource>> controller) = 0;
    virtual void UpdateDailyTopup() = 0;
    // Shows the silver chest as free (the chest tutorial's step).
    virtual void TemporarySetFreeCostSilverChest() = 0;
    // The silver chest's buy button, the chest tutorial's target; null without a chest tab.
    virtual platform::RectTransform* GetRectButtonSilverEquipmentTab() = 0;
};

}  // namespace Game
