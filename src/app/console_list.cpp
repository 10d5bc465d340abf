/*
 * Collects the console commands that six classes register and prints them with a closing count.
 * Printing registers first, so it works whether or not the commands were registered before.
 * Release builds compile neither the commands nor their headers.
 */
#include "app/console_list.h"

#include <iostream>

#ifndef CLAWRUN_RELEASE
#include "accounts/persistence/load_operations.h"
#include "boot/gameplay_entry_point.h"
#include "combat/combat_state.h"
#include "meta/gacha/gacha_systems_api.h"
#include "meta/runtime/meta_console_commands.h"
#include "platform/debug_console/debug_console.h"
#include "run/mode/base_gameplay_mode.h"
#endif

namespace App {

#ifndef CLAWRUN_RELEASE

void RegisterConsoleCommands() {
    static bool registered = false;
    // The flag is set before the calls below, so a second or nested call returns at once and
    // registers nothing twice.
    if (registered) return;
    registered = true;
    Game::BaseGameplayMode::RegisterConsoleCommands();
    Game::Combat::CombatState::RegisterConsoleCommands();
    Game::Boot::GameplayEntryPoint::RegisterConsoleCommands();
    Game::RetentionLayer::GachaSystems::API::RegisterConsoleCommands();
    Game::Accounts::LoadOperations::RegisterConsoleCommands();
    Game::RetentionLayer::MetaConsole::RegisterConsoleCommands();
}

int PrintConsoleList() {
    RegisterConsoleCommands();
    const auto lines = platform::DebugConsole::ListLines();
    for (const auto& line : lines) std::cout << line << "\n";
    std::cout << "clawrun: " << lines.size() << " console commands\n";
    return 0;
}

#else

void RegisterConsoleCommands() {}
int PrintConsoleList() {
    // Nothing is printed; the exit code differs from the 0 of a development build.
    return 2;
}

#endif

}  // namespace App
