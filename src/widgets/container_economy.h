#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/values/resource.h"
#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "kit/ui/tooltip_types.h"
#include "platform/delegate.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/list/virtual_list.h"
#include "widgets/base/i_element_highlight.h"
#include "widgets/economy_collection.h"
#include "widgets/economy_element.h"

namespace Game::Widgets {

// What a resource grid shows and whom it tells: the resources in order, whether the first rows
// rise in, the choice callback (index −1 with the free resource when a choice is taken back) and
// the hide callback every element's tooltip closes through.
struct ContainerEconomyState {
    using OnChooseResource = platform::Delegate<int32_t, Resource, Quendar::Core::Utils::ITooltipProcessor*>;
    using HideTooltipResource = platform::Delegate<>;

    bool IsShowMotion = false;
    std::vector<Resource> Resources;
    OnChooseResource onChooseResource;
    HideTooltipResource hideTooltipResource;

    ContainerEconomyState() = default;
    // A tap opens the rules' resource information; the tooltip's hide closes it.
    ContainerEconomyState(bool isShowMotion, std::vector<Resource> resources);
    ContainerEconomyState(bool isShowMotion, std::vector<Resource> resources, OnChooseResource onChoose,
                          HideTooltipResource hideTooltip);
    virtual ~ContainerEconomyState() = default;
    ContainerEconomyState(const ContainerEconomyState&) = default;
    ContainerEconomyState& operator=(const ContainerEconomyState&) = default;

    friend bool operator==(const ContainerEconomyState& a, const ContainerEconomyState& b);
};

// The resource grid of the reward and inventory popups: rows of `cellPerRow` resources on the
// virtual list, one resource selected at a time. Rows set up before the first scroll rise in;
// a scroll snaps the rows in view to rest.
class ContainerEconomy : public platform::Component,
                         public platform::IVirtualListDelegate,
                         public Quendar::Core::IAsyncInitializable,
                         public Quendar::Core::IAsyncSetup<ContainerEconomyState> {
public:
    using State = ContainerEconomyState;

    struct Settings {
        platform::VirtualList* scroller = nullptr;
        EconomyCollection* cellPrefab = nullptr;
        bool isSetupDynamicElement = false;
        int32_t cellPerRow = 4;
        float cellSize = 200;
        float elementScale = 1;
        float elementSpacing = 24;
    };
    Settings settings;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    // Completes at once: the selection taken back, the states rebuilt, the list back at the top.
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    // Empties the grid's states; a selected resource loses its highlight but stays selected until
    // the next set-up.
    void Hide();
    virtual void ReloadResourcesState(const State& state);
    virtual void OnClickResource(int32_t index, Resource resource,
                                 Quendar::Core::Utils::ITooltipProcessor* tooltipProcessor,
                                 IElementHighlight* highlight);
    void ClearSelectedResource(bool isSendCallback);
    virtual void TryDeselectResource();
    // Fewer than one per row is an argument error and keeps the old value.
    void SetCellPerRow(int32_t newCellPerRow);
    void ForceSetElementHighlight(IElementHighlight* highlight) { _elementHighlight = highlight; }

    int GetNumberOfCells(platform::VirtualList& list) override;
    float GetCellViewSize(platform::VirtualList& list, int dataIndex) override;
    platform::VirtualListCellView* GetCellView(platform::VirtualList& list, int dataIndex,
                                               int cellIndex) override;

    const std::vector<EconomyElementStatePtr>& ElementStates() const noexcept { return *_elementStates; }
    bool IsSelection() const noexcept { return _isSelection; }
    int32_t SelectedIndex() const noexcept { return _selectedIndex; }
    bool IsMotion() const noexcept { return _isMotion; }
    IElementHighlight* ElementHighlight() const noexcept { return _elementHighlight; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

    std::optional<State> _state;
    bool _isMotion = false;
    bool _isSelection = false;
    int32_t _selectedIndex = 0;
    std::shared_ptr<std::vector<EconomyElementStatePtr>> _elementStates =
        std::make_shared<std::vector<EconomyElementStatePtr>>();
    IElementHighlight* _elementHighlight = nullptr;

private:
    void Unsubscribe();
    platform::VirtualList* subscribedList_ = nullptr;
    std::weak_ptr<platform::Component> listAlive_;
    uint64_t created_ = 0, scrolling_ = 0;
};

}  // namespace Game::Widgets
