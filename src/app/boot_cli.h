#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/save_store_startup.h"
#include "boot/boot_loader.h"
#include "platform/frame_loop.h"

namespace Game::App {

// The game booted: the boot loader over the app's own parts (the tables, the persistent root with
// the stand-in popups the menu opens, the sound players, the bindings, the save file, the meta
// start-up, the main menu's chrome and the run's real ports).
struct BootedGame {
    std::shared_ptr<Boot::BootLoader> boot;
    std::unique_ptr<clawrun::SaveStore> saves;
    // The first failure of a link, said when the boot quits.
    std::string failure;
    // Drawn on a screen: the real toast instead of the console's.
    bool drawn = false;
    // Loaded before the boot started (the stepped clock): its load step has nothing to do.
    bool tablesLoaded = false;
    // The boot routes (to the tutorial, a chapter or the menu), rather than stopping after its
    // start-up for a preview.
    bool routed = false;
    // More for the save file once it is open and seeded, before the meta start-up (the autoplay's
    // class).
    std::function<void()> seedSave;
};

// The links the app hands the boot. `seedVeteran` finishes both first tutorials through their
// facade once the save file is open, so the boot routes to the main menu.
Boot::BootLinks GameBootLinks(BootedGame& game, bool seedVeteran);

// How the boot ended, as a line: "MainMenu Campaign" (the menu and its tab), the open view's name
// when the menu is not up, or "no view".
std::string DescribeBootedScreen();

// `clawrun` with no mode, booted: in the window on the real clock (mouse, mixer) until it is closed
// or quits; `--screenshot` offscreen at 540 x 1080 on the stepped clock, drawing frame N or the
// first frame after the boot's loading run; `--frames N` headless for N frames.
struct BootCommand {
    bool window = false;
    std::string screenshot;
    int64_t frames = -1;
    bool seedVeteran = false;
    std::string saveDir;
};
int RunBootedGame(const BootCommand& command);

// `--boot`: the booted game's switch, with --screenshot, --frames, --from and --save-dir.
void ReadBootCommand(const CommandLine& line);
int RunBootCommand(const CommandLine& line);

// The boot's phase 1 and 2 without its routing, for the preview switch: the tables, the one
// navigation root and the meta start-up. False (said on stderr) on a failure.
bool BootWithoutRouting(platform::FrameLoop& loop, BootedGame& game, bool withMixer = false);

// For a tool that steps the booted game itself (the autoplay): the start-up (the mixer in the
// window), the tables loaded first off the window, then the boot started on `run` and routing.
// False (said on stderr) when it could not start.
bool StartSteppedBoot(BootedGame& game, bool seedVeteran, bool window, platform::Task<>& run);
// What made the boot fail, as a line.
std::string BootFailure(const BootedGame& game);
// The end of a booted game: the boot's parts let go and the quit path run (saving); 1 when a save
// was not written, else `code`.
int EndBootedGame(BootedGame& game, int code);

}  // namespace Game::App
