#pragma once

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::MetaUI::Home {

// The drawer popup (Drawer, 23) as the campaign view's bar and the sign-in screen reach it: by its
// index and the popup base only.
struct DrawerOperations {
    // Shows the drawer with the empty state, not awaited; failures are logged.
    static void OpenPopup(platform::CancellationToken token);
    // Loads the drawer when needed and refreshes it with no state, shown or not.
    static platform::Task<> RefreshPopupAsync(platform::CancellationToken token);
};

}  // namespace Game::MetaUI::Home
