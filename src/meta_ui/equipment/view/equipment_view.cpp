/*
 * Drives the equipment screen: worn slots and stats, a filterable list of unworn items and the
 * equip tutorial. SetupAsync fills the containers while the view is transparent and not
 * interactable, then sets _isOpened; ShowAsync makes it visible and enables input once the show
 * tasks are done. Filter and slot taps are ignored until _isOpened is set. An empty slot's tap
 * changes the list's filter, whose callback rebuilds the shared _resources list from current data.
 * Work that outlives a call is tied to the view's destroy token or guarded by a weak pointer.
 */
#include "meta_ui/equipment/view/equipment_view.h"

#include <string>
#include <utility>

#include "meta/progression/tutorials_api.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/service_port.h"
#include "run/services/stat_operations.h"

namespace Game::Frontend::UI::View::Equipments {
namespace {

using API = Meta::API;
using Operations = Meta::Operations;
using Overlay = GameSystem::Port<GameSystem::ITutorialsController>;
using Tutorials = RetentionLayer::Tutorials::API;
using RetentionLayer::TutorialsType;

// How many equipment types there are, all types (None) included: the accepted slot indices.
constexpr int32_t kEquipmentTypeCount = 7;

}  // namespace

EquipmentView::EquipmentView() = default;
EquipmentView::~EquipmentView() = default;

// The token from this source ends with the caller's cancellation or with the view's destruction,
// whichever comes first.
platform::CancellationTokenSource EquipmentView::Linked(platform::CancellationToken token) {
    return platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
}

platform::Task<Quendar::Core::Result<>> EquipmentView::InitializeAsync(platform::CancellationToken token) {
    auto linked = Linked(token);
    // These handlers capture this directly. Filter changes may arrive before the view is set up,
    // and OnClickFilterType drops them while _isOpened is false.
    if (containerEquipment)
        containerEquipment->Initialize([this](EquipmentType type) { OnClickFilterType(type); },
                                       [this] { OnClickAscend(); });
    std::vector<platform::Task<>> parts;
    // Drops a part's result so that tasks of both kinds fit WhenAll. An error result from one part
    // therefore neither stops the others nor changes the Ok returned below.
    auto ignore = [](platform::Task<Quendar::Core::Result<>> task) -> platform::Task<> {
        (void)co_await task;
    };
    if (containerCharacterInfo)
        parts.push_back(ignore(containerCharacterInfo->InitializeAsync(linked.Token())));
    if (containerButton) parts.push_back(ignore(containerButton->InitializeAsync(linked.Token())));
    parts.push_back(ignore(BaseView::InitializeAsync(linked.Token())));
    co_await platform::WhenAll(std::move(parts));
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> EquipmentView::SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                           platform::CancellationToken token) {
    // Closed first, because the filter reset further down calls back into OnClickFilterType, which
    // would otherwise start a second list load.
    _isOpened = false;
    auto linked = Linked(token);
    // A state of another type, or null, leaves the previous _state in place.
    if (auto state = std::dynamic_pointer_cast<const State>(viewState)) _state = std::move(state);
    if (canvasGroup) {
        // A fade still running would overwrite the alpha set next, so it is stopped first. The
        // view then stays hidden and without input until ShowAsync.
        platform::Tweens::Kill(canvasGroup);
        canvasGroup->SetAlpha(0);
        canvasGroup->SetInteractable(false);
    }
    if (containerButton) containerButton->Setup();
    const auto data = API::GetCurrentData();
    std::vector<platform::Task<>> parts;
    if (containerNotis) parts.push_back(containerNotis->SetupAsync(linked.Token()));
    if (containerCharacterInfo)
        parts.push_back(containerCharacterInfo->SetupAsync(
            CharacterInfo::ContainerCharacterInfoState{
                data->slots, data->resources, GetStats(),
                platform::Delegate<int32_t>::Bind(this, &EquipmentView::OnClickSlotEmpty)},
            linked.Token()));
    // The arguments may be temporaries because LoadEquipmentsAsync reads them before it returns
    // its task. Worn items are removed there, not here.
    parts.push_back(LoadEquipmentsAsync(API::SortResources(data->resources), data->slots, true));
    parts.push_back(BaseView::SetupAsync(viewState, linked.Token()));
    co_await platform::WhenAll(std::move(parts));
    // The filter back to every type; its callback reloads nothing while the view is not open, so
    // the list just built stays.
    if (containerEquipment) containerEquipment->ResetFilter(EquipmentType::None);
    if (containerEquipment) {
        std::vector<EquipmentModel> newResources, rewards;
        // The badge depends on whether the call succeeds; the two lists it fills are local and are
        // discarded.
        containerEquipment->ActiveNotiAscend(!API::TryQuickAscend(true, newResources, rewards).IsErr());
    }
    // Set last, after the containers are filled and the filter is reset, so that from here on taps
    // reload the list.
    _isOpened = true;
}

platform::Task<> EquipmentView::ShowAsync(platform::CancellationToken token) {
    auto linked = Linked(token);
    if (canvasGroup) canvasGroup->SetAlpha(1);
    if (containerButton) containerButton->Show();
    std::vector<platform::Task<>> parts;
    if (containerCharacterInfo) parts.push_back(containerCharacterInfo->ShowAsync(linked.Token()));
    // The main menu is optional here: without one installed, the view shows just its own parts.
    if (::Game::MainMenu::IsInstalled())
        parts.push_back(::Game::MainMenu::Get().ShowAsync(MainMenuFlags::All, linked.Token()));
    parts.push_back(BaseView::ShowAsync(linked.Token()));
    co_await platform::WhenAll(std::move(parts));
    // The tutorial is detached, since it may wait for another overlay to finish and must not hold
    // up the show. It runs on the view's destroy token, not on the token passed in.
    platform::IgnoreCancellation(TriggerNotification()).Forget();
    // Input comes back after the show tasks have completed; if awaiting them throws, this line is
    // not reached and the view stays without input.
    if (canvasGroup) canvasGroup->SetInteractable(true);
}

platform::Task<> EquipmentView::HideAsync(platform::CancellationToken token) {
    if (containerNotis) co_await containerNotis->HideAsync(std::move(token));
}

// Refills _resources with the unworn items and hands it to the list container. This is a plain
// function, not a coroutine: sources and slots are read in full before it returns. Making it a
// coroutine that suspends before the loop would leave the references dangling, as callers pass
// temporaries and locals and may detach the task.
platform::Task<> EquipmentView::LoadEquipmentsAsync(const std::vector<EquipmentModel>& sources,
                                                    const std::vector<SlotModel>& slots,
                                                    bool isResourceMotion) {
    _resources->clear();
    // The callback is made from the function alone, without a view, so the cells keep no pointer
    // to this one through it.
    const auto click = Items::EquipmentElementState::ItemClickedCallback(&EquipmentView::OnClickEquipment);
    for (size_t i = 0; i < sources.size(); ++i) {
        const EquipmentModel& item = sources[i];
        bool worn = false;
        // An item counts as worn when a slot holds its guid, so two items with the same
        // configuration are still told apart.
        for (const SlotModel& slot : slots) worn = worn || slot.guid == item.guid;
        if (worn) continue;
        // The index is the position in sources, not in _resources, so skipped items leave gaps:
        // with three sources and the first one worn, the cells get 1 and 2.
        _resources->emplace_back(static_cast<int32_t>(i), item, API::GetEquipmentFlag(item), click,
                                 Items::EquipmentElementState::HideTooltipCallback{});
    }
    // _resources is refilled even without a container, so resources() stays current.
    if (!containerEquipment) return platform::CompletedTask();
    return containerEquipment->SetupAsync(Items::ContainerEquipmentState(isResourceMotion, _resources, false),
                                          GetDestroyCancellationToken());
}

// Rebuilds the list from current data for the chosen type, with None standing for no filter. The
// load is detached and its failures are logged.
void EquipmentView::OnClickFilterType(EquipmentType type) {
    if (!_isOpened) return;
    const auto data = API::GetCurrentData();
    std::vector<EquipmentModel> sources;
    if (type == EquipmentType::None) {
        sources = API::SortResources(data->resources);
    } else {
        std::vector<EquipmentModel> ofType;
        for (const EquipmentModel& item : data->resources)
            if (item.GetEquipmentType() == type) ofType.push_back(item);
        sources = API::SortResources(ofType);
    }
    platform::LogFailures(LoadEquipmentsAsync(sources, data->slots, true)).Forget();
}

void EquipmentView::OnClickSlotEmpty(int32_t slotIndex) {
    if (!_isOpened) return;
    // Accepts 0 to 6. The -1 of a state made by EquipmentSlotElementState::Empty falls through to
    // the warning, and so does 7.
    if (slotIndex >= 0 && slotIndex < kEquipmentTypeCount) {
        if (containerEquipment) containerEquipment->ResetFilter(static_cast<EquipmentType>(slotIndex));
        return;
    }
    platform::Console::Warning("Invalid slot index: " + std::to_string(slotIndex));
}

void EquipmentView::OnClickEquipment(int32_t, int32_t guid, platform::RectTransform*) {
    // The popup opens from the guid alone; nothing waits for it.
    platform::StartLoggingFailures([guid] { return Operations::ShowEquipmentInfo(guid, {}); });
}

void EquipmentView::OnClickAscend() {
    Operations::ShowAscendEquipmentView();
}

// Brings the view up to date with the stored data. UpdateSlot detaches its work, so the slots may
// still be setting up when this returns.
void EquipmentView::UpdateData() {
    if (containerEquipment) containerEquipment->ResetCurrentFilter();
    UpdateSlot();
    if (containerCharacterInfo) containerCharacterInfo->UpdateData(GetStats());
}

void EquipmentView::UpdateSlot() {
    if (!containerCharacterInfo) return;
    const auto data = API::GetCurrentData();
    platform::LogFailures(
        containerCharacterInfo->SetupSlots(data->slots, data->resources, GetDestroyCancellationToken()))
        .Forget();
}

// Builds the fixed set of four stats the character info shows. A stat missing from the totals
// counts as 0: totals holding just Attack 12 give Attack 12 and 0 for the rest. The CurrentHealth
// entry carries the MaxHealth total.
std::shared_ptr<const StatSummary> EquipmentView::GetStats() {
    auto totals = GameSystem::Operations::StatOperations::GetTotalStats();
    auto value = [&totals](StatType type) {
        const auto it = totals.find(type);
        return it == totals.end() ? 0.0f : it->second;
    };
    return std::make_shared<const StatSummary>(
        StatSummary{{StatType::Attack, value(StatType::Attack)},
                    {StatType::Defense, value(StatType::Defense)},
                    {StatType::CurrentHealth, value(StatType::MaxHealth)},
                    {StatType::HealAmplify, value(StatType::HealAmplify)}});
}

// Null when there is no container or the list has no first cell; the tutorial's focus callback
// relies on that to return an empty target.
platform::RectTransform* EquipmentView::GetRectFirstEquipmentElement() const {
    auto* first = containerEquipment ? containerEquipment->GetFirstEquipment() : nullptr;
    return first ? platform::AsRect(&first->gameObject()) : nullptr;
}

// Opens the first item's info as a tap on its cell would, but awaited and cancellable. With no
// first cell it ends without opening anything.
platform::Task<> EquipmentView::ForceOnClickSelectFirstEquipmentAsync(platform::CancellationToken token) {
    auto linked = Linked(token);
    auto* first = containerEquipment ? containerEquipment->GetFirstEquipment() : nullptr;
    if (!first) co_return;
    co_await Operations::ShowEquipmentInfo(first->GetGuid(), linked.Token());
}

platform::Task<> EquipmentView::TriggerNotification() {
    try {
        co_await TriggerTutorialAsync(GetDestroyCancellationToken());
    } catch (const platform::Exception& e) {
        // Cancellation is the normal end when the view is destroyed, so it is not logged. Other
        // failures are logged and stop here, since the caller has detached this task.
        if (e.IsCancellation()) co_return;
        platform::Console::Log(std::string("EquipmentView: the equip tutorial failed: ") + e.what());
    } catch (const std::exception& e) {
        platform::Console::Log(std::string("EquipmentView: the equip tutorial failed: ") + e.what());
    }
}

// Runs the equip tutorial unless it is already finished or no overlay is installed. An overlay
// that is already running is waited for, and then a frame and 0.1 seconds pass before the flow
// starts.
platform::Task<> EquipmentView::TriggerTutorialAsync(platform::CancellationToken token) {
    if (Tutorials::IsFinishTutorial(TutorialsType::EquipEquipment)) co_return;
    if (!Overlay::IsInstalled()) co_return;
    if (Overlay::Get().IsRunning())
        co_await platform::WaitUntil([] { return Overlay::Get().IsFinish(); }, token);
    co_await platform::NextFrame(token);
    co_await platform::Delay(0.1, token);
    // The flow lives in this coroutine's frame, so it has to be awaited rather than detached:
    // TriggerAsync uses its members after suspending.
    TriggerTutorialEquipEquipment flow(*this);
    co_await flow.TriggerAsync(token);
}

platform::Task<> EquipmentView::TriggerTutorialEquipEquipment::TriggerAsync(
    platform::CancellationToken token) {
    co_await platform::NextFrame(token);
    GameSystem::ITutorialsController::State state;
    state.providers = GetTutorialProviders();
    EquipmentView* view = &_equipmentView;
    std::weak_ptr<platform::Component> alive = view->weak_from_this();
    // The callback captures the view and a weak pointer, not the flow, which may be gone when the
    // overlay calls back. A fresh flow is built from the view if it is still alive.
    state.onFinish = [view, alive] {
        if (auto self = alive.lock(); self && self->IsAlive())
            TriggerTutorialEquipEquipment(*view).OnFinish();
    };
    co_await Overlay::Get().RunAsync(std::move(state), std::move(token));
}

// Describes the tutorial's single step, which points the cursor at the first item in the list.
std::vector<GameSystem::TutorialProvider>
EquipmentView::TriggerTutorialEquipEquipment::GetTutorialProviders() {
    EquipmentView* view = &_equipmentView;
    std::weak_ptr<platform::Component> alive = view->weak_from_this();
    // Read when the overlay asks, so the cell's place after the list's motion counts.
    GameSystem::SharedFunction<GameSystem::FocusTarget()> focus = [view, alive] {
        auto self = alive.lock();
        platform::RectTransform* rect =
            self && self->IsAlive() ? view->GetRectFirstEquipmentElement() : nullptr;
        // An empty target is returned when the view is gone or the list has no first cell, so the
        // overlay gets a value in those cases too.
        return rect ? GameSystem::FocusTarget::FromRectTransform(*rect) : GameSystem::FocusTarget{};
    };
    return {GameSystem::TutorialProvider::Normal(0, std::move(focus), GameSystem::CursorPreset::PressDown)};
}

void EquipmentView::TriggerTutorialEquipEquipment::OnFinish() {
    // The empty token leaves the view's destruction as the one thing that cancels this, through
    // the link made in ForceOnClickSelectFirstEquipmentAsync. That coroutine belongs to the view,
    // so it can outlive this temporary flow.
    platform::IgnoreCancellation(
        platform::LogFailures(_equipmentView.ForceOnClickSelectFirstEquipmentAsync({})))
        .Forget();
}

// Copies settings and references; _state, _resources and _isOpened are not copied, so the copy
// needs its own SetupAsync.
std::shared_ptr<platform::Component> EquipmentView::Clone() const {
    auto copy = std::make_shared<EquipmentView>();
    copy->renderMode = renderMode;
    copy->canTransitionToSelf = canTransitionToSelf;
    copy->canvasGroup = canvasGroup;
    copy->containerCharacterInfo = containerCharacterInfo;
    copy->containerButton = containerButton;
    copy->containerEquipment = containerEquipment;
    copy->containerNotis = containerNotis;
    return copy;
}

// Replaces the references Clone took from the source with their counterparts in the cloned tree. A
// reference left out here would keep driving the source's container.
void EquipmentView::RemapReferences(const platform::CloneMap& map) {
    canvasGroup = map.MapComponent(canvasGroup);
    containerCharacterInfo = map.MapComponent(containerCharacterInfo);
    containerButton = map.MapComponent(containerButton);
    containerEquipment = map.MapComponent(containerEquipment);
    containerNotis = map.MapComponent(containerNotis);
}

}  // namespace Game::Frontend::UI::View::Equipments
