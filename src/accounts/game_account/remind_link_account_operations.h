#pragma once

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::RetentionLayer::Accounts::Operations {

class RemindLinkAccountOperations {
public:
    RemindLinkAccountOperations() = delete;
    // A guest is asked to link the game account; "#yes" opens the manage-account popup on its
    // sign-in. Closing the dialog ends the reminder. The token goes to the popups only: the
    // player's answer has no time limit.
    static platform::Task<> RemindLinkAccountAsync(platform::CancellationToken token);
};

}  // namespace Game::RetentionLayer::Accounts::Operations
