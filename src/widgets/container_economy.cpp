/*
 * Feeds a virtual list with rows of resources and keeps at most one of them selected.
 * InitializeAsync makes the grid the list's delegate and has to come before SetupAsync, which
 * stores the state, builds one element state per resource and reloads the list. The list then asks
 * back for the row count and the cells, and each row receives the shared element states plus the
 * index where it starts. Taps return through OnClickResource, which moves the highlight first and
 * then calls the state's choice callback.
 */
#include "widgets/container_economy.h"

#include <typeinfo>
#include <utility>

#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "run/services/ports/resource_operations.h"
#include "run/services/ports/service_port.h"

namespace Game::Widgets {

namespace {

// Turns the row's task into one without a value, for LogFailures to take. The returned result is
// dropped, so only what the task throws travels further.
platform::Task<> StartInitialize(EconomyCollection* row) {
    (void)co_await row->InitializeAsync({});
}

}  // namespace

// The port is looked up inside each callback, when a tap or a hide happens, not when the state is
// built. Taking a choice back runs the same callback, so ShowInfo is then called with index −1,
// the free resource and a null processor.
ContainerEconomyState::ContainerEconomyState(bool isShowMotion, std::vector<Resource> resources)
    : ContainerEconomyState(
          isShowMotion, std::move(resources),
          [](int32_t index, Resource resource, Quendar::Core::Utils::ITooltipProcessor* processor) {
              GameSystem::Port<GameSystem::IResourceOperations>::Get().ShowInfo(index, resource, processor);
          },
          [] { GameSystem::Port<GameSystem::IResourceOperations>::Get().HideInfo(); }) {}

ContainerEconomyState::ContainerEconomyState(bool isShowMotion, std::vector<Resource> resources,
                                             OnChooseResource onChoose, HideTooltipResource hideTooltip)
    : IsShowMotion(isShowMotion),
      Resources(std::move(resources)),
      onChooseResource(std::move(onChoose)),
      hideTooltipResource(std::move(hideTooltip)) {}

bool operator==(const ContainerEconomyState& a, const ContainerEconomyState& b) {
    // The destructor is virtual, so typeid gives the dynamic type: a derived state never equals a
    // base one whose fields match.
    return typeid(a) == typeid(b) && a.IsShowMotion == b.IsShowMotion && a.Resources == b.Resources &&
           a.onChooseResource == b.onChooseResource && a.hideTooltipResource == b.hideTooltipResource;
}

platform::Task<Quendar::Core::Result<>> ContainerEconomy::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    // Drops the listeners of an earlier call first; otherwise a second initialisation would leave
    // two of each and the ids of the first pair would be lost.
    Unsubscribe();
    if (auto* list = settings.scroller) {
        list->Delegate = this;
        subscribedList_ = list;
        // The raw pointer says nothing about the list's life, so this weak one is what Unsubscribe
        // checks before it touches the list.
        listAlive_ = list->weak_from_this();
        std::weak_ptr<platform::Component> alive = weak_from_this();
        // Rows are initialised as the list creates them, so this listener must be in place before
        // the reload in SetupAsync brings the first ones.
        created_ = list->cellViewInstantiated.AddListener(
            [](platform::VirtualList&, platform::VirtualListCellView* v) {
                if (auto* row = dynamic_cast<EconomyCollection*>(v))
                    platform::LogFailures(StartInitialize(row)).Forget();
            });
        scrolling_ =
            list->scrollerScrollingChanged.AddListener([this, alive](platform::VirtualList& l, bool) {
                // The weak pointer is tested before any member is used, because the list may raise
                // the event after the grid has gone.
                if (auto self = alive.lock(); !self || !self->IsAlive()) return;
                // Any change of the scrolling state ends the entrance, start or stop alike. Later
                // rows get no motion until SetupAsync sets the flag again.
                _isMotion = false;
                l.RefreshActiveCellViews();
            });
    }
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerEconomy::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    // Runs while the old highlight pointer is still held, since it is what switches that highlight
    // off. The choice callback is not told that the selection went.
    TryDeselectResource();
    _elementHighlight = nullptr;
    _state = std::move(state);
    _isSelection = false;
    _isMotion = _state->IsShowMotion;
    // Reads the stored copy, as the parameter has just been moved from.
    ReloadResourcesState(*_state);
    if (auto* list = settings.scroller) {
        list->StopMovement();
        list->SetScrollPosition(0);
        // Comes after the element states are rebuilt, because the list sizes and fills itself from
        // them.
        list->ReloadData(0);
    }
    co_return;
}

// Gives each resource its position as index and one shared click that leads to OnClickResource.
// The state's own choice callback is not handed to the elements, so a tap cannot get round the
// selection logic.
void ContainerEconomy::ReloadResourcesState(const State& state) {
    // A new list, so rows still setting up keep the one they were given.
    auto states = std::make_shared<std::vector<EconomyElementStatePtr>>();
    const auto click = EconomyElementState::OnClickCallback::Bind(this, &ContainerEconomy::OnClickResource);
    for (size_t i = 0; i < state.Resources.size(); ++i)
        states->push_back(std::make_shared<const EconomyElementState>(
            static_cast<int32_t>(i), state.Resources[i], click, state.hideTooltipResource));
    _elementStates = std::move(states);
}

void ContainerEconomy::Hide() {
    // Replaces the list instead of clearing it, as rows may still share the old one. No reload is
    // asked for here.
    _elementStates = std::make_shared<std::vector<EconomyElementStatePtr>>();
    if (!_isSelection) return;
    if (_elementHighlight) _elementHighlight->Deactivate();
    _elementHighlight = nullptr;
}

// With 2 selected, a tap on 2 takes the choice back and reports −1. A tap on 5 instead switches
// off the highlight of 2, selects 5 and reports 5 alone, with no −1 in between.
void ContainerEconomy::OnClickResource(int32_t index, Resource resource,
                                       Quendar::Core::Utils::ITooltipProcessor* tooltipProcessor,
                                       IElementHighlight* highlight) {
    if (_isSelection) {
        if (index == _selectedIndex) {
            ClearSelectedResource(true);
            return;
        }
        // Has to precede the assignments below: it acts on the previous highlight and resets the
        // index.
        TryDeselectResource();
    }
    _elementHighlight = highlight;
    _selectedIndex = index;
    // The selection is complete before the callback runs, so a set-up started from inside it is
    // not overwritten afterwards.
    _isSelection = true;
    if (_elementHighlight) _elementHighlight->Activate(false);
    // Copied: the callback may set the grid up again.
    if (_state && _state->onChooseResource) {
        auto choose = _state->onChooseResource;
        choose(index, std::move(resource), tooltipProcessor);
    }
}

void ContainerEconomy::ClearSelectedResource(bool isSendCallback) {
    if (!_isSelection) return;
    // Cleared before the callback, so a nested call from there returns at once and −1 is reported
    // a single time.
    _isSelection = false;
    TryDeselectResource();
    _elementHighlight = nullptr;
    if (isSendCallback && _state && _state->onChooseResource) {
        auto choose = _state->onChooseResource;
        choose(-1, Resource::Free, nullptr);
    }
}

// Switches off the highlight and resets the index, but leaves the selection flag and the highlight
// pointer to the caller.
void ContainerEconomy::TryDeselectResource() {
    if (_elementHighlight) _elementHighlight->Deactivate();
    _selectedIndex = -1;
}

void ContainerEconomy::SetCellPerRow(int32_t newCellPerRow) {
    if (newCellPerRow < 1)
        platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                        "cellPerRow must be at least 1, not " + std::to_string(newCellPerRow));
    // Reached only with a valid number. The list is not reloaded here, so the new width counts
    // when the list next asks for rows.
    settings.cellPerRow = newCellPerRow;
}

int ContainerEconomy::GetNumberOfCells(platform::VirtualList&) {
    // The setting is public and can be written without SetCellPerRow, so a value below 1 counts as
    // 1 here and the division stays defined.
    const auto per = static_cast<size_t>(settings.cellPerRow > 0 ? settings.cellPerRow : 1);
    // Rounds up so that a part-filled last row counts: 9 resources at 4 per row give (9 + 3) / 4 =
    // 3 rows, 8 give 2 and none give 0.
    return static_cast<int>((_elementStates->size() + per - 1) / per);
}

float ContainerEconomy::GetCellViewSize(platform::VirtualList&, int) {
    return settings.cellSize;
}

platform::VirtualListCellView* ContainerEconomy::GetCellView(platform::VirtualList& list, int dataIndex,
                                                             int cellIndex) {
    (void)cellIndex;
    platform::VirtualListCellView* view = list.GetCellView(settings.cellPrefab);
    auto* row = dynamic_cast<EconomyCollection*>(view);
    // A cell of another type, or null, goes back to the list without a set-up.
    if (!row) return view;
    // The row gets the whole list and its first index: row 2 at 4 per row starts at resource 8.
    const int32_t start = dataIndex * settings.cellPerRow;
    // Lets a row replace the held highlight pointer without a tap; index and selection stay as
    // they are.
    const auto highlight =
        EconomyCollectionState::SetHighlight::Bind(this, &ContainerEconomy::ForceSetElementHighlight);
    std::shared_ptr<const std::vector<EconomyElementStatePtr>> items = _elementStates;
    // Only the dynamic form carries the count per row, scale and spacing; a static row is given
    // just its start index.
    EconomyCollectionState state =
        settings.isSetupDynamicElement
            ? EconomyCollectionState::Dynamic(items, start, settings.cellPerRow, settings.elementScale,
                                              settings.elementSpacing, _isMotion, highlight)
            : EconomyCollectionState::Static(items, start, _isMotion, highlight);
    // Not awaited, because the list needs the view back now. The empty token means the grid does
    // not cancel this set-up.
    platform::LogFailures(row->SetupAsync(std::move(state), {})).Forget();
    return view;
}

void ContainerEconomy::Unsubscribe() {
    // Works on the list that was subscribed to, which may no longer be the one in the settings.
    // The lock keeps it alive during the removal.
    if (auto list = listAlive_.lock(); list && list->IsAlive() && subscribedList_) {
        subscribedList_->cellViewInstantiated.RemoveListener(created_);
        subscribedList_->scrollerScrollingChanged.RemoveListener(scrolling_);
        // Another grid may have become the delegate since, and its registration must stay.
        if (subscribedList_->Delegate == this) subscribedList_->Delegate = nullptr;
    }
    subscribedList_ = nullptr;
}

void ContainerEconomy::OnDestroy() {
    Unsubscribe();
}

std::shared_ptr<platform::Component> ContainerEconomy::Clone() const {
    auto copy = std::make_shared<ContainerEconomy>();
    // Only the settings are copied: selection, states and subscriptions start fresh, so the copy
    // needs its own InitializeAsync. Its pointers lead to the original's objects until
    // RemapReferences runs.
    copy->settings = settings;
    return copy;
}

void ContainerEconomy::RemapReferences(const platform::CloneMap& map) {
    settings.scroller = map.MapComponent(settings.scroller);
    settings.cellPrefab = map.MapComponent(settings.cellPrefab);
}

}  // namespace Game::Widgets
