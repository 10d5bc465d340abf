#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/types/equipment_types.h"
#include "core/singletons/async_initializable.h"
#include "meta_ui/widgets/equipment_collection.h"
#include "meta_ui/widgets/equipment_element.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/list/virtual_list.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace Game::Widgets {
class ButtonGeneral;
}

namespace Game::MetaUI::Home {
class EquipmentToggleControl;
}

namespace Game::Frontend::UI::View::Equipments::Items {

using MetaUI::Widgets::EquipmentCollection;
using MetaUI::Widgets::EquipmentElement;
using MetaUI::Widgets::EquipmentElementState;
using RetentionLayer::EquipmentType;

// The grid's cells (shared with every row, never copied), whether the rows rise in, and whether
// the scroll position of the last load is kept. Equal by the cells in order, then both flags.
struct ContainerEquipmentState {
    using ItemList = std::shared_ptr<const std::vector<EquipmentElementState>>;

    ContainerEquipmentState() = default;
    ContainerEquipmentState(bool isShowMotion, ItemList items, bool keepPosition);

    const std::vector<EquipmentElementState>& Items() const { return *items; }

    ItemList items = std::make_shared<const std::vector<EquipmentElementState>>();
    bool isShowMotion = false;
    bool keepPosition = false;

    friend bool operator==(const ContainerEquipmentState& a, const ContainerEquipmentState& b);
};

// The lower half of the equipment and ascension views: the scrolling grid of equipment cards
// (rows of up to five, only the visible ones built), the type filter, the ascend button with its
// red dot, and an object shown when there is nothing. It holds no equipment logic: the owner
// builds the cells and reloads it when the filter reports a type.
class ContainerEquipment final : public platform::Component,
                                 public platform::IVirtualListDelegate,
                                 public Quendar::Core::IAsyncSetup<ContainerEquipmentState> {
public:
    using State = ContainerEquipmentState;
    static constexpr float kRowHeight = 200;
    static constexpr float kColumnWidth = 204;
    static constexpr float kMargin = 24;
    static constexpr int32_t kMostCellsPerRow = 5;

    platform::GameObject* emptyEquipmentObject = nullptr;
    platform::VirtualList* scroller = nullptr;
    EquipmentCollection* cellPrefab = nullptr;
    MetaUI::Home::EquipmentToggleControl* toggleControl = nullptr;
    Game::Widgets::ButtonGeneral* btnAscend = nullptr;
    platform::GameObject* notiAscendObject = nullptr;

    // Columns for a canvas width: floor((width − 24) / 204), at most 5 and, for a canvas too
    // narrow for one, still 1 so the grid never divides by zero.
    static int32_t CellsPerRow(float canvasWidth);

    // Once: the ascend button, the list's data source and events, the canvas whose width sets
    // the columns, and the filter (which from then on calls `onClickFilterType`).
    void Initialize(std::function<void(EquipmentType)> onClickFilterType,
                    std::function<void()> onClickAscend);
    // Loads the cells and reloads the list; completes at once.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;

    // The first card of the row showing index 0; null for an empty grid.
    EquipmentElement* GetFirstEquipment() const;
    void ActiveButtonAscend(bool isActive);
    void ActiveNotiAscend(bool isActive);
    void ActiveFilter(bool isActive);
    void SetGrayscaleButtonAscend(bool isGrayscale);
    // The filter switched to `type`; its callback hears it even when it was the current one.
    void ResetFilter(EquipmentType type);
    void ResetCurrentFilter();

    int GetNumberOfCells(platform::VirtualList& list) override;
    float GetCellViewSize(platform::VirtualList& list, int dataIndex) override;
    platform::VirtualListCellView* GetCellView(platform::VirtualList& list, int dataIndex,
                                               int cellIndex) override;
    void OnScrollingChanged(platform::VirtualList& list, bool isScrolling);
    void OnCellViewCreated(platform::VirtualList& list, platform::VirtualListCellView* view);
    void OnClickAscend();

    const State& state() const noexcept { return _state; }
    int32_t cellPerRow() const noexcept { return _cellPerRow; }
    bool isShowMotion() const noexcept { return _isShowMotion; }
    float currentScrollPosition() const noexcept { return _currentScrollPosition; }
    platform::RectTransform* rectCanvasParent() const noexcept { return _rectCanvasParent; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();

    State _state;
    int32_t _cellPerRow = 1;
    bool _isShowMotion = false;
    float _currentScrollPosition = 0;
    platform::RectTransform* _rectCanvasParent = nullptr;
    std::function<void()> _onClickAscend;
    bool _initialized = false;
    std::weak_ptr<platform::Component> listAlive_;
    uint64_t created_ = 0, scrolling_ = 0;
};

}  // namespace Game::Frontend::UI::View::Equipments::Items
