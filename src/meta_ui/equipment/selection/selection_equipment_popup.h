#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/values/lock_state.h"
#include "config/values/resource.h"
#include "kit/ui/tooltip_types.h"
#include "meta/equipment/equipment_operations.h"
#include "navigation/popup/base_popup.h"
#include "run/services/ports/tutorials_controller.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace Game::Widgets {
class ButtonGeneral;
class CurrencyElement;
}  // namespace Game::Widgets
namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::Frontend::UI::Popup::SelectionEquipment {

namespace EquipmentInfo {
class ContainerEquipmentInfo;
}
namespace BasicStat {
class ContainerBasicStat;
}
namespace EquipmentSkills {
class ContainerEquipmentSkills;
}

namespace Meta = RetentionLayer::Progressions::Equipments;

// One equipment item in detail (popup SelectionEquipment): the header, its stats and skills in a
// scrolling area, the slot's upgrade cost and equip, unequip and upgrade. It changes no data but
// the equip tutorial's end: every action goes to the state's controller, which refreshes or
// closes it. A preview (a tapped reward or pack) offers no actions.
class SelectionEquipmentPopup final : public Navigation::Popup::BasePopup,
                                      public Meta::SelectionEquipmentPopup::ISelectionEquipmentPopup {
public:
    using State = Meta::SelectionEquipmentPopup::State;
    using Functions = Meta::SelectionEquipmentPopup::Functions;

    // The popup's one-step equip tutorial: a tap on the equip button, which equips.
    class TriggerTutorialEquip {
    public:
        explicit TriggerTutorialEquip(SelectionEquipmentPopup& popup) : _selectionPopup(popup) {}
        platform::Task<> TriggerAsync(platform::CancellationToken token);
        void OnFinish();

    private:
        SelectionEquipmentPopup& _selectionPopup;
    };

    static constexpr float kPanelMaxHeight = 1600;
    static constexpr float kPreviewBottom = 32;
    static constexpr float kCostMargin = 32;
    static constexpr const char* kShortColour = "#FF5752";
    static constexpr const char* kEnoughColour = "#9CE357";

    Navigation::Common::PopupTweening* popupTweening = nullptr;
    platform::RectTransform* rectContent = nullptr;
    platform::ScrollRect* scrollRect = nullptr;
    platform::Image* imageBackground = nullptr;
    EquipmentInfo::ContainerEquipmentInfo* containerEquipmentInfo = nullptr;
    BasicStat::ContainerBasicStat* containerBasicStat = nullptr;
    EquipmentSkills::ContainerEquipmentSkills* containerEquipmentSkills = nullptr;
    platform::RectTransform* rectContainerButton = nullptr;
    platform::RectTransform* rectContainerCost = nullptr;
    ::Game::Widgets::CurrencyElement* materialCurrency = nullptr;
    ::Game::Widgets::CurrencyElement* goldCurrency = nullptr;
    platform::Button* btnClose = nullptr;
    platform::Button* btnUnequip = nullptr;
    platform::Button* btnEquip = nullptr;
    ::Game::Widgets::ButtonGeneral* btnUpgrade = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::SelectionEquipment;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // A state of another type is an invalid-cast error naming it.
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    // Set-up and show in place, without the motion.
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;
    void UpdateLockState(LockState lockState) override;

    void OnclickEquip();
    void OnclickUnequip();
    void OnClickUpgrade();
    void OnClickToggle(int32_t guid);
    static void OnClickTooltip(Resource resource, Quendar::Core::Utils::ITooltipProcessor* tooltipProcessor,
                               Quendar::Core::Utils::ITooltipPointerProcessor* pointerProcessor);
    static void OnHideTooltip();

    const std::shared_ptr<const State>& popupState() const noexcept { return _popupState; }
    bool isMotion() const noexcept { return _isMotion; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetupButton();
    platform::Task<> SetupCostAsync();
    void SetupPosition();
    platform::Task<> SetupBgContainerEquipment(RetentionLayer::EquipmentRarity rarity,
                                               platform::CancellationToken token);
    void TriggerNotification();
    platform::Task<> TriggerTutorialAsync(platform::CancellationToken token);
    std::vector<GameSystem::TutorialProvider> GetTutorialProviders();
    bool Has(Functions flag) const { return _popupState && _popupState->HasFlagFast(flag); }
    // Runs a controller action bound to the popup's life; nothing without a controller.
    void Fire(platform::Task<> (*action)(Meta::ISelectionController&, int32_t, int32_t,
                                         platform::CancellationToken));

    std::shared_ptr<const State> _popupState;
    bool _isMotion = false;
};

}  // namespace Game::Frontend::UI::Popup::SelectionEquipment
