#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/stage_event_data.h"
#include "stage_events/day_loop/stage_event_selecting_popup_state.h"

namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::DoorSelections {

// One door of the popup: a label with the door's type, its indices and its inserted flag, and a
// button that answers the door's index while the element is enabled.
class StageEventSelection final : public platform::Component {
public:
    struct State {
        int32_t index = 0;
        StageEvents::Data data;
        std::function<void(int32_t)> onSelected;

        // The callback plays no part; records compare by their own rule.
        friend bool operator==(const State& a, const State& b) {
            return a.index == b.index && a.data == b.data;
        }
    };

    // Laid out with the popup.
    platform::Text* eventNameText = nullptr;
    platform::Button* button = nullptr;

    // Keeps the state and writes "Type\nindices joined by ,\nTrue|False". Completes at once.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token = {});
    const State& state() const noexcept { return _state; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void Listen();

    State _state;
    bool listening_ = false;
};

// The door popup's content: three door slots, each set up with its door and the popup's callback.
class StageEventSelectingPopup final : public platform::Component {
public:
    std::array<StageEventSelection*, 3> selections{};

    // Sets up slot i for each door i together; the set-ups end when the caller's token or the
    // popup's lifetime does. A door with no slot is left out (the state keeps at most three).
    platform::Task<> SetupAsync(std::shared_ptr<StageEventSelectingPopupState> state,
                                platform::CancellationToken token = {});

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<StageEventSelectingPopupState> _state;
    platform::CancellationTokenSource lifetime_;
};

}  // namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::DoorSelections
