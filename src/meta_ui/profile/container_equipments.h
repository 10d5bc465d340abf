#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/types/stat_type.h"
#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/bonus_player_data.h"

namespace platform {
class RectTransform;
}

namespace Game::Widgets {
class StatElement;
}

namespace Game::Frontend::UI::View::Equipments::CharacterInfo {
class EquipmentSlotElement;
}

namespace Game::MetaUI::Profile {

// What the equipment tab shows of a run's hero: the hero's id, the run's stat values by type and
// the pieces of equipment taken into the run, in slot order. Equal by id and stats, the list by
// identity.
struct ContainerEquipmentsState {
    using Equipment = BonusPlayerData::Equipment;
    int32_t playerId = 0;
    std::map<StatType, float> Stats;
    std::shared_ptr<const std::vector<Equipment>> equipmentsInRun =
        std::make_shared<std::vector<Equipment>>();

    friend bool operator==(const ContainerEquipmentsState& a, const ContainerEquipmentsState& b) {
        return a.playerId == b.playerId && a.Stats == b.Stats && a.equipmentsInRun == b.equipmentsInRun;
    }
};

// The profile's equipment tab: a slot per piece taken into the run (level of the run, the max
// mark of the stored slot), the run's main stats in centred rows of four and the account's combat
// power. A worn piece's tap opens its preview; an empty slot's does nothing.
class ContainerEquipments final : public platform::Component,
                                  public Quendar::Core::IAsyncInitializable,
                                  public Quendar::Core::IAsyncSetup<ContainerEquipmentsState> {
public:
    using State = ContainerEquipmentsState;
    using Slot = Frontend::UI::View::Equipments::CharacterInfo::EquipmentSlotElement;
    static constexpr float kColumnWidth = 225;
    static constexpr float kRowHeight = 75;
    static constexpr int32_t kPerRow = 4;
    static constexpr float kSlotShift = 140;
    static constexpr float kSlotStagger = 0.03f;

    // The stats shown, in this order, and those shown rounded up to a whole number.
    static const std::vector<StatType>& ShowStat();
    static bool IsCeilToIntStat(StatType type);
    // The texts of the stats `stats` holds, in ShowStat's order.
    static std::vector<std::string> StatTexts(const std::map<StatType, float>& stats);

    std::vector<Slot*> equipmentSlots;
    std::vector<Game::Widgets::StatElement*> statElements;
    Game::Widgets::StatElement* powerStatElement = nullptr;

    // Starts every slot's initialisation; done at once.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // The stats at once, then the slots' set-ups.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    void LoadStat(const std::map<StatType, float>& stats);
    platform::Task<> LoadEquipments(std::shared_ptr<const std::vector<State::Equipment>> equipments,
                                    platform::CancellationToken token);
    void OnEquipmentClicked(int32_t slotIndex, int32_t guid, platform::RectTransform* source);

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

}  // namespace Game::MetaUI::Profile
