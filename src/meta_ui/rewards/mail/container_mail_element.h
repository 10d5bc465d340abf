#pragma once

#include <memory>
#include <vector>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "meta_ui/rewards/mail/mail_states.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/list/virtual_list.h"

namespace Game::Frontend::UI::Popup {

class MailElement;

// The mail list's rows in display order. Equal row by row.
struct ContainerMailElementState {
    std::vector<MailElementState> itemStates;
    friend bool operator==(const ContainerMailElementState&, const ContainerMailElementState&) = default;
};

// The mail popup's recycling list: one 275-high row per mail. Rows handed out after a fresh
// set-up slide in one after another until the player first scrolls; a refresh comes back at the
// last scrolling position without the entrance. Both of those are remembered for the process,
// across openings of the popup.
class ContainerMailElement final : public platform::Component,
                                   public platform::IVirtualListDelegate,
                                   public Quendar::Core::IAsyncInitializable,
                                   public Quendar::Core::IAsyncSetup<ContainerMailElementState> {
public:
    using State = ContainerMailElementState;
    static constexpr float CELL_SIZE = 275;
    static constexpr float kEntranceStagger = 0.075f;

    MailElement* cellTemplate = nullptr;
    platform::VirtualList* scroller = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // At the top, entrance on.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    // Back at the remembered position, entrance off.
    platform::Task<> RefreshAsync(State state, platform::CancellationToken token);

    int GetNumberOfCells(platform::VirtualList& list) override;
    float GetCellViewSize(platform::VirtualList& list, int dataIndex) override;
    platform::VirtualListCellView* GetCellView(platform::VirtualList& list, int dataIndex,
                                               int cellIndex) override;
    void OnCellViewCreated(platform::VirtualList& list, platform::VirtualListCellView* view);
    static void OnScrollingChanged(platform::VirtualList& list, bool isScrolling);

    const State& state() const noexcept { return _state; }
    static bool IsShowMotion() noexcept { return _isShowMotion; }
    static float CurrentScrollPosition() noexcept { return _currentScrollPosition; }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        _isShowMotion = false;
        _currentScrollPosition = 0;
    }
#endif

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    State _state;
    bool _initialized = false;
    std::weak_ptr<platform::Component> listAlive_;
    uint64_t created_ = 0, scrolling_ = 0;
    inline static bool _isShowMotion = false;
    inline static float _currentScrollPosition = 0;
};

}  // namespace Game::Frontend::UI::Popup
