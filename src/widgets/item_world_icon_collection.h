#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/base/i_ui_collection_state.h"
#include "widgets/base/ui_collection.h"
#include "widgets/item_world_icon_element.h"

namespace Game::Widgets {

// One row of reward icons: from which item, at most how many (also the width the row is centred
// for), how far apart, at what scale, and whether they pop in. Equal field by field, the items
// in order under their own rule.
struct ItemWorldIconCollectionState : IUICollectionState<ItemWorldIconElementState> {
    int32_t StartIndex = 0;
    bool IsShowMotion = false;
    int32_t CellPerRow = 1;
    int32_t Spacing = 0;
    std::shared_ptr<const std::vector<ItemWorldIconElementState>> items =
        std::make_shared<const std::vector<ItemWorldIconElementState>>();
    float Scale = 1;

    ItemWorldIconCollectionState() = default;
    ItemWorldIconCollectionState(int32_t startIndex, bool isShowMotion, int32_t cellPerRow, int32_t spacing,
                                 std::vector<ItemWorldIconElementState> items, float scale);

    const std::vector<ItemWorldIconElementState>* Items() const override { return items.get(); }
    friend bool operator==(const ItemWorldIconCollectionState& a, const ItemWorldIconCollectionState& b);
};

// A row of reward icons that pop in one after another. It shows the icons placed under it and
// makes none; a short row keeps the left-hand slots of a full one.
class ItemWorldIconCollection
    : public UICollection<ItemWorldIconElementState, ItemWorldIconElement, ItemWorldIconCollectionState>,
      public Quendar::Core::IAsyncInitializable {
public:
    using State = ItemWorldIconCollectionState;
    static constexpr float CELL_SIZE = 200;
    static constexpr float kPopStagger = 0.025f;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    platform::Task<> SetupElementAsync(State state, platform::CancellationToken cancellationToken, size_t i,
                                       size_t idx);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::Widgets
