/*
 * Fills the door popup and carries a click back to whoever opened it. The popup hands each wired
 * slot its position, its door record and the shared callback; the door keeps them, writes its
 * label and calls back with that position when clicked. A door listens to its button only while
 * enabled, and listening_ keeps the listener from being added twice.
 */
#include "stage_events/day_loop/door_popup/stage_event_selection.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/enums/enum.h"
#include "platform/tasks/when_all.h"

namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::DoorSelections {

platform::Task<> StageEventSelection::SetupAsync(State state, platform::CancellationToken token) {
    (void)token;
    // Kept before listening starts, so a click finds the new index and callback. Setting a door up
    // again replaces both without touching the listener.
    _state = std::move(state);
    if (isActiveAndEnabled()) Listen();
    std::string indices;
    // The comma goes before every index but the first: 10 and 11 give "10,11", and an empty list
    // leaves the middle line blank.
    for (std::size_t i = 0; i < _state.data.specialIndices.size(); ++i)
        indices += (i ? "," : "") + std::to_string(_state.data.specialIndices[i]);
    if (eventNameText)
        eventNameText->SetText(platform::EnumName(_state.data.eventEventType) + "\n" + indices + "\n" +
                               (_state.data.isInserted ? "True" : "False"));
    co_return;
}

// Also from the set-up: the button may be wired after the element was enabled.
void StageEventSelection::Listen() {
    if (!button || listening_) return;
    button->onClick.AddListener(this, [this] { OnClick(); });
    listening_ = true;
}

void StageEventSelection::OnEnable() {
    Listen();
}

void StageEventSelection::OnDisable() {
    if (button && listening_) button->onClick.RemoveListener(this);
    // Cleared even without a button, so that the next enable or set-up can attach again.
    listening_ = false;
}

void StageEventSelection::OnClick() {
    // Copied first: the callback may set this door up again.
    auto onSelected = _state.onSelected;
    if (onSelected) onSelected(_state.index);
}

platform::Task<> StageEventSelectingPopup::SetupAsync(std::shared_ptr<StageEventSelectingPopupState> state,
                                                      platform::CancellationToken token) {
    _state = std::move(state);
    // A null state replaces the kept one and leaves the doors as they were.
    if (!_state) co_return;
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, lifetime_.Token()});
    std::vector<platform::Task<>> setups;
    // Stops at the shorter of the two lists; an unwired slot is passed over without shifting the
    // others, so the index still names the door's place in the offer.
    for (std::size_t i = 0; i < _state->selections.size() && i < selections.size(); ++i) {
        if (!selections[i]) continue;
        setups.push_back(selections[i]->SetupAsync(
            StageEventSelection::State{static_cast<int32_t>(i), _state->selections[i], _state->selectedId},
            linked.Token()));
    }
    co_await platform::WhenAll(std::move(setups));
}

void StageEventSelectingPopup::OnDestroy() {
    lifetime_.Cancel();
}

}  // namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::DoorSelections
