#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "config/types/equipment_types.h"
#include "kit/ui/button_toggle.h"
#include "kit/ui/tooltip_types.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace platform

namespace Game::MetaUI::Home {

using RetentionLayer::EquipmentType;

// One option of the equipment-type drop-down: a type (the last option is every type) with an on
// and an off icon and a highlight while chosen.
class EquipmentToggle final : public Quendar::Core::Utils::ButtonToggleAsync<EquipmentType> {
public:
    platform::GameObject* highlightObject = nullptr;
    bool isHasToggleIcon = true;
    platform::Image* imageIconOff = nullptr;
    platform::Image* imageIconOn = nullptr;

    void Init(Quendar::Core::Utils::IToggleGroupAsync<EquipmentType>* group, EquipmentType data) override;
    // Loads "icon_dropdown_<type>_on" and "…_off" together.
    platform::Task<> SetupIconAsync(EquipmentType type, platform::CancellationToken token);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void SetupState(bool isOn) override;
};

// The equipment lists' type filter: a button showing the chosen type's icon (or the all-types
// label) and an arrow, over a panel of options that behaves as a tooltip of the global tooltip
// layer (a press outside closes it; one open at a time). Choosing closes the panel, updates the
// button and reports the type.
class EquipmentToggleControl final : public Quendar::Core::Utils::ButtonToggleContainer<EquipmentType>,
                                     public Quendar::Core::Utils::ITooltipProcessor {
public:
    static constexpr float kPanelFade = 0.1f;
    static constexpr float kArrowTurn = 0.1f;

    // The options in order: one per type from Weapon, the last for every type.
    std::vector<EquipmentToggle*> options;
    platform::RectTransform* rectOptions = nullptr;
    platform::GameObject* selectedAll = nullptr;
    platform::Image* imageSelectedType = nullptr;
    platform::Button* btnFilter = nullptr;
    platform::RectTransform* rectArrow = nullptr;

    // One-time: a second call changes nothing, the callback included.
    void Initialize(std::function<void(EquipmentType)> onClickTab) override;
    // Chooses a type (also what a tap on an option does): the panel closes, the button shows it,
    // the callback hears it.
    platform::Task<> TryOn(EquipmentType flag, platform::CancellationToken token) override;
    void ActiveType(EquipmentType equipmentType);
    void ActiveCurrent();
    void SetupUIAll();
    void SetupUIWithType(EquipmentType value);
    platform::Task<> SetupIconAsync(EquipmentType equipmentType, platform::CancellationToken token);
    void OnClickFilter();

    EquipmentType currentType() const noexcept { return _currentType; }
    bool IsOpen() const;

    EquipmentType ToToggleType(int index) override;
    int ToIndex(EquipmentType type) override;
    void InitToggles() override;
    platform::Task<> OnShow(EquipmentType, platform::CancellationToken) override { co_return; }

    platform::RectTransform* RectTransform() override { return rectOptions; }
    Quendar::Core::Utils::SpaceType SpaceType() override {
        return Quendar::Core::Utils::SpaceType::ScreenSpace;
    }
    Quendar::Core::Utils::TooltipTurnOffType TurnOffType() override {
        return Quendar::Core::Utils::TooltipTurnOffType::RequiredClickOutsideObject;
    }
    void Hide() override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    EquipmentType _currentType = EquipmentType::None;
};

}  // namespace Game::MetaUI::Home
