#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "config/types/stat_type.h"
#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "meta/equipment/equipments_api.h"
#include "meta_ui/equipment/view/equipment_slot_element.h"
#include "platform/delegate.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class RectTransform;
class SkeletonGraphic;
}  // namespace platform

namespace Game::Widgets {
class StatElement;
}

namespace Game::Frontend::UI::View::Equipments::CharacterInfo {

using RetentionLayer::Progressions::Equipments::SlotModel;

// The stat rows in the order they are shown.
using StatSummary = std::vector<std::pair<StatType, float>>;

// What the upper half shows: the slots (indexed by equipment type), the owned items (worn ones
// included), the stat rows in order, and what an empty slot's tap calls.
struct ContainerCharacterInfoState {
    std::vector<SlotModel> slots;
    std::vector<EquipmentModel> equipments;
    std::shared_ptr<const StatSummary> stats = std::make_shared<const StatSummary>();
    platform::Delegate<int32_t> onClickSlotEmpty;

    // The stats compare by identity.
    friend bool operator==(const ContainerCharacterInfoState& a, const ContainerCharacterInfoState& b) {
        return a.slots == b.slots && a.equipments == b.equipments && a.stats == b.stats &&
               a.onClickSlotEmpty == b.onClickSlotEmpty;
    }
};

// The upper half of the equipment view: the hero (always actor 1, idling), six slots around it,
// four stat rows and the combat power, and the detail-stats button (not available yet). It only
// shows: a worn item's tap opens its popup, an empty slot's tap goes to the owner.
class ContainerCharacterInfo final : public platform::Component,
                                     public Quendar::Core::IAsyncInitializable,
                                     public Quendar::Core::IAsyncSetup<ContainerCharacterInfoState> {
public:
    using State = ContainerCharacterInfoState;
    static constexpr int32_t kHeroActorId = 1;
    static constexpr float kPowerDrop = 50;
    static constexpr float kSlotShift = 140;
    static constexpr float kStatDrop = 80;
    static constexpr float kSlotStagger = 0.03f;

    platform::SkeletonGraphic* characterSkeleton = nullptr;
    std::vector<EquipmentSlotElement*> equipmentSlots;
    Game::Widgets::StatElement* powerStatElement = nullptr;
    std::vector<Game::Widgets::StatElement*> basicStatElements;
    platform::Button* btnDetailStat = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // The start pose, then the hero, the slots and the stats together.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    // Starts the entry motion; completes at once.
    platform::Task<> ShowAsync(platform::CancellationToken token);
    platform::Task<> SetupSlots(std::vector<SlotModel> slots, std::vector<EquipmentModel> equipments,
                                platform::CancellationToken token);
    platform::Task<> SetupStatsAsync(std::shared_ptr<const StatSummary> stats,
                                     platform::CancellationToken token);
    platform::Task<> SetupCharacter(int32_t actorId, platform::CancellationToken token);
    void SetupMotion();
    void UpdateData(std::shared_ptr<const StatSummary> stats);

    void OnClickDetailStat();
    void OnClickSlot(int32_t slotIndex, int32_t guid, platform::RectTransform* rect);

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

}  // namespace Game::Frontend::UI::View::Equipments::CharacterInfo
