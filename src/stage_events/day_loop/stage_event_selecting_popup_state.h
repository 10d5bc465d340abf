#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "run/services/ports/popup_controller.h"
#include "run/stage_event_data.h"

namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::DoorSelections {

// What the door popup is shown with: the doors in display order and the callback that takes the
// chosen door's index. Two states are equal when their doors are (records compare by their own
// rule); the callback plays no part.
struct StageEventSelectingPopupState final : GameSystem::IPopupState {
    std::vector<StageEvents::Data> selections;
    std::function<void(int32_t)> selectedId;

    StageEventSelectingPopupState() = default;
    StageEventSelectingPopupState(std::vector<StageEvents::Data> doors,
                                  std::function<void(int32_t)> onSelected)
        : selections(std::move(doors)), selectedId(std::move(onSelected)) {}

    friend bool operator==(const StageEventSelectingPopupState& a, const StageEventSelectingPopupState& b) {
        return a.selections == b.selections;
    }
};

}  // namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::DoorSelections
