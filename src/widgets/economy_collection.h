#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/result.h"
#include "platform/delegate.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/base/i_element_highlight.h"
#include "widgets/base/i_ui_collection_state.h"
#include "widgets/base/ui_collection.h"
#include "widgets/economy_element.h"

namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

namespace Game::Widgets {

// One row of a resource grid: the grid's whole list, where this row starts and how it lays its
// elements out. Equal when the lists hold the same states in order and every setting matches.
struct EconomyCollectionState : IUICollectionState<EconomyElementStatePtr> {
    using SetHighlight = platform::Delegate<IElementHighlight*>;

    std::shared_ptr<const std::vector<EconomyElementStatePtr>> items =
        std::make_shared<const std::vector<EconomyElementStatePtr>>();
    bool isSetupDynamicElement = false;
    int32_t startIndex = 0;
    int32_t cellPerRow = 4;
    bool isShowMotion = false;
    float elementScale = 1;
    float elementSpacing = 24;
    // Lets a row hand a highlight to its grid; no element of this family calls it.
    SetHighlight setHighlight;

    const std::vector<EconomyElementStatePtr>* Items() const override { return items.get(); }

    // The row's own elements, four to a row at scale 1, 24 apart.
    static EconomyCollectionState Static(std::shared_ptr<const std::vector<EconomyElementStatePtr>> items,
                                         int32_t startIndex, bool isShowMotion, SetHighlight setHighlight);
    // Elements made and centred by the row; fewer than one per row is an argument error.
    static EconomyCollectionState Dynamic(std::shared_ptr<const std::vector<EconomyElementStatePtr>> items,
                                          int32_t startIndex, int32_t cellPerRow, float cellScale,
                                          float elementSpacing, bool isShowMotion, SetHighlight setHighlight);

    friend bool operator==(const EconomyCollectionState& a, const EconomyCollectionState& b);
};

// A row of resource elements in a cell of the virtual list, with a staggered rise-in that the
// grid cuts short when the player scrolls.
class EconomyCollection : public UICollection<EconomyElementStatePtr, EconomyElement, EconomyCollectionState>,
                          public Quendar::Core::IAsyncInitializable {
public:
    using State = EconomyCollectionState;
    static constexpr float kMotionOffsetY = -100;
    static constexpr float kMotionStagger = 0.05f;
    static constexpr float kMoveDuration = 0.3f;
    static constexpr float kFadeDuration = 0.25f;

    // Starts every present element's initialisation without waiting for it.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    // A row of a screen's own cells may do more per cell (the cache grid's highlight).
    virtual platform::Task<> SetupElement(EconomyElement& element, EconomyElementStatePtr elementState,
                                          platform::CancellationToken cancellationToken);
    // A row still moving in jumps to rest.
    void RefreshCellView() override;

    const State& CurrentState() const noexcept { return _state; }
    bool IsShowing() const noexcept { return _isShowing; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetupStaticAsync(State state, platform::CancellationToken token);
    platform::Task<> SetupDynamicAsync(State state, platform::CancellationToken token);
    void ShowMotion(bool isShow, float delay, platform::RectTransform* rect, platform::CanvasGroup* alpha);

    State _state;
    bool _isShowing = false;
};

}  // namespace Game::Widgets
