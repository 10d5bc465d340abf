#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_event.h"

namespace platform {

class RectTransform;
class ScrollRect;
class VirtualList;

// The base of a list's row views: which data item it shows now, and the hook the list calls on
// a refresh of the active views.
class VirtualListCellView : public Component {
public:
    // Names the template in messages; rows are recycled by the template they were made from.
    std::string cellIdentifier;
    int dataIndex = 0;
    int cellIndex = 0;
    // Shown in the list (false while it waits for reuse).
    bool active = false;

    virtual void RefreshCellView() {}

protected:
    // For the Clone of a derived view.
    void CopyCellViewTo(VirtualListCellView& other) const { other.cellIdentifier = cellIdentifier; }
};

// What the list asks of its data, synchronously while it reloads and scrolls.
class IVirtualListDelegate {
public:
    virtual ~IVirtualListDelegate() = default;
    virtual int GetNumberOfCells(VirtualList& list) = 0;
    virtual float GetCellViewSize(VirtualList& list, int dataIndex) = 0;
    // Usually list.GetCellView(template), then filled for the item.
    virtual VirtualListCellView* GetCellView(VirtualList& list, int dataIndex, int cellIndex) = 0;
};

// A vertical, non-looping recycling list on a scroll view: only the rows in view (and a margin
// around it) exist as views; the others wait, deactivated, for reuse by their template. Rows run
// from the top: row i's top lies padding + offset(i) below the content's top, offset(i) being
// the sizes and spacings before it. The scroll position counts layout units from the top.
class VirtualList : public Component {
public:
    struct Settings {
        ScrollRect* scrollRect = nullptr;
        float spacing = 0;
        float paddingTop = 0;
        float paddingBottom = 0;
        // Rows this far (layout units) beyond either edge of the viewport are made too, so a
        // short scroll does not show a gap for a frame.
        float lookAhead = 100;
    };
    const Settings& settings() const noexcept { return settings_; }
    Settings& settings() noexcept { return settings_; }
    void SetScrollRect(ScrollRect* scroll);

    IVirtualListDelegate* Delegate = nullptr;

    // A waiting view of `cellTemplate`, reactivated, or a new copy of it under the content
    // (announced by cellViewInstantiated).
    VirtualListCellView* GetCellView(VirtualListCellView* cellTemplate);

    // Recycles every view, asks the count and every size again, lays out, scrolls to `factor` of
    // the scrollable room (0 the top, 1 the end) and asks for the rows in view at once.
    void ReloadData(float scrollPositionFactor = 0);
    // Lays out again from the stored sizes (an overwritten size counts from here).
    void RecalculateOffsets();
    // Stores a size for one row until the next reload; out of range it is ignored.
    void OverwriteCellViewSize(int dataIndex, float size);
    // Scrolls so row `dataIndex` (clamped to the rows) has its top `scrollerOffset` × the viewport
    // below the viewport's top, moved by `cellOffset` × its size (with the spacing when
    // `useSpacing`); a negative cell offset puts the row lower. The position is clamped to the
    // ends. Without a tween ease (or with no time) it lands at once; `jumpComplete` runs at the end.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0,
                         bool useSpacing = true, std::optional<Ease> tweenType = std::nullopt,
                         float tweenTime = 0, std::function<void()> jumpComplete = nullptr);

    VirtualListCellView* GetCellViewAtDataIndex(int dataIndex) const;
    void RefreshActiveCellViews();
    // The views in view, by data index.
    std::vector<VirtualListCellView*> ActiveCellViews() const;
    size_t RecycledCount() const noexcept { return recycled_.size(); }

    int NumberOfCells() const noexcept { return static_cast<int>(sizes_.size()); }
    float GetCellViewSize(int dataIndex) const;
    // The top of a row, in layout units from the content's top.
    float GetCellTop(int dataIndex) const;

    float ScrollPosition() const;
    void SetScrollPosition(float position);
    // The room to scroll: content height less the viewport's, at least 0.
    float ScrollSize() const;
    float NormalizedScrollPosition() const;
    float ContentHeight() const;
    float ViewportHeight() const;
    float ContentAnchoredY() const;
    bool IsTweening() const noexcept { return tween_ != nullptr; }
    void StopMovement();

    // Announcements.
    UiEvent<VirtualList&, VirtualListCellView*> cellViewInstantiated;
    UiEvent<VirtualList&, float> scrollerScrolled;         // the scroll position
    UiEvent<VirtualList&, bool> scrollerScrollingChanged;  // drag, glide or jump started / stopped
    UiEvent<VirtualList&, bool> scrollerTweeningChanged;

    // A copy takes the settings (its scroll view remapped into the copy); rows and the delegate
    // are run-time state, not copied.
    std::shared_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void Layout();
    void RefreshVisible();
    void Recycle(VirtualListCellView* view);
    void Place(VirtualListCellView* view) const;
    RectTransform* Content() const;

    Settings settings_;
    std::vector<float> sizes_;
    std::vector<float> offsets_;  // top of each row below the content's top, padding included
    std::unordered_map<int, VirtualListCellView*> active_;
    std::vector<VirtualListCellView*> recycled_;
    std::unordered_map<const VirtualListCellView*, const VirtualListCellView*> templateOf_;
    TweenPtr tween_;
    bool refreshing_ = false;
    bool scrolling_ = false;
    uint64_t valueListener_ = 0, scrollingListener_ = 0;
    std::weak_ptr<Component> scrollAlive_;  // the scroll view may go first
};

}  // namespace platform
