#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/mode/ports/installed_port.h"

namespace platform {
class RectTransform;
}

namespace Game {

// The main menu's footer tabs.
enum class MainMenuFooterType : int32_t {
    None = -1,
    Shop = 0,
    Equipment = 1,
    Campaign = 2,
    TalentTree = 3,
    Adventure = 4,
};
ENUM_NAMES(MainMenuFooterType, None, Shop, Equipment, Campaign, TalentTree, Adventure)

// What ShowAsync shows: the header's parts and the footer.
enum class MainMenuFlags : uint8_t { None = 0, Money = 1, Stamina = 2, Portrait = 4, Footer = 8, All = 15 };
ENUM_FLAGS(MainMenuFlags, None, Money, Stamina, Portrait, Footer, All)

// The main menu's chrome (header and footer) and the campaign view, as the rules and the screen
// flow drive it.
class IMainMenu {
public:
    virtual ~IMainMenu() = default;
    // One-time set-up of header and footer; forced, it runs again. Callers do not read the Result.
    virtual platform::Task<Quendar::Core::Result<>> InitializeAsync(bool forceInit,
                                                                    platform::CancellationToken token) = 0;
    // Refreshes the menu's header and footer.
    virtual platform::Task<> RefreshAsync(platform::CancellationToken token) = 0;
    // Reloads the header's data.
    virtual platform::Task<> SetupHeaderAsync(platform::CancellationToken token) = 0;
    // Reloads the header, then shows the parts the flags select.
    virtual platform::Task<> ShowAsync(MainMenuFlags flags, platform::CancellationToken token) = 0;
    // A tap on the tab, lock check included; not awaited.
    virtual void ForceSwitchView(MainMenuFooterType type) = 0;
    // Opens the tab's view, then selects the tab; no lock check.
    virtual platform::Task<> SwitchViewAsync(MainMenuFooterType type, platform::CancellationToken token) = 0;
    // The rectangle of the tab's icon (a tutorial's focus target); null when there is none.
    virtual platform::RectTransform* GetRectToggle(MainMenuFooterType type) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool active) = 0;
    // Re-runs the campaign view's button set-up (CampaignOperations.SetupButtonAsync).
    virtual platform::Task<> SetupButtonAsync() = 0;
};

struct MainMenu : InstalledPort<IMainMenu> {
    static IMainMenu& Get() { return InstalledPort<IMainMenu>::Get("MainMenu"); }
    static platform::Task<> RefreshAsync(platform::CancellationToken token = {}) {
        return Get().RefreshAsync(std::move(token));
    }
};

struct CampaignOperations {
    static platform::Task<> SetupButtonAsync() { return MainMenu::Get().SetupButtonAsync(); }
};

// Records every call, in order, as one line each ("ShowAsync All"); stands in the scene "Buffer"
// until the real menu is built. Its first show logs the stand-in marker.
class RecordingMainMenu : public IMainMenu {
public:
    platform::Task<Quendar::Core::Result<>> InitializeAsync(bool forceInit,
                                                            platform::CancellationToken) override {
        calls.push_back(std::string("InitializeAsync ") + (forceInit ? "true" : "false"));
        if (!initialized || forceInit) ++initializations;
        initialized = true;
        co_return Quendar::Core::Result<>::Ok();
    }
    platform::Task<> RefreshAsync(platform::CancellationToken) override {
        calls.push_back("RefreshAsync");
        ++refreshes;
        return platform::CompletedTask();
    }
    platform::Task<> SetupHeaderAsync(platform::CancellationToken) override {
        calls.push_back("SetupHeaderAsync");
        return platform::CompletedTask();
    }
    platform::Task<> ShowAsync(MainMenuFlags flags, platform::CancellationToken) override {
        calls.push_back("ShowAsync " + platform::EnumName(flags));
        platform::Console::Log("stand-in view MainMenu shown");
        return platform::CompletedTask();
    }
    void ForceSwitchView(MainMenuFooterType type) override {
        calls.push_back("ForceSwitchView " + platform::EnumName(type));
    }
    platform::Task<> SwitchViewAsync(MainMenuFooterType type, platform::CancellationToken) override {
        calls.push_back("SwitchViewAsync " + platform::EnumName(type));
        return platform::CompletedTask();
    }
    platform::RectTransform* GetRectToggle(MainMenuFooterType type) override {
        calls.push_back("GetRectToggle " + platform::EnumName(type));
        return nullptr;
    }
    bool IsActive() const override { return active; }
    void SetActive(bool on) override {
        calls.push_back(std::string("SetActive ") + (on ? "true" : "false"));
        active = on;
    }
    platform::Task<> SetupButtonAsync() override {
        calls.push_back("SetupButtonAsync");
        ++buttonSetups;
        return platform::CompletedTask();
    }

    std::vector<std::string> calls;
    bool initialized = false;
    bool active = true;
    int initializations = 0;
    int refreshes = 0;
    int buttonSetups = 0;
};

}  // namespace Game
