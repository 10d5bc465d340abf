#pragma once

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::GameSystem {

// The title view as the account popups see it: their sign-in, sign-up and guest finishes enter
// the game through it while it is the current view.
class IAuthenticationsView {
public:
    virtual ~IAuthenticationsView() = default;
    // Runs the loading screen into the main menu; completes when it has.
    virtual platform::Task<> EnterGameAsync(platform::CancellationToken token) = 0;
};

}  // namespace Game::GameSystem
