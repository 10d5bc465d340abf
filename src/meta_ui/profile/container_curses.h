#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/container_perk.h"
#include "widgets/icon_grid.h"

namespace Game::MetaUI::Profile {

// The run's curses as (curse id, stacks) pairs and what a tap on one calls.
struct ContainerCursesState {
    std::vector<std::pair<int32_t, int32_t>> curses;
    Game::Widgets::IBaseIcon::ClickCallback onClickCurse;

    friend bool operator==(const ContainerCursesState& a, const ContainerCursesState& b) {
        return a.curses == b.curses && a.onClickCurse == b.onClickCurse;
    }
};

// The bag tab's curse grid on the recycling list: rows of curse tiles that play their entrance
// after each set-up until the first scroll, then come without it.
class ContainerCurses final : public Game::Widgets::IconGrid<Game::Widgets::CurseIconElementState,
                                                             Game::Widgets::CurseIconCollection>,
                              public Quendar::Core::IAsyncInitializable,
                              public Quendar::Core::IAsyncSetup<ContainerCursesState> {
public:
    using State = ContainerCursesState;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // Back to the top with the new tiles (or the empty mark); completes at once.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::MetaUI::Profile
