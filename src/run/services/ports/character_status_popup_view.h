#pragma once

#include <memory>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/character_status_popup_state.h"

namespace Game::GameSystem {

// The open character-status popup, as the player panel refreshes it after a passive change.
class ICharacterStatusPopupView : public IPopupView {
public:
    virtual platform::Task<> RefreshAsync(std::shared_ptr<CharacterStatusPopupState> state,
                                          platform::CancellationToken token) = 0;
};

}  // namespace Game::GameSystem
