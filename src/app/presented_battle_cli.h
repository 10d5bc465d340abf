#pragma once

#include <cstdint>
#include <string>

#include "app/battle_cli.h"

namespace Game::App {

// A battle on the presented scene: in the window with the mouse (`--window`), or drawn offscreen
// at 540 x 1080 on the stepped clock into a PNG (`--screenshot FILE`, frame `--frames N`, else the
// first frame in which a claw waits for the player).
struct PresentedBattle {
    BattleCommand battle;
    bool window = false;
    std::string screenshot;
    int64_t frames = -1;  // -1: none given
    // Printed before anything else (the window's seed from the clock).
    std::string firstLine;
    // The mode whose usage a refused option shows ("" the game, "--battle").
    std::string mode;
};

// The exit code: 0 done, 1 a set-up failure, no display, a window that does not open or a file
// not written, 2 a screenshot of frame 0, 3 a battle stuck when it ended or its window closed.
int RunPresentedBattle(const PresentedBattle& presented);

}  // namespace Game::App
