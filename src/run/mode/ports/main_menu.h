#pragma once

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/mode/ports/installed_port.h"

namespace Game {

// The main menu and the campaign view, as the run lifecycle refreshes them.
class IMainMenu {
public:
    virtual ~IMainMenu() = default;
    // Refreshes the menu's header and footer.
    virtual platform::Task<> RefreshAsync(platform::CancellationToken token) = 0;
    // Re-runs the campaign view's button set-up (CampaignOperations.SetupButtonAsync).
    virtual platform::Task<> SetupButtonAsync() = 0;
};

struct MainMenu : InstalledPort<IMainMenu> {
    static platform::Task<> RefreshAsync(platform::CancellationToken token = {}) {
        return Get("MainMenu").RefreshAsync(std::move(token));
    }
};

struct CampaignOperations {
    static platform::Task<> SetupButtonAsync() { return MainMenu::Get("MainMenu").SetupButtonAsync(); }
};

class RecordingMainMenu : public IMainMenu {
public:
    platform::Task<> RefreshAsync(platform::CancellationToken) override {
        ++refreshes;
        return platform::CompletedTask();
    }
    platform::Task<> SetupButtonAsync() override {
        ++buttonSetups;
        return platform::CompletedTask();
    }
    int refreshes = 0;
    int buttonSetups = 0;
};

}  // namespace Game
