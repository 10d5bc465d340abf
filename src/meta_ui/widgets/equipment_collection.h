#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "meta_ui/widgets/equipment_element.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/base/i_ui_collection_state.h"
#include "widgets/base/ui_collection.h"

namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

namespace Game::MetaUI::Widgets {

// One row of the equipment grid: its place in the list, the cards per row, where its slice of
// the whole list starts, and whether the cards rise in. Equal field by field, the list in order.
struct EquipmentCollectionState : Game::Widgets::IUICollectionState<EquipmentElementState> {
    int32_t cellIndex = 0;
    int32_t cellPerRow = 4;
    int32_t startIndex = 0;
    bool isShowMotion = false;
    std::shared_ptr<const std::vector<EquipmentElementState>> items =
        std::make_shared<const std::vector<EquipmentElementState>>();

    EquipmentCollectionState() = default;
    EquipmentCollectionState(int32_t cellIndex, int32_t cellPerRow, int32_t startIndex, bool isShowMotion,
                             std::shared_ptr<const std::vector<EquipmentElementState>> items);

    const std::vector<EquipmentElementState>* Items() const override { return items.get(); }
    friend bool operator==(const EquipmentCollectionState& a, const EquipmentCollectionState& b);
};

// A row of equipment cards at 0.9 scale on a 204 pitch, centred for a full row (a short last
// row keeps the left slots), rising in card by card until the list refreshes the row.
class EquipmentCollection
    : public Game::Widgets::UICollection<EquipmentElementState, EquipmentElement, EquipmentCollectionState>,
      public Quendar::Core::IAsyncInitializable {
public:
    using State = EquipmentCollectionState;
    static constexpr float BASE_ELEMENT_SIZE = 200;
    static constexpr float BASE_ELEMENT_SCALE = 0.9f;
    static constexpr float ELEMENT_SIZE = 180;
    static constexpr float ELEMENT_SPACING = 24;
    static constexpr float kRiseFromY = -185;
    static constexpr float kStagger = 0.05f;
    static constexpr float kRiseDuration = 0.45f;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    void RefreshCellView() override;
    // The row's first card (a screen's first tap is simulated on it); null without cards.
    EquipmentElement* GetFirstElement() const;
    void ShowElement(int32_t cellIdx, int32_t elementIndex, bool isMotion, platform::RectTransform* rect,
                     platform::CanvasGroup* canvasGroup);

    bool IsShowing() const noexcept { return _isShowing; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    bool _isShowing = false;
};

}  // namespace Game::MetaUI::Widgets
