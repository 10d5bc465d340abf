#pragma once

#include <cstdint>
#include <memory>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "meta/equipment/equipments_api.h"
#include "platform/delegate.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::MetaUI::Widgets {
class EquipmentElement;
}

namespace Game::Frontend::UI::View::Equipments::CharacterInfo {

using RetentionLayer::Progressions::Equipments::EquipmentModel;

// One slot as shown: its index (its equipment type; −1 for an element without a slot), level,
// whether that level is the last, the red dot, the worn item (or the empty model) and the tap
// callback (slot index, item guid, the tapped rectangle). Equal field by field, the callback by
// delegate equality.
struct EquipmentSlotElementState {
    using OnEquipmentClicked = platform::Delegate<int32_t, int32_t, platform::RectTransform*>;

    int32_t slotIndex = -1;
    int32_t slotLevel = -1;
    bool isMaxLevel = false;
    bool showNoti = false;
    EquipmentModel equipmentModel = EquipmentModel::Empty();
    OnEquipmentClicked onEquipmentClicked;

    EquipmentSlotElementState() = default;
    EquipmentSlotElementState(int32_t slotIndex, int32_t slotLevel, bool isMaxLevel, bool showNoti,
                              EquipmentModel equipmentModel, OnEquipmentClicked onEquipmentClicked);
    // No slot: index and level −1, no flags, the empty model.
    static EquipmentSlotElementState Empty(OnEquipmentClicked onEquipmentClicked);

    bool IsEmpty() const { return equipmentModel == EquipmentModel::Empty(); }
    void OnSlotClicked(platform::RectTransform* rect) const;

    friend bool operator==(const EquipmentSlotElementState& a, const EquipmentSlotElementState& b);
};

// One equipment slot: the worn item's card or the empty frame, "Lv.<n>" (or "Lv. Max") and a red
// dot. The equipment view's character info and the player profile both show slots with it.
class EquipmentSlotElement final : public platform::Component,
                                   public Quendar::Core::IAsyncSetup<EquipmentSlotElementState>,
                                   public Quendar::Core::IAsyncInitializable {
public:
    using State = EquipmentSlotElementState;
    static constexpr const char* kMaxLevelText = "Lv. Max";
    static constexpr const char* kLevelPrefix = "Lv.";

    platform::CanvasGroup* alphaContent = nullptr;
    platform::RectTransform* rectContent = nullptr;
    platform::GameObject* rectEmpty = nullptr;
    MetaUI::Widgets::EquipmentElement* item = nullptr;
    platform::Text* textCurrentLevel = nullptr;
    platform::GameObject* rectNoti = nullptr;
    platform::Button* btnEmpty = nullptr;

    // Binds the slot's button once and starts the card's initialisation.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // The card or the frame, the dot and the level; the card's set-up task (none for an empty slot).
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    // The put-on (scale in) or take-off (fade out, then the frame) transition of the card.
    void OnShowEquipment();
    void OnClickSlot();
    void OnClickItem(int32_t index, int32_t guid, platform::RectTransform* rect);

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

}  // namespace Game::Frontend::UI::View::Equipments::CharacterInfo
