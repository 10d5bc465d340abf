#pragma once

namespace Game::App {

// `clawrun --battle B ...` and `clawrun --battles N ...`: -1 when neither is asked for, else the
// exit code (0 every battle ended, 1 set-up failure, 2 usage error, 3 a battle was stuck).
int MaybeRunBattleCli(int argc, char** argv);

}  // namespace Game::App
