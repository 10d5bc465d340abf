#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "meta/equipment/equipment_operations.h"
#include "meta_ui/equipment/view/container_character_info.h"
#include "meta_ui/equipment/view/container_equipment.h"
#include "meta_ui/equipment/view/equipment_view_parts.h"
#include "navigation/view/base_view.h"
#include "run/services/ports/tutorials_controller.h"

namespace Game::Frontend::UI::View::Equipments {

namespace Meta = RetentionLayer::Progressions::Equipments;
using CharacterInfo::StatSummary;
using Meta::EquipmentModel;
using Meta::SlotModel;
using RetentionLayer::EquipmentType;

// The equipment feature's home (view Equipment): the hero with the six slots, four stats and the
// power; every unworn item in a filtered grid with the ascend button; the side buttons. It
// changes no data: taps open the item popup or the ascension view, an empty slot filters the grid,
// and the item popup's controller refreshes it afterwards. Every show starts the equip tutorial's
// first step while that tutorial is unfinished.
class EquipmentView final : public Navigation::View::BaseView, public Meta::EquipmentView::IEquipmentView {
public:
    using State = Meta::EquipmentView::State;

    // The first list cell is pointed at and opened; the item popup's own step finishes the
    // tutorial.
    class TriggerTutorialEquipEquipment {
    public:
        explicit TriggerTutorialEquipEquipment(EquipmentView& equipmentView)
            : _equipmentView(equipmentView) {}
        platform::Task<> TriggerAsync(platform::CancellationToken token);
        std::vector<GameSystem::TutorialProvider> GetTutorialProviders();
        void OnFinish();

    private:
        EquipmentView& _equipmentView;
    };

    CharacterInfo::ContainerCharacterInfo* containerCharacterInfo = nullptr;
    ContainerButton* containerButton = nullptr;
    Items::ContainerEquipment* containerEquipment = nullptr;
    ContainerNotis* containerNotis = nullptr;

    EquipmentView();
    ~EquipmentView() override;

    Navigation::View::ViewIndex ViewIndex() const override { return Navigation::View::ViewIndex::Equipment; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    // The grid again under the current filter, the slots, the stats and the power.
    void UpdateData() override;
    // The slots alone.
    void UpdateSlot() override;

    // Refills the one cell list from `sources` without the worn items (a cell's index is its
    // place in `sources`) and reloads the grid at the top.
    platform::Task<> LoadEquipmentsAsync(const std::vector<EquipmentModel>& sources,
                                         const std::vector<SlotModel>& slots, bool isResourceMotion);
    void OnClickFilterType(EquipmentType type);
    void OnClickAscend();
    static void OnClickEquipment(int32_t elementIndex, int32_t guid, platform::RectTransform* rect);
    void OnClickSlotEmpty(int32_t slotIndex);

    // Attack, defense, the total max health under the current-health key, heal amplify.
    static std::shared_ptr<const StatSummary> GetStats();

    platform::RectTransform* GetRectFirstEquipmentElement() const;
    platform::Task<> ForceOnClickSelectFirstEquipmentAsync(platform::CancellationToken token);
    platform::Task<> TriggerNotification();
    platform::Task<> TriggerTutorialAsync(platform::CancellationToken token);

    const std::vector<Items::EquipmentElementState>& resources() const noexcept { return *_resources; }
    bool isOpened() const noexcept { return _isOpened; }
    const std::shared_ptr<const State>& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::CancellationTokenSource Linked(platform::CancellationToken token);

    std::shared_ptr<std::vector<Items::EquipmentElementState>> _resources =
        std::make_shared<std::vector<Items::EquipmentElementState>>();
    std::shared_ptr<const State> _state;
    bool _isOpened = false;
};

}  // namespace Game::Frontend::UI::View::Equipments
