/*
 * Checks a web address and passes it to the current launcher, which on a desktop starts xdg-open.
 * The launcher sits in one process-wide slot, filled by Install or chosen on first use from the
 * environment.
 */
#include "platform/browser/system_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "platform/console.h"

// POSIX leaves this declaration to the program; it must stay outside the namespace to name the C
// library's variable.
extern char** environ;

namespace platform {
namespace {

std::shared_ptr<IBrowserLauncher>& Slot() {
    static std::shared_ptr<IBrowserLauncher> launcher;
    return launcher;
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

}  // namespace

BrowserResult XdgOpenLauncher::Launch(const std::string& address) {
    // posix_spawnp takes an array of non-const char pointers, hence the local copies.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value and not errno.
    const int failed = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed != 0) return BrowserResult::Err("Could not start xdg-open for " + address);
    // Reaped when it ends, so it leaves no zombie; nobody waits for the browser.
    std::thread([pid] {
        // The thread outlives this call, so it holds its own copy of pid. The exit status is
        // dropped: Ok means xdg-open was started, not that a page appeared.
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return BrowserResult::Ok();
}

bool SystemBrowser::IsOpenable(const std::string& address) {
    constexpr std::string_view kScheme = "https://";
    // The size test also ensures that a character follows the scheme for the host check.
    if (address.size() <= kScheme.size() || address.compare(0, kScheme.size(), kScheme) != 0) return false;
    const char host = address[kScheme.size()];
    if (host == '/' || host == '?' || host == '#' || host == '@' || host == ':') return false;
    // Unsigned, so bytes from 0x80 up (UTF-8) pass; as negative chars they would count as below
    // 0x20.
    for (const unsigned char c : address)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

BrowserResult SystemBrowser::OpenUrl(const std::string& address) {
    if (!IsOpenable(address)) return BrowserResult::Err("Not an https address to open: \"" + address + "\"");
    return Launcher().Launch(address);
}

void SystemBrowser::Install(std::shared_ptr<IBrowserLauncher> launcher) {
    Slot() = std::move(launcher);
}

IBrowserLauncher& SystemBrowser::Launcher() {
    auto& launcher = Slot();
    // Chosen once and kept: a later change of DISPLAY has no effect until the slot is emptied.
    if (!launcher) {
        if (HasDisplay())
            launcher = std::make_shared<XdgOpenLauncher>();
        else
            launcher = std::make_shared<RecordingBrowserLauncher>();
    }
    return *launcher;
}

#ifndef CLAWRUN_RELEASE
void SystemBrowser::ResetForTesting() {
    Slot().reset();
}
#endif

}  // namespace platform
