/*
 * Runs the equipment ascension screen, which switches between choosing an item to ascend and
 * filling its material slots. Setup and refresh load the ascendable items, draw them as cells and
 * play the character intro; tapping a cell enters the selecting mode, which builds a second cell
 * list of the same equipment type together with the slots to fill. Taps on materials then move
 * both lists, the guid-to-slot map and the per-tag counters of open slots in step, and the ascend
 * button unlocks once those counters add up to zero. The ascension itself is handed to the
 * controller carried by the view state. Cells and slots are replaced rather than edited when their
 * tag or tap action changes, so a redraw has to follow.
 */
#include "meta_ui/ascension/ascend_equipment_view.h"

#include "meta_ui/ascension/ascension_ui_helpers.h"

#include <numeric>
#include <string>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_ascend_condition_config.h"
#include "kit/ui/ui_utils.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/toast_notification.h"
#include "widgets/button_general.h"
#include "widgets/color_utils.h"
#include "widgets/skeleton_animation_utils.h"

namespace Game::Frontend::UI::View::AscendEquipment {
namespace {

using namespace Detail;

using API = Meta::API;
using Operations = Meta::Operations;
using Skeletons = ::Game::Widgets::SkeletonAnimationUtils;
using ::Game::Widgets::ColorUtils;
using Items = Equipments::Items::ContainerEquipmentState;

EquipmentFlag With(EquipmentFlag tag, EquipmentFlag add) {
    return tag | add;
}
// Clears the bits of remove and leaves the others: Selected, Tick and ActiveDarken without kTicked
// gives Selected. Bits that were not set make no difference.
EquipmentFlag Without(EquipmentFlag tag, EquipmentFlag remove) {
    return static_cast<EquipmentFlag>(static_cast<int32_t>(tag) & ~static_cast<int32_t>(remove));
}
// Both masks carry ActiveDarken, so taking either one off a cell also removes the darkening. A
// cell should therefore hold one of them at a time.
const EquipmentFlag kTicked = EquipmentFlag::Tick | EquipmentFlag::ActiveDarken;
const EquipmentFlag kLockedTag = EquipmentFlag::Lock | EquipmentFlag::ActiveDarken;

void Toast(const std::string& text) {
    ToastNotification::Show({text, 0.5f, ToastStyle::Box});
}

// The same cell with another tag and tap, its type kept.
EquipmentElementState Rebuilt(const EquipmentElementState& cell, int32_t index, EquipmentFlag tag,
                              EquipmentElementState::ItemClickedCallback click) {
    // The tooltip-hiding callback is left empty, and the caller supplies the index because a cell
    // may be moving to another list where its position differs.
    return EquipmentElementState(index, cell.equipmentModel, cell.equipmentType, tag, std::move(click), {});
}

}  // namespace

// The three lists are allocated here because the handlers dereference them without a null check.
AscendEquipmentView::AscendEquipmentView()
    : _equipmentStates(std::make_shared<CellList>()),
      _equipmentMaterialStates(std::make_shared<CellList>()),
      _currentMaterials(std::make_shared<MaterialList>()),
      _conditions{{EquipmentMaterialTag::Exact, 0}, {EquipmentMaterialTag::SameType, 0}} {}

// The returned source is cancelled by the caller's token or by the destruction of the view,
// whichever comes first. Callers keep it in a local for as long as the awaited work runs.
platform::CancellationTokenSource AscendEquipmentView::Linked(platform::CancellationToken token) {
    return platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
}

AscendEquipmentView::Click AscendEquipmentView::Bound(
    void (AscendEquipmentView::*method)(int32_t, int32_t, platform::RectTransform*)) {
    return Click::Bind(this, method);
}

// The flag decides what a tap on the ascend button does, while the grayscale just shows it: a gray
// button still takes the tap and answers with a toast.
void AscendEquipmentView::SetIsAscendable(bool value) {
    _isAscendable = value;
    if (btnAscend) btnAscend->SetGrayscale(!value);
}

// Used as the input lock for the whole screen during selection and ascension. Each path that turns
// it off must turn it on again, failures included.
void AscendEquipmentView::SetInteractable(bool on) {
    if (canvasGroup) canvasGroup->SetInteractable(on);
}

platform::Task<Quendar::Core::Result<>> AscendEquipmentView::InitializeAsync(
    platform::CancellationToken token) {
    auto linked = Linked(token);
    if (btnReturn) Quendar::Core::Utils::UIUtils::Inject(*btnReturn, this, [this] { OnClickReturn(); });
    if (btnAscend) btnAscend->SetAction(this, [this] { OnClickAscend(); });
    if (containerEquipment)
        containerEquipment->Initialize([this](EquipmentType type) { OnClickFilterType(type); },
                                       [this] { OnClickQuickAscend(); });
    // Started without waiting, so a slow or failing material row doesn't hold up the screen;
    // failures go to the log.
    if (containerMaterials)
        platform::LogFailures(IgnoreResult(containerMaterials->InitializeAsync(linked.Token()))).Forget();
    co_return co_await BaseView::InitializeAsync(linked.Token());
}

// Shared first step of setup and refresh. It resets the mode flags before any cell is built, since
// GetUITag reads _isSelectingAscend, and takes a new snapshot of the ascendable items that the
// later filter and selection steps work from.
void AscendEquipmentView::OpenChoosingMode(std::shared_ptr<Quendar::Navigation::IViewState> viewState) {
    // A state of another type, or null, keeps the previous one, so the controller from the last
    // valid state stays in use.
    if (auto state = std::dynamic_pointer_cast<const State>(viewState)) _viewState = std::move(state);
    // While this is false, OnClickFilterType ignores the filter's callbacks. It turns true once
    // the screen is ready to rebuild its list on a filter change.
    _isOpening = false;
    _isSelectingAscend = false;
    SetInteractable(true);
    ActiveButton(true);
    _equipmentsAscend = API::GetEquipmentsCanAscend();
}

platform::Task<> AscendEquipmentView::SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                                 platform::CancellationToken token) {
    OpenChoosingMode(viewState);
    {
        // The inner block keeps the linked source alive until the three tasks are done and drops
        // it before the filter is touched.
        auto linked = Linked(token);
        auto character = SetupCharacter(kCharacterId, linked.Token());
        auto row = containerMaterials ? containerMaterials->SetupMainMaterialAsync(
                                            ContainerMaterials::State::Empty(), linked.Token())
                                      : platform::CompletedTask();
        auto list =
            RefreshResourcesAsync(_equipmentsAscend, true, false,
                                  Bound(&AscendEquipmentView::OnClickChooseEquipmentAscend), linked.Token());
        co_await platform::WhenAll(std::move(character), std::move(row), std::move(list));
    }
    // The filter back to every type: its callback builds nothing yet, so the list above stays.
    if (containerEquipment) containerEquipment->ResetFilter(EquipmentType::None);
    _isOpening = true;
}

// Unlike SetupAsync, it doesn't build the item list itself: it leaves that to the filter callback,
// which keeps the chosen type and the scroll position.
platform::Task<> AscendEquipmentView::RefreshAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                                   platform::CancellationToken token) {
    OpenChoosingMode(viewState);
    {
        auto linked = Linked(token);
        auto character = SetupCharacter(kCharacterId, linked.Token());
        auto row = containerMaterials ? containerMaterials->SetupMainMaterialAsync(
                                            ContainerMaterials::State::Empty(), linked.Token())
                                      : platform::CompletedTask();
        co_await platform::WhenAll(std::move(character), std::move(row));
    }
    // Must come before ResetCurrentFilter: with the flag still false the callback would return
    // early and the list would keep showing the old items.
    _isOpening = true;
    // Rebuilds the list from the new items, without motion, where it was scrolled to.
    if (containerEquipment) containerEquipment->ResetCurrentFilter();
}

platform::Task<> AscendEquipmentView::ShowAsync(platform::CancellationToken token) {
    if (!::Game::MainMenu::IsInstalled()) co_return;
    auto linked = Linked(token);
    // Shows the menu with no flags while this view is up; OnClickReturn shows it with all of them
    // again.
    co_await ::Game::MainMenu::Get().ShowAsync(MainMenuFlags::None, linked.Token());
}

// Puts the character and the dialog in their start poses, loads both at once, then plays one
// entrance sequence. Missing parts are skipped one by one, so the view also works without a dialog
// or a skeleton.
platform::Task<> AscendEquipmentView::SetupCharacter(int32_t characterId, platform::CancellationToken token) {
    ContainerAscendDialog* dialog = containerAscendDialog;
    if (dialog && dialog->alphaContent) {
        // Running tweens are killed before the start values are set; otherwise a tween left from
        // an earlier opening would go on overwriting them.
        platform::Tweens::Kill(dialog->alphaContent);
        dialog->alphaContent->SetAlpha(0);
    }
    if (dialog && dialog->rectContent) {
        platform::Tweens::Kill(dialog->rectContent);
        dialog->rectContent->SetAnchoredPosition({150, 0});
    }
    platform::RectTransform* characterRect =
        skeletonGraphic ? platform::AsRect(&skeletonGraphic->gameObject()) : nullptr;
    // Starts transparent so the character isn't seen while it loads; the sequence below brings it
    // to white.
    if (skeletonGraphic) skeletonGraphic->SetColor(ColorUtils::WhiteClear);
    if (characterRect) {
        platform::Tweens::Kill(characterRect);
        characterRect->SetAnchoredPosition({50, 70});
    }
    std::vector<platform::Task<>> parts;
    if (skeletonGraphic)
        parts.push_back(
            IgnoreResult(Skeletons::SetupCharacterGraphicAsync(*skeletonGraphic, characterId, token)));
    if (dialog)
        parts.push_back(dialog->SetupAsync(
            ContainerAscendDialog::State("", kChoosePrompt, ContainerAscendDialog::DialogShowMode::DoMove),
            token));
    co_await platform::WhenAll(std::move(parts));
    if (skeletonGraphic) {
        try {
            // A skeleton without this animation is logged and the entrance goes on, rather than
            // failing the whole setup.
            Skeletons::SetAnimation(*skeletonGraphic, Skeletons::Name::Idle, true);
        } catch (const platform::Exception& e) {
            platform::Console::Error(std::string("AscendEquipmentView: no idle animation: ") + e.what());
        }
    }
    if (dialog) dialog->OnShow(true);
    // Runs after the dialog is set up because the choice of arrow depends on the height its
    // content gives it.
    SetDialogArrows();
    // With all parts present, the character slides for 0.25 s while its color fades in over 0.3 s.
    // The dialog starts at 0.3 s, is opaque at 0.6 s and comes to rest at 0.7 s.
    auto sequence = platform::Tweens::Sequence();
    if (characterRect) sequence->Append(platform::Tweens::AnchorPosX(characterRect, -130, 0.25f));
    if (skeletonGraphic)
        sequence->Join(platform::Tweens::ColorTo(skeletonGraphic, platform::Color::white(), 0.3f));
    sequence->AppendInterval(0.25f);
    // Joined to the interval: from 0.3 s on, the dialog fades in and slides into place.
    if (dialog && dialog->alphaContent) sequence->Join(platform::Tweens::Fade(dialog->alphaContent, 1, 0.3f));
    if (dialog && dialog->rectContent) {
        auto move = platform::Tweens::AnchorPos(dialog->rectContent, {0, 0}, 0.4f);
        move->SetEase(platform::Ease::OutBack);
        sequence->Join(move);
    }
    // Ties the sequence to this game object, so it doesn't go on moving parts of a destroyed view.
    sequence->SetLink(&gameObject());
}

// Builds the tag from the current state at each call: in a slot gives Selected, enough materials
// adds Ascend. The lock is added in the selecting mode alone, so a locked item looks normal and
// can be tapped while choosing what to ascend.
EquipmentFlag AscendEquipmentView::GetUITag(const EquipmentModel& item) {
    EquipmentFlag tag = API::IsEquipmentInSlot(item.guid) ? EquipmentFlag::Selected : EquipmentFlag::None;
    if (API::GuidSufficientAscend().count(item.guid)) tag = With(tag, EquipmentFlag::Ascend);
    if (_isSelectingAscend && API::GetLockState(item.guid) == LockState::Locked) tag = With(tag, kLockedTag);
    return tag;
}

// This is a plain function that returns a task, not a coroutine: items is read in full before it
// returns, so a caller may pass a local vector. Made into a coroutine, it could read that
// reference after the vector is gone.
platform::Task<> AscendEquipmentView::RefreshResourcesAsync(
    const std::vector<EquipmentModel>& items, bool isShowMotion, bool isKeepPosition,
    EquipmentElementState::ItemClickedCallback cellCallback, platform::CancellationToken token) {
    // Refilled in place, so the shared pointer stays the same. A cell's index is its position in
    // items, not in _equipmentsAscend, and SelectAsync later reads this list as it was last
    // filtered.
    _equipmentStates->clear();
    for (size_t i = 0; i < items.size(); ++i)
        _equipmentStates->emplace_back(static_cast<int32_t>(i), items[i], GetUITag(items[i]), cellCallback,
                                       EquipmentElementState::HideTooltipCallback{});
    if (!containerEquipment) return platform::CompletedTask();
    return containerEquipment->SetupAsync(Items(isShowMotion, _equipmentStates, isKeepPosition),
                                          std::move(token));
}

// True is the choosing mode, with the filter and the quick-ascend button; false is the selecting
// mode, with the ascend button instead.
void AscendEquipmentView::ActiveButton(bool isActive) {
    if (containerEquipment) {
        containerEquipment->ActiveFilter(isActive);
        containerEquipment->ActiveButtonAscend(isActive);
    }
    if (btnAscend) btnAscend->gameObject().SetActive(!isActive);
    if (!isActive || !containerEquipment) return;
    std::vector<EquipmentModel> newResources, rewards;
    // Only the success or failure of the call is used here; both output vectors are dropped.
    // Success lights the notification, an error grays the button.
    const bool error = API::TryQuickAscend(true, newResources, rewards).IsErr();
    containerEquipment->ActiveNotiAscend(!error);
    containerEquipment->SetGrayscaleButtonAscend(error);
}

// Rebuilds the choosing list for one type, None meaning no filter. It also serves the resets made
// by code, not just taps, and draws without motion at the kept scroll position.
void AscendEquipmentView::OnClickFilterType(EquipmentType type) {
    if (!_isOpening) return;
    std::vector<EquipmentModel> items;
    if (type == EquipmentType::None) {
        items = _equipmentsAscend;
    } else {
        for (const EquipmentModel& item : _equipmentsAscend)
            if (item.GetEquipmentType() == type) items.push_back(item);
    }
    platform::LogFailures(RefreshResourcesAsync(items, false, true,
                                                Bound(&AscendEquipmentView::OnClickChooseEquipmentAscend),
                                                GetDestroyCancellationToken()))
        .Forget();
}

void AscendEquipmentView::OnClickChooseEquipmentAscend(int32_t index, int32_t guid,
                                                       platform::RectTransform* rect) {
    platform::LogFailures(OnClickChooseEquipmentAscendAsync(index, guid, rect, GetDestroyCancellationToken()))
        .Forget();
}

platform::Task<> AscendEquipmentView::OnClickChooseEquipmentAscendAsync(int32_t index, int32_t guid,
                                                                        platform::RectTransform* rect,
                                                                        platform::CancellationToken token) {
    // A failure part-way would leave the screen blocked; it goes back to choosing instead.
    std::string failure;
    try {
        co_await SelectAsync(index, guid, rect, token);
        co_return;
    } catch (const platform::Exception& e) {
        // Cancellation is passed on untouched, since the view may be going away and its widgets
        // should not be driven back to the choosing mode.
        if (e.IsCancellation()) throw;
        failure = e.what();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    platform::Console::Error("AscendEquipmentView: choosing the item failed: " + failure);
    BackToChoosingMode();
    SetInteractable(true);
}

// Enters the selecting mode for one item: computes its slots, then derives the material list from
// the cells on screen. Input stays blocked until the last await; if one throws,
// OnClickChooseEquipmentAscendAsync restores the screen.
platform::Task<> AscendEquipmentView::SelectAsync(int32_t, int32_t guid, platform::RectTransform* rect,
                                                  platform::CancellationToken token) {
    SetInteractable(false);
    ActiveButton(false);
    // Set before any cell is tagged, because GetUITag adds the lock tag only when this is true.
    _isSelectingAscend = true;
    _selectedAscend = API::GetEquipment(guid);
    if (_selectedAscend.IsEmpty()) {
        platform::Console::Error("AscendEquipmentView: no item of guid " + std::to_string(guid));
        BackToChoosingMode();
        SetInteractable(true);
        co_return;
    }
    const auto materials = API::GetEquipmentsForUpgradeMaterials(_equipmentsAscend, _selectedAscend);
    _temporarilyLockIndex.clear();
    // The counters hold how many slots of each kind are still open. One exact and two same-type
    // materials give 1 and 2, so three picks are needed before AllSlotsFilled is true.
    _conditions.clear();
    _conditions[EquipmentMaterialTag::Exact] = static_cast<int32_t>(materials.exact.size());
    _conditions[EquipmentMaterialTag::SameType] = static_cast<int32_t>(materials.sameType.size());
    RefreshMaterial(NextRarityOf(_selectedAscend.rarity), materials.exact, materials.sameType);
    ShowDialogSelectionEquipment(_selectedAscend);
    // An item that needs no materials has counters of zero and can be ascended at once.
    SetIsAscendable(AllSlotsFilled());

    _equipmentMaterialStates->clear();
    const EquipmentType type = _selectedAscend.GetEquipmentType();
    // Cells of the item's type fall into three groups: the item itself, ticked, where a tap goes
    // back to choosing; candidates, where a tap picks them; and the rest, locked, where a tap
    // shows a toast. Other types are left out.
    for (const EquipmentElementState& cell : *_equipmentStates) {
        if (cell.equipmentType != type) continue;
        // Positions are counted anew because skipped cells shift the rest: if cells 0 and 1 are of
        // another type, cell 2 becomes 0. The material handlers index this list with that number.
        const auto at = static_cast<int32_t>(_equipmentMaterialStates->size());
        const EquipmentModel& item = cell.equipmentModel;
        if (item.guid == _selectedAscend.guid)
            _equipmentMaterialStates->push_back(
                Rebuilt(cell, at, With(cell.uiTag, kTicked),
                        Bound(&AscendEquipmentView::OnClickChangeEquipmentToAscend)));
        else if (materials.candidates.count(item.guid))
            _equipmentMaterialStates->emplace_back(at, item, GetUITag(item),
                                                   Bound(&AscendEquipmentView::OnClickChooseMaterial),
                                                   EquipmentElementState::HideTooltipCallback{});
        else
            _equipmentMaterialStates->push_back(
                Rebuilt(cell, at, With(cell.uiTag, kLockedTag), &AscendEquipmentView::OnClickLockEquipment));
    }
    // Awaited before the list is replaced, since rect came with the tapped cell of the list still
    // on screen.
    if (containerMaterials) co_await containerMaterials->ShowTrailMainMaterial(rect, token);
    if (containerEquipment)
        co_await containerEquipment->SetupAsync(Items(false, _equipmentMaterialStates, false), token);
    SetInteractable(true);
}

// Yields None when the config isn't loaded or has no row for this rarity, so callers get a usable
// value in both cases.
EquipmentRarity AscendEquipmentView::NextRarityOf(EquipmentRarity rarity) {
    const auto conditions = Config::Loader::Equipments::EquipmentAscendConditionConfig();
    if (!conditions) return EquipmentRarity::None;
    const auto row = conditions->Get(rarity);
    return row ? row.Value->nextRarity : EquipmentRarity::None;
}

bool AscendEquipmentView::AllSlotsFilled() const {
    int32_t open = 0;
    for (const auto& [tag, count] : _conditions) open += count;
    return open == 0;
}

// Builds the row: the chosen item, the result at the next rarity, and the open slots. Exact slots
// come first and same-type ones after, so with one and two of them slot 0 is exact and slots 1 and
// 2 are same-type.
void AscendEquipmentView::RefreshMaterial(EquipmentRarity nextRarity,
                                          const std::vector<Material>& exactMaterials,
                                          const std::vector<Material>& sameTypeMaterials) {
    MaterialElementState from(-1, false, Material(0, _selectedAscend, EquipmentMaterialTag::Any),
                              EquipmentFlag::None,
                              Bound(&AscendEquipmentView::OnClickChangeEquipmentToAscend));
    // The result doesn't exist yet, so it gets guid -1 with the config id of the chosen item.
    MaterialElementState to(-1, false, Material(1, EquipmentModel(-1, _selectedAscend.configId, nextRarity)),
                            EquipmentFlag::None, Bound(&AscendEquipmentView::OnClickPreviewEquipment));
    // Picks from the previous selection are dropped here, not on the way back to choosing.
    _selectedMaterial.clear();
    _baseMaterials.clear();
    for (const Material& material : exactMaterials)
        _baseMaterials.emplace_back(-1, true, material, EquipmentFlag::ActiveDarken);
    for (const Material& material : sameTypeMaterials)
        _baseMaterials.emplace_back(-1, true, material,
                                    EquipmentFlag::ActiveDarken | EquipmentFlag::IconTypeSymbol);
    _currentMaterials->clear();
    // A separate copy of the open slots: picks overwrite _currentMaterials, while _baseMaterials
    // stays as built and supplies the empty look when a material is taken out.
    _currentMaterials = std::make_shared<MaterialList>(_baseMaterials);
    if (containerMaterials)
        platform::LogFailures(
            containerMaterials->SetupMainMaterialAsync(
                ContainerMaterials::State(std::move(from), std::move(to), _currentMaterials, false),
                GetDestroyCancellationToken()))
            .Forget();
}

void AscendEquipmentView::ShowDialogSelectionEquipment(const EquipmentModel& item) {
    const auto [name, description, stats] = Operations::GetEquipmentDialog(item);
    if (!containerAscendDialog) return;
    platform::LogFailures(containerAscendDialog->SetupAsync(
                              ContainerAscendDialog::State(
                                  name, description, ContainerAscendDialog::DialogShowMode::Immediate, stats),
                              GetDestroyCancellationToken()))
        .Forget();
    containerAscendDialog->OnShow(false);
    SetDialogArrows();
}

// Exactly one arrow is asked to show. A dialog higher than kArrowRightAbove uses the right one; an
// equal or lower height, or no dialog, uses the bottom one.
void AscendEquipmentView::SetDialogArrows() {
    const bool right = containerAscendDialog && containerAscendDialog->ContainerHeight() > kArrowRightAbove;
    Show(rectArrowDialogRight, right);
    Show(rectArrowDialogBottom, !right);
}

// Pushes the edited cells to the container without motion and at the kept scroll position, so the
// list doesn't jump under the player's finger.
void AscendEquipmentView::RedrawMaterialList() {
    if (containerEquipment)
        platform::LogFailures(containerEquipment->SetupAsync(Items(false, _equipmentMaterialStates, true),
                                                             GetDestroyCancellationToken()))
            .Forget();
}

// Puts the tapped item into a slot that accepts it. The counter, the guid-to-slot map, the slot
// and the cell change together, and OnClickRemoveMaterial undoes the same four.
void AscendEquipmentView::OnClickChooseMaterial(int32_t index, int32_t guid, platform::RectTransform* rect) {
    CellList& cells = *_equipmentMaterialStates;
    if (index < 0 || static_cast<size_t>(index) >= cells.size()) return;
    // Copied, not referenced, because the cell it comes from is replaced further down.
    const EquipmentModel item = cells[index].equipmentModel;
    std::vector<Material> open;
    // Only open slots are offered for matching, so a filled one isn't proposed again.
    for (const MaterialElementState& slot : *_currentMaterials)
        if (slot.isNotUsed) open.push_back(slot.material);
    RetentionLayer::EquipmentMaterial condition;
    const auto match = API::IsMatchMaterialAscend(_selectedAscend, item, open, condition);
    // Nothing has been changed at this point, so a refused item leaves the selection as it was.
    if (match.IsErr()) {
        Toast(match.Message.value_or(std::string()));
        return;
    }
    const int32_t slot = match.Value;
    _conditions[condition.tag] -= 1;
    // Has to run before the slot is overwritten, as it finds the earlier occupant through the
    // slot's state.
    TryDeselectEquipment(slot);
    _selectedMaterial[guid] = slot;
    MaterialElementState filled;
    if (slot >= 0 && static_cast<size_t>(slot) < _currentMaterials->size()) {
        const MaterialElementState& old = (*_currentMaterials)[slot];
        // The slot stores the position of the cell, not its own, so that removing or replacing the
        // material can find the cell to untick.
        filled = MaterialElementState(
            index, false,
            Material(old.material.index, item, old.material.tagCondition, old.material.equipmentType),
            EquipmentFlag::None, Bound(&AscendEquipmentView::OnClickRemoveMaterial));
        (*_currentMaterials)[slot] = filled;
    }
    cells[index] = Rebuilt(cells[index], cells[index]._elementIndex, With(cells[index].uiTag, kTicked),
                           Bound(&AscendEquipmentView::OnClickRemoveMaterial));
    SetIsAscendable(AllSlotsFilled());
    if (containerMaterials) {
        containerMaterials->SetupSubMaterial(slot, filled, _isAscendable);
        containerMaterials->ShowTrailSubMaterial(slot, rect);
    }
    // Once the last slot is filled, the remaining free cells are locked. With cell 0 the chosen
    // item, 1 a picked material, 2 locked and 3 and 4 free, only 3 and 4 are locked and
    // remembered, so cell 2 stays locked when they are released.
    if (_isAscendable) {
        for (size_t p = 0; p < cells.size(); ++p) {
            const EquipmentFlag tag = cells[p].uiTag;
            if (HasFlag(tag, EquipmentFlag::Lock) || HasFlag(tag, EquipmentFlag::Tick)) continue;
            _temporarilyLockIndex.insert(static_cast<int32_t>(p));
            cells[p] = Rebuilt(cells[p], static_cast<int32_t>(p), With(tag, kLockedTag),
                               &AscendEquipmentView::OnClickFullSlotAscend);
        }
    }
    RedrawMaterialList();
}

// Bound to both the filled slot and the ticked cell. The index is that of the cell in either case,
// while the slot is looked up by guid; a guid that isn't picked, as on a repeated tap, changes
// nothing.
void AscendEquipmentView::OnClickRemoveMaterial(int32_t index, int32_t guid, platform::RectTransform*) {
    const auto found = _selectedMaterial.find(guid);
    if (found == _selectedMaterial.end()) return;
    const int32_t slot = found->second;
    _selectedMaterial.erase(found);
    if (slot >= 0 && static_cast<size_t>(slot) < _currentMaterials->size() &&
        static_cast<size_t>(slot) < _baseMaterials.size()) {
        const MaterialElementState& base = _baseMaterials[slot];
        (*_currentMaterials)[slot] = base;
        // Gives the slot back to the counter it was taken from: with every slot filled the sum
        // goes from 0 to 1 and the ascend button turns gray again.
        _conditions[base.material.tagCondition] += 1;
        SetIsAscendable(AllSlotsFilled());
        if (containerMaterials) {
            containerMaterials->SetupSubMaterial(slot, base, _isAscendable);
            containerMaterials->HideTrail();
        }
    }
    CellList& cells = *_equipmentMaterialStates;
    bool replaced = false;
    if (index >= 0 && static_cast<size_t>(index) < cells.size()) {
        cells[index] = Rebuilt(cells[index], cells[index]._elementIndex, Without(cells[index].uiTag, kTicked),
                               Bound(&AscendEquipmentView::OnClickChooseMaterial));
        replaced = true;
    }
    // Releases just the cells that were locked because the slots were full. They were free
    // candidates before, so choosing is their tap again.
    for (int32_t p : _temporarilyLockIndex) {
        if (p < 0 || static_cast<size_t>(p) >= cells.size()) continue;
        cells[p] = Rebuilt(cells[p], cells[p]._elementIndex, Without(cells[p].uiTag, kLockedTag),
                           Bound(&AscendEquipmentView::OnClickChooseMaterial));
        replaced = true;
    }
    // Cleared even if nothing was locked, so the next full selection starts from an empty set.
    _temporarilyLockIndex.clear();
    if (replaced) RedrawMaterialList();
}

// Unticks the cell whose material sits in this slot and reopens the slot's counter. An open slot
// has index -1 and falls out at the range check, so calling this for an empty slot does nothing.
void AscendEquipmentView::TryDeselectEquipment(int32_t slot) {
    if (!containerMaterials) return;
    const auto& states = containerMaterials->CurrentStates();
    if (slot < 0 || static_cast<size_t>(slot) >= states.size()) return;
    const MaterialElementState& state = states[slot];
    CellList& cells = *_equipmentMaterialStates;
    if (state.index < 0 || static_cast<size_t>(state.index) >= cells.size()) return;
    _conditions[state.material.tagCondition] += 1;
    EquipmentElementState& cell = cells[state.index];
    cell = Rebuilt(cell, cell._elementIndex, Without(cell.uiTag, kTicked),
                   Bound(&AscendEquipmentView::OnClickChooseMaterial));
}

void AscendEquipmentView::BackToChoosingMode() {
    // Comes before the filter reset: the list is rebuilt through GetUITag, which would otherwise
    // still mark locked items.
    _isSelectingAscend = false;
    if (containerEquipment) containerEquipment->ResetCurrentFilter();
    ActiveButton(true);
    if (containerMaterials) {
        platform::LogFailures(containerMaterials->SetupMainMaterialAsync(ContainerMaterials::State::Empty(),
                                                                         GetDestroyCancellationToken()))
            .Forget();
        containerMaterials->HideTrail();
    }
    if (containerAscendDialog) {
        platform::LogFailures(containerAscendDialog->SetupAsync(
                                  ContainerAscendDialog::State("", kChoosePrompt,
                                                               ContainerAscendDialog::DialogShowMode::DoMove),
                                  GetDestroyCancellationToken()))
            .Forget();
        containerAscendDialog->OnShow(false);
    }
    SetDialogArrows();
}

void AscendEquipmentView::OnClickChangeEquipmentToAscend(int32_t, int32_t, platform::RectTransform*) {
    BackToChoosingMode();
}

// Shows the chosen item as it would be after ascending: same guid and config id, next rarity.
void AscendEquipmentView::OnClickPreviewEquipment(int32_t, int32_t, platform::RectTransform*) {
    Operations::ShowEquipmentInfoPreview(
        EquipmentModel(_selectedAscend.guid, _selectedAscend.configId, NextRarityOf(_selectedAscend.rarity)));
}

// Tap on a cell that is locked only while the slots are full; taking a material out gives it back
// its choosing tap.
void AscendEquipmentView::OnClickFullSlotAscend(int32_t, int32_t, platform::RectTransform*) {
    Toast(kLocked);
}

// Tap on a cell that can't serve as material for the chosen item; it stays locked for as long as
// this selection lasts.
void AscendEquipmentView::OnClickLockEquipment(int32_t, int32_t, platform::RectTransform*) {
    Toast(kLocked);
}

void AscendEquipmentView::OnClickAscend() {
    if (!_isAscendable) {
        Toast(kNotEnough);
        return;
    }
    // One ascension at a time: the materials of a second tap are already spent.
    if (_isAscending || !_viewState || !_viewState->AscendController) return;
    std::set<int32_t> materials;
    // Only the guids are passed on; which slot each one filled matters to this screen alone.
    for (const auto& [guid, slot] : _selectedMaterial) materials.insert(guid);
    platform::LogFailures(AscendOnceAsync(_selectedAscend, std::move(materials))).Forget();
}

// Item and materials are taken by value because the caller doesn't wait for the task, and its
// locals and the selection fields may change while it runs.
platform::Task<> AscendEquipmentView::AscendOnceAsync(EquipmentModel item, std::set<int32_t> materials) {
    _isAscending = true;
    SetInteractable(false);
    // A local copy keeps the controller alive across the await, even if a refresh replaces
    // _viewState meanwhile.
    auto controller = _viewState->AscendController;
    // The view may be destroyed before the controller finishes, so the flags are touched only
    // after the weak pointer shows it is still alive.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    auto release = [this, alive] {
        if (auto self = alive.lock(); self && self->IsAlive()) {
            _isAscending = false;
            SetInteractable(true);
        }
    };
    try {
        co_await controller->AscendAsync(item, std::move(materials), GetDestroyCancellationToken());
    } catch (...) {
        // Cancellation and errors also lift the block before going on to the log; without this the
        // view could not ascend again.
        release();
        throw;
    }
    release();
}

void AscendEquipmentView::OnClickQuickAscend() {
    if (!_viewState || !_viewState->AscendController) return;
    auto controller = _viewState->AscendController;
    platform::LogFailures(controller->QuickAscendAsync(GetDestroyCancellationToken())).Forget();
}

void AscendEquipmentView::OnClickReturn() {
    if (!::Game::MainMenu::IsInstalled()) return;
    // Showing the menu and switching to its equipment tab are both started without waiting for
    // each other; a failure in either is logged.
    platform::LogFailures(
        ::Game::MainMenu::Get().ShowAsync(MainMenuFlags::All, GetDestroyCancellationToken()))
        .Forget();
    platform::LogFailures(
        ::Game::MainMenu::Get().SwitchViewAsync(MainMenuFooterType::Equipment, GetDestroyCancellationToken()))
        .Forget();
}

// Copies the settings and the widget references only. The selection, the view state and the cell
// lists start fresh from the constructor, so two clones don't share a list. The references still
// point at the source's widgets until RemapReferences runs.
std::shared_ptr<platform::Component> AscendEquipmentView::Clone() const {
    auto copy = std::make_shared<AscendEquipmentView>();
    copy->renderMode = renderMode;
    copy->canTransitionToSelf = canTransitionToSelf;
    copy->canvasGroup = canvasGroup;
    copy->skeletonGraphic = skeletonGraphic;
    copy->containerMaterials = containerMaterials;
    copy->containerEquipment = containerEquipment;
    copy->containerAscendDialog = containerAscendDialog;
    copy->rectArrowDialogBottom = rectArrowDialogBottom;
    copy->rectArrowDialogRight = rectArrowDialogRight;
    copy->btnAscend = btnAscend;
    copy->btnReturn = btnReturn;
    return copy;
}

void AscendEquipmentView::RemapReferences(const platform::CloneMap& map) {
    // Rect transforms are mapped through their game object and fetched again from the result; a
    // null reference stays null.
    auto rect = [&map](platform::RectTransform* r) {
        return r ? platform::AsRect(map.Map(&r->gameObject())) : nullptr;
    };
    canvasGroup = map.MapComponent(canvasGroup);
    skeletonGraphic = map.MapComponent(skeletonGraphic);
    containerMaterials = map.MapComponent(containerMaterials);
    containerEquipment = map.MapComponent(containerEquipment);
    containerAscendDialog = map.MapComponent(containerAscendDialog);
    rectArrowDialogBottom = rect(rectArrowDialogBottom);
    rectArrowDialogRight = rect(rectArrowDialogRight);
    btnAscend = map.MapComponent(btnAscend);
    btnReturn = map.MapComponent(btnReturn);
}

}  // namespace Game::Frontend::UI::View::AscendEquipment
