/*
 * Turns a list of curse id and stack pairs into tile states and leaves initialising, showing and
 * cloning to the shared icon grid.
 */
#include "meta_ui/profile/container_curses.h"

namespace Game::MetaUI::Profile {

platform::Task<Quendar::Core::Result<>> ContainerCurses::InitializeAsync(platform::CancellationToken token) {
    return IconGrid::InitializeAsync(std::move(token));
}

platform::Task<> ContainerCurses::SetupAsync(State state, platform::CancellationToken) {
    std::vector<Game::Widgets::CurseIconElementState> states;
    states.reserve(state.curses.size());
    // Each tile carries its place in the list, so the curses (7, 2) and (9, 1) become tiles 0 and
    // 1 with the same callback.
    for (size_t j = 0; j < state.curses.size(); ++j)
        states.emplace_back(static_cast<int32_t>(j), state.curses[j].first, state.curses[j].second,
                            state.onClickCurse);
    ShowStates(std::move(states), true);
    co_return;
}

std::shared_ptr<platform::Component> ContainerCurses::Clone() const {
    auto copy = std::make_shared<ContainerCurses>();
    CopyGridTo(*copy);
    return copy;
}

void ContainerCurses::RemapReferences(const platform::CloneMap& map) {
    RemapGrid(map);
}

}  // namespace Game::MetaUI::Profile
