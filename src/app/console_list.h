#pragma once

// The development console's part of the command line. A shipping build knows no such argument.
namespace App {

// Registers the console commands of every class that offers some (once per process).
void RegisterConsoleCommands();
// Prints every console command, its parameters and description, one a line; the exit code.
int PrintConsoleList();

}  // namespace App
