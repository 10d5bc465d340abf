#pragma once

#include <memory>

#include "run/services/ports/popup_controller.h"

namespace Game {
class PlayerRecordController;
}  // namespace Game

namespace Game::GameSystem {

// The player-profile popup (PopupIndex::PlayerProfile): the run's record of the hero. Shared, as
// the run result's popup outlives the run that made the record.
struct PlayerProfilePopupState : IPopupState {
    explicit PlayerProfilePopupState(std::shared_ptr<PlayerRecordController> recordController)
        : RecordController(std::move(recordController)) {}
    std::shared_ptr<PlayerRecordController> RecordController;
};

}  // namespace Game::GameSystem
