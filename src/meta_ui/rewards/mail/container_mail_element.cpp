/*
 * Feeds a recycling list with mail rows. Initialization makes this component the list's delegate
 * and hooks its two events. Set-up and refresh then store the state and reload, and the list calls
 * back for the row count, height and views. A new view gets its tap handler once, while every
 * request for a view fills it again and starts its entrance or shows it at rest.
 */
#include "meta_ui/rewards/mail/container_mail_element.h"

#include <utility>

#include "meta_ui/rewards/mail/mail_element.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"

namespace Game::Frontend::UI::Popup {
namespace {

// Drops the Result so the call fits a plain Task; MailElement's own initialization returns nothing
// but Ok.
platform::Task<> StartInitialize(MailElement* row, platform::CancellationToken token) {
    (void)co_await row->InitializeAsync(std::move(token));
}

}  // namespace

platform::Task<Quendar::Core::Result<>> ContainerMailElement::InitializeAsync(platform::CancellationToken) {
    // The flag stops a second call from adding the listeners twice. It stays unset while the list
    // is missing, so a later call can still connect.
    if (!_initialized && platform::IsAlive(scroller)) {
        _initialized = true;
        scroller->Delegate = this;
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

// Both complete at once: the rows fill themselves as the list asks for them.
platform::Task<> ContainerMailElement::SetupAsync(State state, platform::CancellationToken) {
    // State and flag go in before the reload, because the callbacks that build the rows read both.
    _state = std::move(state);
    _isShowMotion = true;
    if (platform::IsAlive(scroller)) scroller->ReloadData(0);
    return platform::CompletedTask();
}

platform::Task<> ContainerMailElement::RefreshAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    _isShowMotion = false;
    if (platform::IsAlive(scroller)) {
        scroller->ReloadData(0);
        // Has to follow the reload, which asks for the top of the list.
        scroller->SetScrollPosition(_currentScrollPosition);
    }
    return platform::CompletedTask();
}

int ContainerMailElement::GetNumberOfCells(platform::VirtualList&) {
    return static_cast<int>(_state.itemStates.size());
}

float ContainerMailElement::GetCellViewSize(platform::VirtualList&, int) {
    return CELL_SIZE;
}

platform::VirtualListCellView* ContainerMailElement::GetCellView(platform::VirtualList& list, int,
                                                                 int cellIndex) {
    platform::VirtualListCellView* view = list.GetCellView(cellTemplate);
    auto* row = dynamic_cast<MailElement*>(view);
    if (row && cellIndex >= 0 && static_cast<size_t>(cellIndex) < _state.itemStates.size()) {
        // Set-up goes first: it turns the row transparent, and OnShow then brings it back, at once
        // or by a fade. The delay grows with the index, so row 4 starts after 4 * 0.075 = 0.3 s.
        platform::LogFailures(
            row->SetupAsync(_state.itemStates[static_cast<size_t>(cellIndex)], GetDestroyCancellationToken()))
            .Forget();
        row->OnShow(_isShowMotion, static_cast<float>(cellIndex) * kEntranceStagger);
    }
    return view;
}

void ContainerMailElement::OnCellViewCreated(platform::VirtualList&, platform::VirtualListCellView* view) {
    if (auto* row = dynamic_cast<MailElement*>(view))
        platform::LogFailures(StartInitialize(row, GetDestroyCancellationToken())).Forget();
}

void ContainerMailElement::OnScrollingChanged(platform::VirtualList& list, bool) {
    // The refresh comes while the flag is still on, for rows whose entrance is unfinished. Rows
    // handed out later appear in place.
    if (_isShowMotion) list.RefreshActiveCellViews();
    _isShowMotion = false;
    _currentScrollPosition = list.ScrollPosition();
}

void ContainerMailElement::OnDestroy() {
    // The list may be destroyed first, leaving scroller dangling, so the weak reference is asked
    // before the pointer is used. The delegate is cleared only if no one else has taken it over.
    if (auto list = listAlive_.lock(); list && list->IsAlive()) {
        scroller->cellViewInstantiated.RemoveListener(created_);
        scroller->scrollerScrollingChanged.RemoveListener(scrolling_);
        if (scroller->Delegate == this) scroller->Delegate = nullptr;
    }
    listAlive_.reset();
}

std::shared_ptr<platform::Component> ContainerMailElement::Clone() const {
    auto copy = std::make_shared<ContainerMailElement>();
    // Listeners and rows stay with the source; the copy connects itself in its own
    // InitializeAsync.
    copy->cellTemplate = cellTemplate;
    copy->scroller = scroller;
    return copy;
}

void ContainerMailElement::RemapReferences(const platform::CloneMap& map) {
    cellTemplate = map.MapComponent(cellTemplate);
    scroller = map.MapComponent(scroller);
}

}  // namespace Game::Frontend::UI::Popup
