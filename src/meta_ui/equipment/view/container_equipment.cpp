/*
 * Shows equipment cards in a virtual list whose cells are rows of several cards. Initialize
 * connects the list, filter and button once and finds the canvas; each SetupAsync then stores the
 * items, derives the column count from the canvas width and reloads the list. The list calls back
 * for the row count, row height and row views, and those answers rest on the stored state. Scroll
 * changes end the entry motion and record the position that a later setup may restore.
 */
#include "meta_ui/equipment/view/container_equipment.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "meta_ui/home/main_menu/equipment_toggle_control.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "widgets/button_general.h"

namespace Game::Frontend::UI::View::Equipments::Items {
namespace {

// Drops the row's result so the call becomes a plain task for LogFailures.
platform::Task<> StartInitialize(EquipmentCollection* row, platform::CancellationToken token) {
    (void)co_await row->InitializeAsync(std::move(token));
}

// The rectangle of the outermost canvas above `node` (the screen's), else the node's parent.
platform::RectTransform* CanvasRectOf(platform::GameObject& node) {
    // The walk does not stop at the first canvas: each one higher up replaces the last, so nested
    // canvases do not decide the column count.
    platform::RectTransform* found = nullptr;
    for (platform::GameObject* at = node.parent(); at; at = at->parent())
        if (at->GetComponent<platform::Canvas>()) found = platform::AsRect(at);
    if (found) return found;
    return node.parent() ? platform::AsRect(node.parent()) : platform::AsRect(&node);
}

void Show(platform::GameObject* object, bool on) {
    if (platform::IsAlive(object)) object->SetActive(on);
}

}  // namespace

ContainerEquipmentState::ContainerEquipmentState(bool isShowMotion_, ItemList items_, bool keepPosition_)
    : isShowMotion(isShowMotion_), keepPosition(keepPosition_) {
    // A null list leaves the default empty vector in place, which keeps Items() valid to
    // dereference.
    if (items_) items = std::move(items_);
}

// Compares the cells themselves, so two separate lists with equal content are equal.
bool operator==(const ContainerEquipmentState& a, const ContainerEquipmentState& b) {
    return *a.items == *b.items && a.isShowMotion == b.isShowMotion && a.keepPosition == b.keepPosition;
}

int32_t ContainerEquipment::CellsPerRow(float canvasWidth) {
    // Width 1044 gives (1044 - 24) / 204 = 5 exactly, while 1043 falls just short and floors to 4.
    // Width 0 floors to -1 and is raised to 1 by the clamp.
    const auto fit = static_cast<int32_t>(std::floor((canvasWidth - kMargin) / kColumnWidth));
    return std::clamp(fit, 1, kMostCellsPerRow);
}

void ContainerEquipment::Initialize(std::function<void(EquipmentType)> onClickFilterType,
                                    std::function<void()> onClickAscend) {
    // A second call is ignored completely, including the callbacks it brings.
    if (_initialized) return;
    _initialized = true;
    if (btnAscend) btnAscend->SetAction(this, [this] { OnClickAscend(); });
    if (platform::IsAlive(scroller)) {
        scroller->Delegate = this;
        // The weak reference lets Unsubscribe find out whether the list still exists before
        // touching the raw pointer. The listener ids stored below are needed to detach again.
        listAlive_ = scroller->weak_from_this();
        created_ = scroller->cellViewInstantiated.AddListener(
            [this](platform::VirtualList& list, platform::VirtualListCellView* view) {
                OnCellViewCreated(list, view);
            });
        scrolling_ = scroller->scrollerScrollingChanged.AddListener(
            [this](platform::VirtualList& list, bool on) { OnScrollingChanged(list, on); });
    }
    // Only the rectangle is remembered; its width is read at each setup, so a resized canvas takes
    // effect with the next load.
    _rectCanvasParent = CanvasRectOf(gameObject());
    _onClickAscend = std::move(onClickAscend);
    if (toggleControl) toggleControl->Initialize(std::move(onClickFilterType));
}

platform::Task<> ContainerEquipment::SetupAsync(State state, platform::CancellationToken) {
    const float width = _rectCanvasParent ? _rectCanvasParent->size().x : 0;
    // State, column count and motion flag must all be set before ReloadData, because the list's
    // callbacks build rows from them.
    _state = std::move(state);
    _cellPerRow = CellsPerRow(width);
    _isShowMotion = _state.isShowMotion;
    Show(emptyEquipmentObject, _state.Items().empty());
    if (platform::IsAlive(scroller)) {
        scroller->ReloadData(0);
        // The reload goes back to the top, so the recorded position is applied after it. Without
        // keepPosition the record is cleared, and an old offset cannot return later.
        if (_state.keepPosition)
            scroller->SetScrollPosition(_currentScrollPosition);
        else
            _currentScrollPosition = 0;
    }
    co_return;
}

int ContainerEquipment::GetNumberOfCells(platform::VirtualList&) {
    const auto count = static_cast<double>(_state.Items().size());
    // Rounds up so a partly filled row counts: 11 items at 5 per row give 2.2, hence 3 rows. No
    // items give 0.
    return static_cast<int>(std::ceil(count / static_cast<double>(std::max(_cellPerRow, 1))));
}

float ContainerEquipment::GetCellViewSize(platform::VirtualList&, int) {
    return kRowHeight;
}

platform::VirtualListCellView* ContainerEquipment::GetCellView(platform::VirtualList& list, int,
                                                               int cellIndex) {
    // The view comes from the list, which can hand back a recycled row, so the row is set up again
    // on each request.
    platform::VirtualListCellView* view = list.GetCellView(cellPrefab);
    // A row receives its first item index and the shared item list, not a copy: row 2 at 5 per row
    // starts at item 10.
    if (auto* row = dynamic_cast<EquipmentCollection*>(view))
        platform::LogFailures(
            row->SetupAsync(EquipmentCollection::State(cellIndex, _cellPerRow, cellIndex * _cellPerRow,
                                                       _isShowMotion, _state.items),
                            GetDestroyCancellationToken()))
            .Forget();
    return view;
}

void ContainerEquipment::OnCellViewCreated(platform::VirtualList&, platform::VirtualListCellView* view) {
    if (auto* row = dynamic_cast<EquipmentCollection*>(view))
        platform::LogFailures(StartInitialize(row, GetDestroyCancellationToken())).Forget();
}

void ContainerEquipment::OnScrollingChanged(platform::VirtualList& list, bool) {
    // Active rows are refreshed only on the first scroll change after a load with motion. Once the
    // flag is cleared, rows built later are set up without the motion.
    if (_isShowMotion) list.RefreshActiveCellViews();
    _isShowMotion = false;
    // Recorded when scrolling is reported as changed, not on every frame.
    _currentScrollPosition = list.ScrollPosition();
}

void ContainerEquipment::OnClickAscend() {
    if (_onClickAscend) _onClickAscend();
}

EquipmentElement* ContainerEquipment::GetFirstEquipment() const {
    if (!platform::IsAlive(scroller)) return nullptr;
    // A missing view, or one of another type, makes the cast null and the result null.
    auto* row = dynamic_cast<EquipmentCollection*>(scroller->GetCellViewAtDataIndex(0));
    return row ? row->GetFirstElement() : nullptr;
}

void ContainerEquipment::ActiveButtonAscend(bool isActive) {
    if (btnAscend) btnAscend->gameObject().SetActive(isActive);
}

void ContainerEquipment::ActiveNotiAscend(bool isActive) {
    Show(notiAscendObject, isActive);
}

void ContainerEquipment::ActiveFilter(bool isActive) {
    if (toggleControl) toggleControl->gameObject().SetActive(isActive);
}

void ContainerEquipment::SetGrayscaleButtonAscend(bool isGrayscale) {
    if (btnAscend) btnAscend->SetGrayscale(isGrayscale);
}

void ContainerEquipment::ResetFilter(EquipmentType type) {
    if (toggleControl)
        platform::LogFailures(toggleControl->TryOn(type, GetDestroyCancellationToken())).Forget();
}

void ContainerEquipment::ResetCurrentFilter() {
    if (toggleControl) toggleControl->ActiveCurrent();
}

void ContainerEquipment::Unsubscribe() {
    // The list may be destroyed before this component. In that case its listeners went with it,
    // and scroller must not be dereferenced.
    if (auto list = listAlive_.lock(); list && list->IsAlive()) {
        scroller->cellViewInstantiated.RemoveListener(created_);
        scroller->scrollerScrollingChanged.RemoveListener(scrolling_);
        // Cleared only while it is still this object, so a delegate set by someone else stays.
        if (scroller->Delegate == this) scroller->Delegate = nullptr;
    }
    listAlive_.reset();
}

void ContainerEquipment::OnDestroy() {
    Unsubscribe();
}

// The initialized flag, callbacks and listener ids are not copied: a clone has to go through its
// own Initialize.
std::shared_ptr<platform::Component> ContainerEquipment::Clone() const {
    auto copy = std::make_shared<ContainerEquipment>();
    copy->emptyEquipmentObject = emptyEquipmentObject;
    copy->scroller = scroller;
    copy->cellPrefab = cellPrefab;
    copy->toggleControl = toggleControl;
    copy->btnAscend = btnAscend;
    copy->notiAscendObject = notiAscendObject;
    return copy;
}

void ContainerEquipment::RemapReferences(const platform::CloneMap& map) {
    emptyEquipmentObject = map.Map(emptyEquipmentObject);
    scroller = map.MapComponent(scroller);
    cellPrefab = map.MapComponent(cellPrefab);
    toggleControl = map.MapComponent(toggleControl);
    btnAscend = map.MapComponent(btnAscend);
    notiAscendObject = map.Map(notiAscendObject);
}

}  // namespace Game::Frontend::UI::View::Equipments::Items
