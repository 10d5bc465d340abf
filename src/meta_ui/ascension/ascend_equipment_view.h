/*
 * Drives one screen through two modes that share a single equipment list, a row of material slots
 * and an ascend button. A tap on a cell or slot reaches one of the OnClick handlers with a
 * position and an item id; choosing an item fills the material cells and slots, and later taps
 * move items in and out of those slots. The slot map, the condition counts, the temporary locks
 * and the ascendable flag all describe the same selection, so code that changes one has to keep
 * the others in step.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "meta/equipment/equipment_operations.h"
#include "meta_ui/ascension/container_ascend_dialog.h"
#include "meta_ui/ascension/container_materials.h"
#include "meta_ui/equipment/view/container_equipment.h"
#include "navigation/view/base_view.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class RectTransform;
class SkeletonGraphic;
}  // namespace platform

namespace Game::Widgets {
class ButtonGeneral;
}

namespace Game::Frontend::UI::View::AscendEquipment {

using RetentionLayer::EquipmentMaterialTag;
using RetentionLayer::EquipmentRarity;
using RetentionLayer::EquipmentType;

// The screen that raises an owned item to its next rarity (view AscendEquipment). Choosing mode
// lists every item that can ascend; tapping one switches to material mode, where the row shows the
// item, its preview and one slot per required material and the list offers the item's type only.
// It changes no data: the ascend controller of its state ascends, shows the result and switches
// back here, which refreshes the open view into choosing mode.
class AscendEquipmentView final : public Navigation::View::BaseView {
public:
    using State = Meta::AscendEquipmentView::State;
    using CellList = std::vector<EquipmentElementState>;
    using MaterialList = std::vector<MaterialElementState>;
    static constexpr int32_t kCharacterId = 501;
    static constexpr const char* kChoosePrompt = "Choose the equipment to ascend!";
    static constexpr const char* kNotEnough = "Not enough materials to ascend.";
    // Shown for an item the player locked and also for a cell locked only because the slots are
    // full.
    static constexpr const char* kLocked = "The selected equipment is locked.";
    // Above this dialog height the arrow points right, else down.
    static constexpr float kArrowRightAbove = 365;

    // These are plain pointers into the UI; the class declares no destructor and does not own what
    // they point to.
    platform::SkeletonGraphic* skeletonGraphic = nullptr;
    ContainerMaterials* containerMaterials = nullptr;
    Equipments::Items::ContainerEquipment* containerEquipment = nullptr;
    ContainerAscendDialog* containerAscendDialog = nullptr;
    platform::RectTransform* rectArrowDialogBottom = nullptr;
    platform::RectTransform* rectArrowDialogRight = nullptr;
    Game::Widgets::ButtonGeneral* btnAscend = nullptr;
    platform::Button* btnReturn = nullptr;

    AscendEquipmentView();

    // Inside the class this method's name hides the enum of the same name, which is why the enum
    // is written with its namespaces.
    Navigation::View::ViewIndex ViewIndex() const override {
        return Navigation::View::ViewIndex::AscendEquipment;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                  platform::CancellationToken token) override;

    bool IsAscendable() const noexcept { return _isAscendable; }
    // While this is false the ascend button is grey but still takes taps, and a tap then answers
    // with kNotEnough.
    void SetIsAscendable(bool value);

    // An id that is no longer in the save logs one error and leaves the view in choosing mode,
    // with the slots empty and input enabled. The rect may be null.
    void OnClickChooseEquipmentAscend(int32_t index, int32_t guid, platform::RectTransform* rect);
    void OnClickChangeEquipmentToAscend(int32_t index, int32_t guid, platform::RectTransform* rect);
    // An item that does not fit an open slot is refused with a toast, and neither the selection
    // nor the conditions change.
    void OnClickChooseMaterial(int32_t index, int32_t guid, platform::RectTransform* rect);
    void OnClickRemoveMaterial(int32_t index, int32_t guid, platform::RectTransform* rect);
    void OnClickPreviewEquipment(int32_t index, int32_t guid, platform::RectTransform* rect);
    // Being static, this handler and the next cannot reach the selection of a view, only the
    // shared mode flag.
    static void OnClickFullSlotAscend(int32_t index, int32_t guid, platform::RectTransform* rect);
    static void OnClickLockEquipment(int32_t index, int32_t guid, platform::RectTransform* rect);
    void OnClickFilterType(EquipmentType type);
    void OnClickAscend();
    // Asks the controller even when the quick button is grey, so the decision whether anything can
    // ascend is not made by the button's look.
    void OnClickQuickAscend();
    void OnClickReturn();

    static EquipmentFlag GetUITag(const EquipmentModel& item);
    static bool IsSelectingAscend() noexcept { return _isSelectingAscend; }
    // Forgets a selection left by a view that is gone (the gallery shows several views in turn).
    static void ResetSelecting() noexcept { _isSelectingAscend = false; }

    bool isOpening() const noexcept { return _isOpening; }
    bool isAscending() const noexcept { return _isAscending; }
    const std::shared_ptr<const State>& viewState() const noexcept { return _viewState; }
    const EquipmentModel& selectedAscend() const noexcept { return _selectedAscend; }
    const std::vector<EquipmentModel>& equipmentsAscend() const noexcept { return _equipmentsAscend; }
    // Dereferences the shared list, as the next getter does, so the list must exist before either
    // is called; currentMaterials() hands out the pointer itself instead.
    const CellList& equipmentStates() const noexcept { return *_equipmentStates; }
    const CellList& equipmentMaterialStates() const noexcept { return *_equipmentMaterialStates; }
    const MaterialList& baseMaterials() const noexcept { return _baseMaterials; }
    const std::shared_ptr<MaterialList>& currentMaterials() const noexcept { return _currentMaterials; }
    const std::map<EquipmentMaterialTag, int32_t>& conditions() const noexcept { return _conditions; }
    const std::map<int32_t, int32_t>& selectedMaterial() const noexcept { return _selectedMaterial; }
    const std::set<int32_t>& temporarilyLockIndex() const noexcept { return _temporarilyLockIndex; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::CancellationTokenSource Linked(platform::CancellationToken token);
    void OpenChoosingMode(std::shared_ptr<Quendar::Navigation::IViewState> viewState);
    platform::Task<> SetupCharacter(int32_t characterId, platform::CancellationToken token);
    // The items come by reference into an asynchronous method, so the caller must keep the list
    // alive until the task has ended.
    platform::Task<> RefreshResourcesAsync(const std::vector<EquipmentModel>& items, bool isShowMotion,
                                           bool isKeepPosition,
                                           EquipmentElementState::ItemClickedCallback cellCallback,
                                           platform::CancellationToken token);
    void ActiveButton(bool isActive);
    platform::Task<> OnClickChooseEquipmentAscendAsync(int32_t index, int32_t guid,
                                                       platform::RectTransform* rect,
                                                       platform::CancellationToken token);
    platform::Task<> SelectAsync(int32_t index, int32_t guid, platform::RectTransform* rect,
                                 platform::CancellationToken token);
    void BackToChoosingMode();
    void RefreshMaterial(EquipmentRarity nextRarity, const std::vector<Material>& exactMaterials,
                         const std::vector<Material>& sameTypeMaterials);
    void TryDeselectEquipment(int32_t slot);
    void ShowDialogSelectionEquipment(const EquipmentModel& item);
    void SetDialogArrows();
    void RedrawMaterialList();
    // Takes the item and the materials by value, so the running ascension keeps its own copies if
    // the selection changes meanwhile.
    platform::Task<> AscendOnceAsync(EquipmentModel item, std::set<int32_t> materials);
    bool AllSlotsFilled() const;
    static EquipmentRarity NextRarityOf(EquipmentRarity rarity);
    void SetInteractable(bool on);

    using Click = EquipmentElementState::ItemClickedCallback;
    // Takes a pointer to a non-static member, so the two static handlers cannot be passed through
    // it.
    Click Bound(void (AscendEquipmentView::*method)(int32_t, int32_t, platform::RectTransform*));

    std::shared_ptr<const State> _viewState;
    bool _isAscendable = false;
    bool _isOpening = false;
    // True while an ascension runs; further taps are then dropped, so a double tap reaches the
    // controller once.
    bool _isAscending = false;
    // One value for all instances, so it outlives the view that set it until something resets it.
    inline static bool _isSelectingAscend = false;
    EquipmentModel _selectedAscend;
    // Not narrowed by the type filter: with one weapon and one ring owned and the filter on
    // weapons, this holds 2 items while the list shows 1 cell.
    std::vector<EquipmentModel> _equipmentsAscend;
    std::shared_ptr<CellList> _equipmentStates;
    // The cells of material mode. Each cell's _elementIndex equals its position here, which lets a
    // tapped index address the list directly.
    std::shared_ptr<CellList> _equipmentMaterialStates;
    // One entry per required material; for a Legendary3 weapon the Exact slot comes first, then
    // the SameType slot.
    MaterialList _baseMaterials;
    std::shared_ptr<MaterialList> _currentMaterials;
    std::map<EquipmentMaterialTag, int32_t> _conditions;
    // Item id to slot index. For a Legendary3 weapon the exact copy maps to 0 and another
    // Legendary weapon to 1.
    std::map<int32_t, int32_t> _selectedMaterial;
    // Positions of cells locked because the last slot was filled. With four equal items, one
    // chosen and two used as materials, it holds {3}; it empties as soon as a material leaves.
    std::set<int32_t> _temporarilyLockIndex;
};

}  // namespace Game::Frontend::UI::View::AscendEquipment
