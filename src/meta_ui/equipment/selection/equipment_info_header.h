#pragma once

#include <cstdint>
#include <memory>

#include "config/values/lock_state.h"
#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "meta/equipment/equipments_api.h"
#include "platform/delegate.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace Game::Widgets {
class EconomyElement;
}

namespace Game::Frontend::UI::Popup::SelectionEquipment::EquipmentInfo {

using RetentionLayer::Progressions::Equipments::EquipmentModel;

// The item, its lock state at set-up and the lock toggle's callback (called with the guid; may be
// empty). Equal field by field, the callback by delegate equality.
struct ContainerEquipmentInfoState {
    EquipmentModel equipmentModel;
    LockState lockState = LockState::Unlocked;
    platform::Delegate<int32_t> onClickLockState;
    friend bool operator==(const ContainerEquipmentInfoState&, const ContainerEquipmentInfoState&) = default;
};

// The popup's fixed header: the item's card (not tappable), name, rarity with its sub-tier, type
// tag, the level of the slot of its type and the lock toggle. It only shows; a lock tap goes back
// through the state's callback.
class ContainerEquipmentInfo final : public platform::Component,
                                     public Quendar::Core::IAsyncSetup<ContainerEquipmentInfoState>,
                                     public Quendar::Core::IAsyncInitializable {
public:
    using State = ContainerEquipmentInfoState;
    static constexpr float Height = 320;
    static constexpr const char* kMaxLevelText = "Lv. Max";
    static constexpr const char* kLevelPrefix = "Lv.";
    static constexpr const char* kRarityTable = "RetentionUILocalize";

    ::Game::Widgets::EconomyElement* equipmentElement = nullptr;
    platform::Text* textName = nullptr;
    platform::Text* textRarity = nullptr;
    platform::Text* textTagType = nullptr;
    platform::Text* textSlotLevel = nullptr;
    platform::Image* imageRarityIcon = nullptr;
    platform::Image* imagePlaceHolderTag = nullptr;
    platform::Image* imageTagSymbolIcon = nullptr;
    platform::Image* imageLock = nullptr;
    platform::Image* imageUnlock = nullptr;
    platform::Button* btnLockState = nullptr;

    // Binds the lock toggle once.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    // The locked face unless Unlocked; the state's lock stays as set up.
    void UpdateLockState(LockState lockState);
    void ActiveButtonLock(bool active);
    void OnClickLockState();

    // "<colour>Name +2" for the item's rarity: no closing tag.
    static std::string RarityText(RetentionLayer::EquipmentRarity rarity);

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetupTextAsync(EquipmentModel model, platform::CancellationToken token);

    State _state;
    bool bound_ = false;
};

}  // namespace Game::Frontend::UI::Popup::SelectionEquipment::EquipmentInfo
