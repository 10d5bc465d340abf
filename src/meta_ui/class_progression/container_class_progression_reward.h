#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/result.h"
#include "meta_ui/class_progression/container_base_class_progression_element.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/list/virtual_list.h"

namespace platform {
class CanvasGroup;
}  // namespace platform

namespace Game::Frontend::UI::Popup::ClassProgressionReward::Container {

// The steps of the list, in display order; equal step by step.
struct ContainerClassProgressionRewardState {
    std::vector<Collections::StatePtr> itemStates;

    friend bool operator==(const ContainerClassProgressionRewardState& a,
                           const ContainerClassProgressionRewardState& b) noexcept;
};

// The track's scrolling list: one cell per step, from the template of the step's kind. It sets up
// in two passes (every cell measures itself at height 0, then the list lays out the measured
// heights) and opens at the next step the class has yet to reach.
class ContainerClassProgressionReward final : public platform::Component,
                                              public platform::IVirtualListDelegate {
public:
    using State = ContainerClassProgressionRewardState;
    static constexpr float kFadeSeconds = 0.25f;

    platform::CanvasGroup* canvasGroup = nullptr;
    platform::VirtualList* scroller = nullptr;
    std::vector<Collections::ContainerBaseClassProgressionElement*> templates;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void Refresh(State state);
    void Show(platform::CancellationToken token);

    int GetNumberOfCells(platform::VirtualList& list) override;
    float GetCellViewSize(platform::VirtualList& list, int dataIndex) override;
    platform::VirtualListCellView* GetCellView(platform::VirtualList& list, int dataIndex,
                                               int cellIndex) override;

    // The first template serving `type`; "{0} out of range" (KeyNotFound) when none does.
    Collections::ContainerBaseClassProgressionElement* GetTemplate(
        Collections::ProgressionRewardType type) const;
    // The lowest step not yet reached (scanning from the end); 0 when all are.
    int32_t GetLatestUnlockItem() const;
    void OnCellViewCreated(platform::VirtualList& list, platform::VirtualListCellView* view);
    static void OnScrollingChanged(platform::VirtualList& list, bool isScrolling);

    const State& state() const noexcept { return _state; }
    bool isPopulateData() const noexcept { return _isPopulateData; }
    size_t pendingTasks() const noexcept { return _tasks.size(); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    State _state;
    bool _isPopulateData = false;
    bool _initialized = false;
    std::vector<platform::Task<>> _tasks;
    std::weak_ptr<platform::Component> listAlive_;
    uint64_t created_ = 0, scrolling_ = 0;
};

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward::Container
