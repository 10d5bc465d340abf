#include "app/game_mode.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/boot_cli.h"
#include "app/character_content_check.h"
#include "app/game_start.h"
#include "app/item_content_check.h"
#include "app/layout_check.h"
#include "app/meta_start.h"
#include "app/presented_battle_cli.h"
#include "app/save_store_startup.h"
#include "app/sound_and_text_check.h"
#include "app/widget_text_check.h"
#include "boot/game_ui_controller.h"
#include "boot/persistent_root.h"
#include "config/content_check/content_check.h"
#include "config/loader/loader.h"
#include "kit/input/g_input_manager.h"
#include "kit/input/input_settings.h"
#include "meta_ui/rewards/privilege_cards/privilege_cards_layout_readers.h"
#include "platform/console.h"
#include "platform/console_notice.h"
#include "platform/frame_loop.h"
#include "run/services/class_operations.h"
#include "stage_events/contract/stage_event_registry_check.h"

namespace Game::App {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// The input manager from the catalogued gesture thresholds, updated by the UI root's tick. A
// caller inside one that already started it (a battle window inside a run's) starts nothing and
// gets an empty subscription, so the input manager still updates once a frame.
platform::Subscription StartInputManager(platform::FrameLoop&) {
    using Quendar::Core::GInputManager;
    using Quendar::Core::InputSettings;
    if (Boot::GameUIController::IsExist() && Boot::GameUIController::Instance().IsRunning()) return {};
    auto config = InputSettings::Load();
    if (config.IsErr()) platform::Console::Error(*config.Message + "; the built-in gesture thresholds apply");
    GInputManager::Initialize(config.IsErr() ? InputSettings::kDefaults : config.Unwrap());
    (void)Boot::GameUIController::Instance().InitializeAsync({});
    return platform::Subscription([] {
        if (Boot::GameUIController::IsExist()) Boot::GameUIController::Instance().Dispose(true);
    });
}

GameCommand ReadGameCommand(const CommandLine& line) {
    GameCommand command;
    command.frames = line.Whole("--frames", -1);
    command.screenshot = line.Text("--screenshot");
    command.window = line.Has("--window");
    command.simulations = ReadSimulationOptions(line);
    return command;
}

int RunGame(const CommandLine& line) {
    const GameCommand command = ReadGameCommand(line);
    const int64_t frames = command.frames;
    const std::string& screenshot = command.screenshot;
    bool window = command.window;
    // With nothing asked for, a display means the window; without one the game says how to run
    // headless. Asked for without a display, the window is refused at once: SDL would otherwise
    // fall back to a driver that shows nothing and the game would run on unseen.
    const bool asked = window || frames >= 0;
    if (window && screenshot.empty() && !HasDisplay()) {
        std::cerr << "clawrun: --window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set; run "
                     "headless with --frames N or --screenshot out.png\n";
        return 1;
    }
    if (!asked && screenshot.empty() && HasDisplay()) window = true;

    // The bare screenshot stays one battle, 101 for class 1 on seed 1 drawn offscreen at its
    // first waiting claw: the art checks and the README's picture use it.
    if (!screenshot.empty()) {
        PresentedBattle presented;
        presented.battle.options.battleId = 101;
        presented.battle.options.classId = 1;
        presented.screenshot = screenshot;
        presented.frames = frames;
        return RunPresentedBattle(presented);
    }

    // Otherwise the game boots: in the window, or headless for the frames asked (one after the
    // boot when none are).
    InstallSimulations(command.simulations);
    if (!asked && !window)
        std::cerr << "clawrun: no display; running headless (try --frames N or --screenshot out.png)\n";
    BootCommand boot;
    boot.window = window;
    boot.frames = frames;
    return RunBootedGame(boot);
}

void ReadCheckContent(const CommandLine&) {}

int RunCheckContent(const CommandLine& line) {
    ReadCheckContent(line);
    PrepareStartUp();
    auto& loop = platform::FrameLoop::Main();
    if (!LoadTables(loop, false)) {
        loop.RunQuitPath();
        return 1;
    }
    const auto failures = Game::Config::CheckContent(*Game::Config::Loader::Current());
    for (const auto& failure : failures) std::cout << Game::Config::ToString(failure) << "\n";
    for (const auto& warning : Game::Config::CheckContentWarnings(*Game::Config::Loader::Current()))
        std::cout << "warning: " << Game::Config::ToString(warning) << "\n";
    const bool keysResolve = clawrun::CheckItemLogicKeys();
    const bool addressesResolve = clawrun::CheckContentAddresses();
    const bool soundAndText = clawrun::CheckSoundNamesAndLocalization();
    const bool glyphs = clawrun::CheckLanguageNameGlyphs();
    const bool skeletons = clawrun::CheckCharacterSkeletons();
    const bool widgetTexts = clawrun::CheckWidgetTexts();
    const bool layouts = clawrun::CheckCataloguedLayouts();
    // Every row of the screen collections names a catalogued layout.
    const auto screenRows = Game::Boot::NavigationCollectionFaults();
    for (const auto& fault : screenRows) std::cout << fault << "\n";
    const bool screens = screenRows.empty();
    // The card table fits the privilege card popup's cards.
    const auto cardFaults = Game::Frontend::UI::Popup::CheckPrivilegeCardContent();
    for (const auto& fault : cardFaults) std::cout << fault << "\n";
    const bool cards = cardFaults.empty();
    // Every stage-event type's class resolves and matches its row.
    const auto eventProblems = Game::Gameplay::StageEvents::CheckStageEventRegistry();
    for (const auto& problem : eventProblems) std::cout << "stage event: " << problem << "\n";
    const bool events = eventProblems.empty();
    int code = 0;
    if (!failures.empty() || !keysResolve || !addressesResolve || !soundAndText || !skeletons ||
        !widgetTexts || !layouts || !screens || !events || !cards || !glyphs) {
        std::cout << "clawrun: content check failed: " << failures.size() << " faults"
                  << (keysResolve ? "" : ", and item logic keys without a class")
                  << (addressesResolve ? "" : ", and asset addresses that do not resolve")
                  << (soundAndText ? "" : ", and sound names or localisation tables at fault")
                  << (skeletons ? "" : ", and character skeletons that do not load")
                  << (widgetTexts ? "" : ", and widget texts or portraits missing")
                  << (layouts ? "" : ", and layouts that do not build")
                  << (screens ? "" : ", and screen rows without a catalogued layout")
                  << (events ? "" : ", and stage events that do not match their rows")
                  << (cards ? "" : ", and privilege card rows the popup cannot show")
                  << (glyphs ? "" : ", and language names with a character no font has") << "\n";
        code = 1;
    } else {
        std::cout << "clawrun: content check passed\n";
    }
    loop.RunQuitPath();
    return code;
}

}  // namespace Game::App
