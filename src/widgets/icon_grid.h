/*
 * Feeds a virtual list with rows cut from one flat list of icon states. ShowStates replaces the
 * list and reloads; the virtual list then asks back for the row count, the row size and a view per
 * row, and each row view starts its own set-up from the shared states. InitializeAsync makes the
 * grid the list's delegate, so it has to come first. isMotion_ links the two sides: ShowStates
 * sets it, rows built meanwhile take it over, and scrolling clears it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/task.h"
#include "platform/ui/list/virtual_list.h"
#include "widgets/icon_row_collection.h"

namespace Game::Widgets {

// A scrolling grid of icons (items, perks) on the virtual list: rows of `cellPerRow` icons, each
// a recycled row cell set up in the background. Rows built after a set-up with motion play
// their entrance until the player first scrolls; then every row in view snaps to its end pose.
template <class TElementState, class TRow>
class IconGrid : public platform::Component, public platform::IVirtualListDelegate {
public:
    using RowState = IconRowState<TElementState>;

    // In static mode cellPerRow still sets where each row starts, so it must match the icons
    // placed in the row template: with 5 placed and 4 here, item 4 would appear in rows 0 and 1.
    // elementScale and elementSpacing count for dynamic rows only.
    struct GridSettings {
        platform::GameObject* emptyItem = nullptr;
        platform::VirtualList* scroller = nullptr;
        TRow* rowTemplate = nullptr;
        bool isSetupDynamicElement = false;
        float cellSize = 200;
        int32_t cellPerRow = 4;
        float elementScale = 1;
        float elementSpacing = 24;
    };
    GridSettings grid;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken cancellationToken) {
        (void)cancellationToken;
        // A repeated call drops the earlier listeners first, so they do not pile up.
        Unsubscribe();
        if (auto* list = grid.scroller) {
            list->Delegate = this;
            subscribedList_ = list;
            listAlive_ = list->weak_from_this();
            std::weak_ptr<platform::Component> alive = weak_from_this();
            created_ = list->cellViewInstantiated.AddListener(
                [](platform::VirtualList&, platform::VirtualListCellView* v) {
                    if (auto* row = dynamic_cast<TRow*>(v))
                        platform::LogFailures(StartInitialize(row)).Forget();
                });
            scrolling_ =
                list->scrollerScrollingChanged.AddListener([this, alive](platform::VirtualList& l, bool) {
                    if (auto self = alive.lock(); !self || !self->IsAlive()) return;
                    // Rows already built jump to their end pose, and with the flag cleared later
                    // rows appear without an entrance.
                    if (isMotion_) l.RefreshActiveCellViews();
                    isMotion_ = false;
                });
        }
        co_return Quendar::Core::Result<>::Ok();
    }

    int GetNumberOfCells(platform::VirtualList&) override {
        const int32_t per = grid.cellPerRow > 0 ? grid.cellPerRow : 1;
        const auto n = static_cast<int32_t>(states_->size());
        // Rounds up: 10 icons at 4 per row give (10 + 3) / 4 = 3 rows, and an empty list gives 3 /
        // 4 = 0.
        return (n + per - 1) / per;
    }
    float GetCellViewSize(platform::VirtualList&, int) override { return grid.cellSize; }
    platform::VirtualListCellView* GetCellView(platform::VirtualList& list, int dataIndex,
                                               int cellIndex) override {
        platform::VirtualListCellView* view = list.GetCellView(grid.rowTemplate);
        auto* row = dynamic_cast<TRow*>(view);
        if (!row) return view;
        const int32_t start = dataIndex * grid.cellPerRow;
        RowState state = grid.isSetupDynamicElement
                             ? RowState::Dynamic(states_, cellIndex, start, grid.cellPerRow,
                                                 grid.elementScale, grid.elementSpacing, isMotion_)
                             : RowState::Static(states_, cellIndex, start, isMotion_);
        // The list needs the view at once, so the set-up runs detached. The token is empty because
        // the row links its own destruction token inside SetupAsync.
        platform::LogFailures(row->SetupAsync(std::move(state), {})).Forget();
        return view;
    }

    const std::vector<TElementState>& States() const noexcept { return *states_; }
    bool IsMotion() const noexcept { return isMotion_; }

protected:
    // Back to the top, the new list shown (or the empty look), the rows rebuilt.
    void ShowStates(std::vector<TElementState> states, bool isShowMotion) {
        if (auto* list = grid.scroller) {
            list->StopMovement();
            list->SetScrollPosition(0);
        }
        states_ = std::make_shared<const std::vector<TElementState>>(std::move(states));
        // Set after the scroll reset, since a scrolling event raised by it would clear the flag,
        // and before ReloadData, whose new rows read it.
        isMotion_ = isShowMotion;
        if (platform::IsAlive(grid.emptyItem)) grid.emptyItem->SetActive(states_->empty());
        if (auto* list = grid.scroller) list->ReloadData(0);
    }

    void CopyGridTo(IconGrid& other) const { other.grid = grid; }
    void RemapGrid(const platform::CloneMap& map) {
        grid.emptyItem = map.Map(grid.emptyItem);
        grid.scroller = map.MapComponent(grid.scroller);
        grid.rowTemplate = map.MapComponent(grid.rowTemplate);
    }

private:
    static platform::Task<> StartInitialize(TRow* row) { (void)co_await row->InitializeAsync({}); }
    void Unsubscribe() {
        // Works on the list that was subscribed to, since grid.scroller may point elsewhere by
        // now.
        if (auto list = listAlive_.lock(); list && list->IsAlive() && subscribedList_) {
            subscribedList_->cellViewInstantiated.RemoveListener(created_);
            subscribedList_->scrollerScrollingChanged.RemoveListener(scrolling_);
        }
        subscribedList_ = nullptr;
    }

    // Never null: it starts as an empty list. ShowStates swaps in a new list instead of editing
    // this one, so a row still loading keeps the old items alive through its own reference.
    std::shared_ptr<const std::vector<TElementState>> states_ =
        std::make_shared<const std::vector<TElementState>>();
    bool isMotion_ = false;
    // The list may go first: its listeners are removed only while it lives.
    platform::VirtualList* subscribedList_ = nullptr;
    std::weak_ptr<platform::Component> listAlive_;
    uint64_t created_ = 0, scrolling_ = 0;
};

}  // namespace Game::Widgets
