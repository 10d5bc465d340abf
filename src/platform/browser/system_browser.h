#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What opening an address came to: an error when Message is set.
struct BrowserResult {
    std::optional<std::string> Message;
    bool IsErr() const noexcept { return Message.has_value(); }
    static BrowserResult Ok() { return {}; }
    static BrowserResult Err(std::string message) { return {std::move(message)}; }
};

// Hands a checked address to something that shows it.
class IBrowserLauncher {
public:
    virtual ~IBrowserLauncher() = default;
    virtual BrowserResult Launch(const std::string& address) = 0;
};

// Keeps the addresses instead of opening them: headless runs and tests.
class RecordingBrowserLauncher final : public IBrowserLauncher {
public:
    BrowserResult Launch(const std::string& address) override {
        opened.push_back(address);
        return BrowserResult::Ok();
    }
    std::vector<std::string> opened;
};

// The desktop's own opener, `xdg-open ADDRESS`, started with an argument vector (no shell) and
// not waited for.
class XdgOpenLauncher final : public IBrowserLauncher {
public:
    BrowserResult Launch(const std::string& address) override;
};

// Opens web addresses in the system's browser. Only an absolute "https://" address with a host
// and no spaces or control characters is opened; anything else is an error naming it and starts
// nothing. Unless a launcher is installed, a display (DISPLAY or WAYLAND_DISPLAY) gets xdg-open
// and a headless process the recording launcher.
class SystemBrowser {
public:
    SystemBrowser() = delete;
    static BrowserResult OpenUrl(const std::string& address);
    static bool IsOpenable(const std::string& address);
    static void Install(std::shared_ptr<IBrowserLauncher> launcher);
    static IBrowserLauncher& Launcher();
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

}  // namespace platform
