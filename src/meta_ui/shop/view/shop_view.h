#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/tabs/shop_container.h"
#include "navigation/view/base_view.h"
#include "run/mode/ports/shop_view.h"

namespace platform {
class ScrollRect;
}

namespace Game::MetaUI::Shop {

class ContainerEquipmentChest;
class ContainerTopUp;
class ContainerPack;
class ShopToggle;

// The shop behind the main menu's Shop tab: one tab at a time in one vertical scroll view (the
// equipment chests, the packs, the top-up packs; ValuePick only answers "Coming Soon!"). It makes
// its three tab containers once, builds the visit's models on every set-up and disposes them when
// it hides, and passes the grants it is asked about to the visible tab.
class ShopView final
    : public Navigation::View::BaseView,
      public IShopView,
      public RetentionLayer::Economy::GResources::Operations::ResourceOperations::IGainingResourceListener {
public:
    using ChestContainer = ContainerEquipmentChest;
    using TopUpContainer = ContainerTopUp;
    using PackContainer = ContainerPack;

    // Set in the layout: the scroll view, the four tab buttons by their value, and the addresses
    // of the three container layouts.
    platform::ScrollRect* scrollRect = nullptr;
    std::vector<ShopToggle*> toggles;
    std::string containerEquipmentChest;
    std::string containerTopUp;
    std::string containerPack;

    static constexpr const char* kComingSoon = "Coming Soon!";
    static constexpr const char* kShopIsNull = "Shop is null!";
    static constexpr float kTopUpScrollDuration = 0.25f;

    class TriggerTutorialOpenSilver;
    // The silver-chest tutorial run by the shop's show; tests replace it (empty, nothing runs).
    static platform::Task<> RunTutorialOpenSilver(ShopView& view, platform::CancellationToken token);
    inline static std::function<platform::Task<>(ShopView&, platform::CancellationToken)>
        triggerTutorialOpenSilver = RunTutorialOpenSilver;

    Navigation::View::ViewIndex ViewIndex() const override { return Navigation::View::ViewIndex::Shop; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;
    void Dispose() override;

    void SetInteractableView(bool value) override;
    void SetupTopUpTab(RetentionLayer::CurrencyType currencyType, bool immediate) override;
    platform::Task<> ShowEquipmentTab(float normalizedPosition, float duration) override;
    void UpdateEquipmentChest() override;
    void UpdateRateUp() override;
    void UpdateEquipmentDaily(std::shared_ptr<IExchanger<Resource>> controller) override;
    void UpdateDailyTopup() override;
    void TemporarySetFreeCostSilverChest() override;
    platform::RectTransform* GetRectButtonSilverEquipmentTab() override;

    void ShopTypeChanged(ShopToggleType toggleType, bool isOn);

    bool CanClaimProfitsImmediately(const std::string& key) override;
    void OnGainingResources(const std::string& key, const std::vector<Resource>& resources) override;

    void TriggerNotification();
    platform::Task<> TriggerTutorialAsync(platform::CancellationToken token);

    ShopToggleType CurrentToggleType() const noexcept { return _currentToggleType; }
    IShopContainer* CurrentShop() const noexcept { return _currentShop; }
    ChestContainer* EquipmentChestContainer() const noexcept { return _containerEquipmentChest; }
    TopUpContainer* TopUpTabContainer() const noexcept { return _containerTopUp; }
    PackContainer* PackTabContainer() const noexcept { return _containerPack; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    ShopToggle* Toggle(ShopToggleType type) const;

    ChestContainer* _containerEquipmentChest = nullptr;
    TopUpContainer* _containerTopUp = nullptr;
    PackContainer* _containerPack = nullptr;
    IShopContainer* _currentShop = nullptr;
    ShopToggleType _currentToggleType = ShopToggleType::None;
};

}  // namespace Game::MetaUI::Shop
