#pragma once

#include <memory>
#include <vector>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/item_entity.h"
#include "widgets/icon_grid.h"
#include "widgets/icon_row_collection.h"
#include "widgets/item_icon_element.h"

namespace Game::Widgets {

// A row of item icons inside one cell of an item grid.
class ItemIconCollection : public IconRowCollection<ItemIconElementState, ItemIconElement> {
public:
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// What an item grid shows: the icons, whether rows animate in, and the click every icon reports.
struct ContainerItemState {
    using OnClickItem = IBaseIcon::ClickCallback;
    std::vector<ItemIconElementState> items;
    bool isShowMotion = false;
    OnClickItem onClickItem;

    ContainerItemState() = default;
    ContainerItemState(std::vector<ItemIconElementState> items, bool isShowMotion, OnClickItem onClickItem);
    // One icon per entity at its position: its id and rank, no amount, stars on, the click.
    ContainerItemState(const ItemList& entities, bool isShowMotion, OnClickItem onClickItem);
    virtual ~ContainerItemState() = default;
    ContainerItemState(const ContainerItemState&) = default;
    ContainerItemState& operator=(const ContainerItemState&) = default;

    friend bool operator==(const ContainerItemState& a, const ContainerItemState& b);
};

// The scrolling grid of item icons (inventory, item choices, the class view, the profile).
class ContainerItem : public IconGrid<ItemIconElementState, ItemIconCollection>,
                      public Quendar::Core::IAsyncInitializable,
                      public Quendar::Core::IAsyncSetup<ContainerItemState> {
public:
    using State = ContainerItemState;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    // Completes at once: back to the top, the items copied, the empty look, the rows rebuilt.
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    // The items to show; clicks travel inside the icon states.
    virtual void LoadData(const std::vector<ItemIconElementState>& items,
                          const State::OnClickItem& onClickItem);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::vector<ItemIconElementState> loaded_;
};

}  // namespace Game::Widgets
