/*
 * Lays out a row of avatar slots for the listed enemies and tracks which one is highlighted.
 * SetupAsync stores the state and passes it to SetupEnemyList, which connects each used slot to
 * OnClickAvatar. A tap then moves the highlight and reports to the state's callback.
 */
#include "run_ui/popups/enemy_intent/container_selections.h"

#include <utility>

#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "run_ui/popups/enemy_intent/selection_element.h"
#include "widgets/base/ui_operations.h"

namespace Game::RunUI {

namespace {}  // namespace

// Half the row's width to the left of 0, then half an avatar back to its centre. For two avatars:
// -(416 + 90) / 2 + 104 = -149, and the second lands at -149 + 298 = 149.
float ContainerSelections::FirstX(size_t n) {
    const auto count = static_cast<float>(n);
    return -(kAvatarWidth * count + kAvatarGap * (count - 1)) / 2 + kAvatarWidth / 2;
}

platform::Task<Quendar::Core::Result<>> ContainerSelections::InitializeAsync(
    platform::CancellationToken token) {
    std::vector<platform::Task<>> inits;
    // The slots' results are dropped, so this method reports Ok whatever they return.
    for (auto* slot : selections)
        if (slot) inits.push_back(::Game::Widgets::UIOperations::DropResult(slot->InitializeAsync(token)));
    co_await platform::WhenAll(std::move(inits));
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerSelections::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    return SetupEnemyList(_state.currentIndex, _state.entities, std::move(token));
}

// Takes the list by value, so the coroutine holds its own copy while it waits.
platform::Task<> ContainerSelections::SetupEnemyList(int32_t selectionIndex,
                                                     std::vector<std::shared_ptr<Entity>> enemies,
                                                     platform::CancellationToken token) {
    const size_t n = enemies.size();
    float x = FirstX(n);
    _currentSelection = nullptr;
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < selections.size(); ++i) {
        SelectionElement* slot = selections[i];
        if (!slot) continue;
        if (i >= n || !enemies[i]) {
            slot->gameObject().SetActive(false);
            continue;
        }
        slot->gameObject().SetActive(true);
        slot->transform().SetLocalScale({1, 1, 1});
        platform::AsRect(&slot->gameObject())->SetAnchoredPosition({x, kRowY});
        setups.push_back(slot->SetupAsync({static_cast<int32_t>(i), enemies[i]->configId,
                                           [this](SelectionElement& tapped) { OnClickAvatar(tapped); }},
                                          token));
        // Compares the enemy's board index, not its place in the list: with enemies at 1 and 3, a
        // selectionIndex of 3 highlights the second avatar. With no match, nothing is selected.
        if (enemies[i]->index == selectionIndex) {
            slot->SetSelection(true);
            _currentSelection = slot;
        }
        x += kAvatarWidth + kAvatarGap;
    }
    co_await platform::WhenAll(std::move(setups));
}

void ContainerSelections::OnClickAvatar(SelectionElement& selection) {
    // Tapping the highlighted avatar again does not call the callback.
    if (&selection == _currentSelection) return;
    if (_currentSelection) _currentSelection->SetSelection(false);
    // Updated before the callback, so CurrentSelection already gives the new avatar there.
    _currentSelection = &selection;
    selection.SetSelection(true);
    if (_state.onClick) _state.onClick(selection);
}

std::shared_ptr<platform::Component> ContainerSelections::Clone() const {
    auto copy = std::make_shared<ContainerSelections>();
    copy->selections = selections;
    return copy;
}

// Until this runs, a clone's slots still point at the source's avatars.
void ContainerSelections::RemapReferences(const platform::CloneMap& map) {
    for (auto*& slot : selections) slot = map.MapComponent(slot);
}

}  // namespace Game::RunUI
