/*
 * Feeds a virtual list with progression cells as its delegate and loads it twice per set-up. The
 * first load reports zero heights, so that cells are handed out and their set-up tasks collect in
 * _tasks; once those finish, the second load reports the sizes stored in the step records.
 * InitializeAsync has to run before SetupAsync, since it installs the delegate and the listeners.
 * Set-up leaves the canvas group transparent until Show fades it in, and OnDestroy undoes the
 * registration.
 */
#include "meta_ui/class_progression/container_class_progression_reward.h"

#include <utility>

#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/tooltip_system.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"

namespace Game::Frontend::UI::Popup::ClassProgressionReward::Container {
namespace {

using Collections::ContainerBaseClassProgressionElement;

// Drops the cell's Result, turning the initialization into a plain task that OnCellViewCreated can
// detach.
platform::Task<> StartInitialize(ContainerBaseClassProgressionElement* cell,
                                 platform::CancellationToken token) {
    (void)co_await cell->InitializeAsync(std::move(token));
}

}  // namespace

bool operator==(const ContainerClassProgressionRewardState& a,
                const ContainerClassProgressionRewardState& b) noexcept {
    if (a.itemStates.size() != b.itemStates.size()) return false;
    for (size_t i = 0; i < a.itemStates.size(); ++i) {
        const auto& x = a.itemStates[i];
        const auto& y = b.itemStates[i];
        // The same record, or null on both sides, is equal without a deep comparison. Past this
        // line a null on either side means the two differ, which also protects the dereference.
        if (x == y) continue;
        if (!x || !y || !(*x == *y)) return false;
    }
    return true;
}

platform::Task<Quendar::Core::Result<>> ContainerClassProgressionReward::InitializeAsync(
    platform::CancellationToken) {
    // The flag keeps a repeated call from adding the listeners twice. It stays false while the
    // list is not alive, so a later call can still register.
    if (!_initialized && platform::IsAlive(scroller)) {
        _initialized = true;
        scroller->Delegate = this;
        // Lets OnDestroy find out whether the list still exists without going through the raw
        // scroller pointer.
        listAlive_ = scroller->weak_from_this();
        created_ = scroller->cellViewInstantiated.AddListener(
            [this](platform::VirtualList& list, platform::VirtualListCellView* view) {
                OnCellViewCreated(list, view);
            });
        scrolling_ = scroller->scrollerScrollingChanged.AddListener(
            [](platform::VirtualList& list, bool on) { OnScrollingChanged(list, on); });
    }
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerClassProgressionReward::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    // Hides the list while it is loaded, measured and loaded again.
    if (platform::IsAlive(canvasGroup)) canvasGroup->SetAlpha(0);
    if (!platform::IsAlive(scroller)) co_return;
    // A kind without a template fails here, before the list has handed out anything.
    for (const auto& record : _state.itemStates) (void)GetTemplate(record->rewardType);
    // Measuring pass: every height 0, so every step in view is handed out and measures itself.
    _isPopulateData = false;
    scroller->ReloadData(1);
    {
        // The tasks are moved out before the wait, so a cell handed out meanwhile adds its task to
        // an empty _tasks and not to the batch being awaited. The batch also holds tasks left from
        // the previous display pass and from scrolling since then.
        auto pending = std::move(_tasks);
        _tasks.clear();
        co_await platform::WhenAll(std::move(pending));
    }
    // The list may have been destroyed during the wait, so the check from before it no longer
    // holds.
    if (!platform::IsAlive(scroller)) co_return;
    // Display pass: the measured heights; what these cells start is awaited by the next set-up.
    _isPopulateData = true;
    scroller->ReloadData(1);
    scroller->JumpToDataIndex(GetLatestUnlockItem(), 0, 0, true);
}

// Swaps the records and refreshes the active cells only. No measuring pass runs and no jump is
// made, unlike in SetupAsync.
void ContainerClassProgressionReward::Refresh(State state) {
    _state = std::move(state);
    if (platform::IsAlive(scroller)) scroller->RefreshActiveCellViews();
}

void ContainerClassProgressionReward::Show(platform::CancellationToken) {
    if (!platform::IsAlive(canvasGroup)) return;
    // Ends a fade still running on this group, so that two tweens do not drive the same alpha.
    platform::Tweens::Kill(canvasGroup);
    auto fade = platform::Tweens::Fade(canvasGroup, 1, kFadeSeconds);
    fade->SetEase(platform::Ease::OutQuad);
}

int ContainerClassProgressionReward::GetNumberOfCells(platform::VirtualList&) {
    return static_cast<int>(_state.itemStates.size());
}

float ContainerClassProgressionReward::GetCellViewSize(platform::VirtualList&, int dataIndex) {
    if (!_isPopulateData) return 0;
    const auto& record = _state.itemStates.at(static_cast<size_t>(dataIndex));
    return record ? record->CellSize() : 0;
}

platform::VirtualListCellView* ContainerClassProgressionReward::GetCellView(platform::VirtualList& list,
                                                                            int dataIndex, int) {
    const auto& record = _state.itemStates.at(static_cast<size_t>(dataIndex));
    // Set before the cell's set-up starts, so the record already carries the list's spacing when
    // the cell works with it.
    record->SetCellSpacing(list.settings().spacing);
    platform::VirtualListCellView* view = list.GetCellView(GetTemplate(record->rewardType));
    // The view is returned at once while its set-up is still pending. The task is tied to this
    // component's destroy token, not to the token given to SetupAsync.
    if (auto* cell = dynamic_cast<ContainerBaseClassProgressionElement*>(view))
        _tasks.push_back(cell->SetupAsync(record, GetDestroyCancellationToken()));
    return view;
}

// The order of templates matters where two cell classes report the same kind:
// ContainerUnlockRecipe and ContainerUnlockRecipeObsolete both serve UnlockRecipe, and the earlier
// live one wins.
ContainerBaseClassProgressionElement* ContainerClassProgressionReward::GetTemplate(
    Collections::ProgressionRewardType type) const {
    for (auto* cell : templates)
        if (platform::IsAlive(cell) && cell->RewardType() == type) return cell;
    platform::Throw(platform::ExceptionKind::KeyNotFound,
                    std::string(platform::EnumName(type)) + " out of range");
}

int32_t ContainerClassProgressionReward::GetLatestUnlockItem() const {
    // Returns the highest index that is not Unlocked: if 0 and 1 are not and 2 is, the result is
    // 1. The signed index lets an empty list start at -1, skip the loop and give 0.
    for (auto i = static_cast<int32_t>(_state.itemStates.size()) - 1; i >= 0; --i)
        if (_state.itemStates[static_cast<size_t>(i)]->lockState->Value() != LockState::Unlocked) return i;
    return 0;
}

void ContainerClassProgressionReward::OnCellViewCreated(platform::VirtualList&,
                                                        platform::VirtualListCellView* view) {
    // The list's event cannot be awaited, so initialization runs detached: failures are logged and
    // cancellation is ignored. It is not part of _tasks, so SetupAsync does not wait for it.
    if (auto* cell = dynamic_cast<ContainerBaseClassProgressionElement*>(view))
        platform::IgnoreCancellation(
            platform::LogFailures(StartInitialize(cell, GetDestroyCancellationToken())))
            .Forget();
}

void ContainerClassProgressionReward::OnScrollingChanged(platform::VirtualList&, bool) {
    // A resource tooltip opened from a cell closes when the list starts or stops moving.
    if (auto* tooltips = Quendar::Core::Utils::TooltipSystem::Instance()) tooltips->HideEconomy();
    Quendar::Core::Utils::GlobalTooltipController::ClearProcessor();
}

void ContainerClassProgressionReward::OnDestroy() {
    // The scroller is touched only while the list is alive. The created listener captures this
    // component and must not outlive it; the delegate is cleared only if no other owner has
    // replaced it.
    if (auto list = listAlive_.lock(); list && list->IsAlive()) {
        scroller->cellViewInstantiated.RemoveListener(created_);
        scroller->scrollerScrollingChanged.RemoveListener(scrolling_);
        if (scroller->Delegate == this) scroller->Delegate = nullptr;
    }
    listAlive_.reset();
}

std::shared_ptr<platform::Component> ContainerClassProgressionReward::Clone() const {
    // State, listeners and the initialized flag are not copied, so the copy needs its own
    // InitializeAsync.
    auto copy = std::make_shared<ContainerClassProgressionReward>();
    copy->canvasGroup = canvasGroup;
    copy->scroller = scroller;
    copy->templates = templates;
    return copy;
}

void ContainerClassProgressionReward::RemapReferences(const platform::CloneMap& map) {
    canvasGroup = map.MapComponent(canvasGroup);
    scroller = map.MapComponent(scroller);
    for (auto*& cell : templates) cell = map.MapComponent(cell);
}

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward::Container
