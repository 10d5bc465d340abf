/*
 * Shows a long list with cell views only for the rows in or near the viewport. ReloadData asks the
 * delegate for the row sizes, Layout turns them into offsets and a content height, and
 * RefreshVisible compares those with the scroll position to recycle views that left and request
 * views that entered. Dragging, SetScrollPosition and tweened jumps all end in RefreshVisible. The
 * refreshing_ flag keeps the list's own moves of the content from being handled again by its
 * scroll listener.
 */
#include "platform/ui/list/virtual_list.h"

#include <algorithm>

#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace platform {

void VirtualList::SetScrollRect(ScrollRect* scroll) {
    // The stored pointer is used only while the weak reference shows the scroll rect still exists.
    // Its listeners capture this list, so they are removed before another scroll rect takes over.
    if (auto* old = scrollAlive_.expired() ? nullptr : settings_.scrollRect) {
        old->onValueChanged.RemoveListener(valueListener_);
        old->onScrollingChanged.RemoveListener(scrollingListener_);
    }
    settings_.scrollRect = scroll;
    scrollAlive_.reset();
    if (!scroll) return;
    scrollAlive_ = scroll->weak_from_this();
    valueListener_ = scroll->onValueChanged.AddListener([this](Vector2) {
        // SetScrollPosition refreshes and raises the event itself after moving the content;
        // without this check one move could be reported twice.
        if (refreshing_) return;
        RefreshVisible();
        scrollerScrolled.Invoke(*this, ScrollPosition());
    });
    scrollingListener_ = scroll->onScrollingChanged.AddListener([this](bool on) {
        if (tween_) return;  // a jump reports its own start and stop
        scrolling_ = on;
        scrollerScrollingChanged.Invoke(*this, on);
    });
    if (RectTransform* content = Content()) {
        // Rows hang from the content's top edge, across its width.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
    }
}

RectTransform* VirtualList::Content() const {
    return settings_.scrollRect ? settings_.scrollRect->content() : nullptr;
}

// Hands out a pooled view made from the same template, or instantiates one under the content.
// Delegates call this to get a view for a row. A reused view still holds the state of its earlier
// row, and cellViewInstantiated is raised only for new copies.
VirtualListCellView* VirtualList::GetCellView(VirtualListCellView* cellTemplate) {
    if (!cellTemplate) Throw(ExceptionKind::ArgumentNull, "No cell view template given.");
    auto it = std::find_if(recycled_.begin(), recycled_.end(), [&](VirtualListCellView* v) {
        auto made = templateOf_.find(v);
        return made != templateOf_.end() && made->second == cellTemplate;
    });
    if (it != recycled_.end()) {
        VirtualListCellView* view = *it;
        recycled_.erase(it);
        view->gameObject().SetActive(true);
        return view;
    }
    RectTransform* content = Content();
    if (!content) Throw(ExceptionKind::InvalidOperation, "The list has no scroll view content.");
    GameObject* copy = GameObject::Instantiate(&cellTemplate->gameObject(), &content->gameObject());
    auto* view = copy->GetComponent<VirtualListCellView>();
    if (!view)
        Throw(ExceptionKind::InvalidOperation,
              "The copy of cell view template " + cellTemplate->cellIdentifier + " has no cell view.");
    // Remembers the template, so a list with several kinds of row does not reuse a view for the
    // wrong kind.
    templateOf_[view] = cellTemplate;
    copy->SetActive(true);
    cellViewInstantiated.Invoke(*this, view);
    return view;
}

float VirtualList::GetCellViewSize(int dataIndex) const {
    return dataIndex >= 0 && dataIndex < NumberOfCells() ? sizes_[static_cast<size_t>(dataIndex)] : 0;
}

float VirtualList::GetCellTop(int dataIndex) const {
    if (offsets_.empty()) return settings_.paddingTop;
    return offsets_[static_cast<size_t>(std::clamp(dataIndex, 0, NumberOfCells() - 1))];
}

// Three rows of 50 with spacing 10 and padding of 5 at each end need 10 + 150 + 20 = 180; in a
// viewport of 100 that leaves a ScrollSize of 80.
float VirtualList::ContentHeight() const {
    float h = settings_.paddingTop + settings_.paddingBottom;
    for (float s : sizes_) h += s;
    if (!sizes_.empty()) h += settings_.spacing * static_cast<float>(sizes_.size() - 1);
    return h;
}

float VirtualList::ViewportHeight() const {
    return settings_.scrollRect ? settings_.scrollRect->ViewRect().rect().height : 0;
}

float VirtualList::ScrollSize() const {
    return std::max(0.0f, ContentHeight() - ViewportHeight());
}

float VirtualList::ContentAnchoredY() const {
    RectTransform* content = Content();
    return content ? content->anchoredPosition().y : 0;
}

// The content hangs from its top edge, so its anchored y is the distance scrolled down, with 0 at
// the top. This reads it unclamped, unlike SetScrollPosition.
float VirtualList::ScrollPosition() const {
    return ContentAnchoredY();
}

float VirtualList::NormalizedScrollPosition() const {
    const float room = ScrollSize();
    // Content that fits the viewport gives 0 and not a division by zero.
    return room > 0 ? ScrollPosition() / room : 0;
}

void VirtualList::SetScrollPosition(float position) {
    RectTransform* content = Content();
    if (!content) return;
    position = std::clamp(position, 0.0f, ScrollSize());
    refreshing_ = true;
    content->SetAnchoredPosition({content->anchoredPosition().x, position});
    refreshing_ = false;
    RefreshVisible();
    scrollerScrolled.Invoke(*this, position);
}

void VirtualList::StopMovement() {
    if (settings_.scrollRect) settings_.scrollRect->StopMovement();
}

// Must run after any change to sizes_, since placement and the visible range read offsets_. Rows
// of 50 with spacing 10 and top padding 5 start at 5, 65 and 125.
void VirtualList::Layout() {
    offsets_.resize(sizes_.size());
    float y = settings_.paddingTop;
    for (size_t i = 0; i < sizes_.size(); ++i) {
        offsets_[i] = y;
        y += sizes_[i] + settings_.spacing;
    }
    if (RectTransform* content = Content())
        content->SetSizeWithCurrentAnchors(RectAxis::Vertical, ContentHeight());
}

void VirtualList::Place(VirtualListCellView* view) const {
    RectTransform* rt = AsRect(&view->gameObject());
    if (!rt) return;
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    // Offsets count downward while y runs upward, hence the minus. A sizeDelta x of 0 under
    // stretched anchors means the full content width.
    rt->SetAnchoredPosition({0, -GetCellTop(view->dataIndex)});
    rt->SetSizeDelta({0, GetCellViewSize(view->dataIndex)});
}

// Does not touch active_, which lets ReloadData call it while looping over that map; callers
// remove the entry themselves.
void VirtualList::Recycle(VirtualListCellView* view) {
    view->active = false;
    view->gameObject().SetActive(false);
    recycled_.push_back(view);
}

void VirtualList::RefreshVisible() {
    if (refreshing_ || !Delegate || !Content()) return;
    refreshing_ = true;
    const int n = NumberOfCells();
    const float pos = ScrollPosition();
    const float from = pos - settings_.lookAhead, to = pos + ViewportHeight() + settings_.lookAhead;
    float total = 0;
    for (float s : sizes_) total += s;
    int first = 0, last = n - 1;
    // Rows that all measure 0 are all in view (the measuring pass of lists that size from content).
    if (total > 0) {
        // The binary search needs offsets_ in rising order. It steps back one row, as that row may
        // still reach into view, and the loop then skips rows that end above it. With offsets 5,
        // 65 and 125, rows of 50, spacing 10 and a window from 60 to 160, the search finds row 1,
        // steps back to row 0, drops it because it ends at 55, and leaves rows 1 and 2.
        auto below = std::lower_bound(offsets_.begin(), offsets_.end(), from - settings_.spacing);
        first = std::max(0, static_cast<int>(below - offsets_.begin()) - 1);
        while (first < n && offsets_[static_cast<size_t>(first)] + sizes_[static_cast<size_t>(first)] < from)
            ++first;
        last = first - 1;
        while (last + 1 < n && offsets_[static_cast<size_t>(last + 1)] <= to) ++last;
    }
    // Rows that left are recycled before new ones are requested, so their views can be reused in
    // the same pass.
    for (auto it = active_.begin(); it != active_.end();) {
        if (it->first < first || it->first > last || it->first >= n) {
            Recycle(it->second);
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last; ++i) {
        // Rows already shown are neither requested nor placed again; after a size change
        // RecalculateOffsets places them.
        if (active_.count(i)) continue;
        VirtualListCellView* view = Delegate->GetCellView(*this, i, i);
        // A row without a view stays out of active_, so the next refresh asks for it again.
        if (!view) continue;
        view->dataIndex = i;
        view->cellIndex = i;
        view->active = true;
        Place(view);
        active_[i] = view;
    }
    refreshing_ = false;
}

void VirtualList::ReloadData(float scrollPositionFactor) {
    // Every view goes back to the pool first, so the delegate is asked again for each visible row,
    // even one whose index did not change.
    for (auto& [index, view] : active_) Recycle(view);
    active_.clear();
    sizes_.clear();
    const int n = Delegate ? std::max(0, Delegate->GetNumberOfCells(*this)) : 0;
    sizes_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) sizes_.push_back(std::max(0.0f, Delegate->GetCellViewSize(*this, i)));
    Layout();
    // The factor runs from 0 at the top to 1 at the end: 0.5 with a scroll size of 80 gives 40.
    SetScrollPosition(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize());
}

void VirtualList::RecalculateOffsets() {
    Layout();
    for (auto& [index, view] : active_) Place(view);
    // The content may have become shorter, so setting the same position clamps it to the new range
    // and refreshes the rows.
    SetScrollPosition(ScrollPosition());
}

// Only stores the size. Offsets, content height and placed rows stay as they were until
// RecalculateOffsets runs, so many sizes can be changed for one layout.
void VirtualList::OverwriteCellViewSize(int dataIndex, float size) {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) return;
    sizes_[static_cast<size_t>(dataIndex)] = std::max(0.0f, size);
}

void VirtualList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                                  std::optional<Ease> tweenType, float tweenTime,
                                  std::function<void()> jumpComplete) {
    float target = 0;
    if (NumberOfCells() > 0) {
        const int i = std::clamp(dataIndex, 0, NumberOfCells() - 1);
        const float cellSize = GetCellViewSize(i) + (useSpacing ? settings_.spacing : 0);
        // scrollerOffset is a fraction of the viewport and cellOffset one of the cell. Both at 0.5
        // centre the row: top 500, cell 50 and viewport 200 give 500 - 100 + 25 = 425.
        target = GetCellTop(i) - scrollerOffset * ViewportHeight() + cellOffset * cellSize;
    }
    target = std::clamp(target, 0.0f, ScrollSize());
    if (tween_) {
        // tween_ is emptied before the kill, so the old jump's callback sees that it was replaced
        // and returns without events or its jumpComplete. The local pointer keeps the tween alive
        // during the call.
        auto old = std::exchange(tween_, nullptr);
        old->Kill();
    }
    StopMovement();
    // An immediate jump raises no tweening or scrolling-state events and calls jumpComplete before
    // returning.
    if (!tweenType || tweenTime <= 0) {
        SetScrollPosition(target);
        if (jumpComplete) jumpComplete();
        return;
    }
    scrollerTweeningChanged.Invoke(*this, true);
    if (!scrolling_) scrollerScrollingChanged.Invoke(*this, true);
    auto tween =
        Tweens::Value(ScrollPosition(), target, tweenTime, [this](float v) { SetScrollPosition(v); });
    tween->SetEase(*tweenType);
    tween->SetTarget(this);
    tween->SetLink(&gameObject());
    tween_ = tween;
    // The callback holds a raw pointer just for comparison; a shared one would make the tween own
    // itself.
    Tween* raw = tween.get();
    tween->OnKill([this, raw, done = std::move(jumpComplete)] {
        if (tween_.get() != raw) return;  // replaced by a newer jump
        tween_ = nullptr;
        scrollerTweeningChanged.Invoke(*this, false);
        if (!scrolling_) scrollerScrollingChanged.Invoke(*this, false);
        if (done) done();
    });
}

VirtualListCellView* VirtualList::GetCellViewAtDataIndex(int dataIndex) const {
    auto it = active_.find(dataIndex);
    return it == active_.end() ? nullptr : it->second;
}

void VirtualList::RefreshActiveCellViews() {
    // Loops over a copy, so a cell's refresh may change active_ without upsetting the loop.
    for (auto* view : ActiveCellViews()) view->RefreshCellView();
}

std::vector<VirtualListCellView*> VirtualList::ActiveCellViews() const {
    std::vector<VirtualListCellView*> views;
    for (auto& [index, view] : active_) views.push_back(view);
    std::sort(views.begin(), views.end(), [](auto* a, auto* b) { return a->dataIndex < b->dataIndex; });
    return views;
}

// Copies only the settings, whose scrollRect still points at the source's until RemapReferences
// runs.
std::shared_ptr<Component> VirtualList::Clone() const {
    auto copy = std::make_shared<VirtualList>();
    copy->settings_ = settings_;
    return copy;
}

void VirtualList::RemapReferences(const CloneMap& map) {
    // A fresh clone's weak reference is empty, so SetScrollRect leaves the source's listeners
    // alone and just connects the mapped scroll rect.
    SetScrollRect(map.MapComponent(settings_.scrollRect));
}

void VirtualList::OnDestroy() {
    // Clearing tween_ before the kill keeps the callback from raising events on a list that is
    // going away.
    if (tween_) std::exchange(tween_, nullptr)->Kill();
    SetScrollRect(nullptr);
}

}  // namespace platform
