#pragma once

#include <memory>

#include "core/result.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/model/shop_view_operation.h"
#include "meta_ui/shop/tabs/shop_container.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class CanvasGroup;
}

namespace Game::MetaUI::Shop {

class ContainerDailyEquipment;
class ContainerRateUpEquipment;
class HorizontalChestPackElement;
class VerticalChestPackElement;

// The shop's chest tab, top to bottom: the rate-up row and the limited chest (while the rotating
// chest is open), the legendary chest, the gold and silver chests, the daily offers.
class ContainerEquipmentChest final : public platform::Component, public IShopContainer {
public:
    static constexpr float SPACING = 15;

    struct State {
        std::shared_ptr<ShopViewOperation::EquipmentChest> equipmentChestOperations;
        friend bool operator==(const State&, const State&) = default;
    };

    platform::CanvasGroup* alphaContent = nullptr;
    platform::RectTransform* rectContent = nullptr;
    platform::RectTransform* rectHeader = nullptr;
    platform::RectTransform* rectChests = nullptr;
    platform::RectTransform* rectBaseChest = nullptr;
    ContainerRateUpEquipment* containerRateUpEquipment = nullptr;
    HorizontalChestPackElement* limitedChest = nullptr;
    HorizontalChestPackElement* legendaryChest = nullptr;
    VerticalChestPackElement* goldChest = nullptr;
    VerticalChestPackElement* silverChest = nullptr;
    ContainerDailyEquipment* containerDailyEquipment = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);

    platform::RectTransform* Container() override;
    void Show() override;
    void Hide() override;

    // Each controller's data read again, then its card redrawn (the hidden limited card too).
    void UpdateChest();
    // The limited card and the rate-up row again, without a new layout.
    void UpdateRateUp();
    void UpdateEquipmentDaily(std::shared_ptr<IExchanger<Resource>> controller);
    // The limited card shown or not, the chest block below it (or the header), the heights.
    void SetupPosition(bool isOpenLimited);
    platform::RectTransform* GetRectButtonSilver() const;
    void TemporarySetFreeCostSilverChest();

    const State& ChestState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    bool IsOpenLimitedChest() const;

    State _state;
};

}  // namespace Game::MetaUI::Shop
