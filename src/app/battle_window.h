#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/headless/battle_harness.h"

namespace platform {
class GameObject;
class InputSystem;
class Renderer;
}  // namespace platform

namespace Game::App {

// What the window's battle draws into and reads from: the desktop window, or a stand-in that a
// test steps by hand.
class BattleWindowSurface {
public:
    virtual ~BattleWindowSurface() = default;
    virtual platform::Renderer& Target() = 0;
    // Feeds the frame's events to `input`; false once the window was asked to close.
    virtual bool PumpEvents(platform::InputSystem& input) = 0;
    virtual void Present() = 0;
};

// One lone battle in the window, as a person plays it.
struct BattleWindowRun {
    // The battle on its presented scene; the input is the player's (None) unless a test plays.
    Headless::BattleOptions battle;
    // Closes after this many frames in all (the battle's and the result panel's); -1 never.
    int64_t frames = -1;
    // How long each frame steps; null follows the real clock and paces the frames at 60 Hz.
    std::function<double()> frameSeconds;
};

struct BattleWindowResult {
    // 0 done, 1 a set-up failure, 3 the battle was stuck when the window closed.
    int code = 0;
    Headless::BattleReport report;
    int64_t frames = 0;       // drawn in all
    int64_t panelFrames = 0;  // of them with the result panel
    // Why the window closed: "Escape", "the window's close", "SIGTERM", "SIGINT", "--frames N", "a
    // request for the main menu" (the in-run settings' Quit).
    std::string closedBy;
};

// Plays the battle in the window: no rule ends it while its player thinks (a still state is only
// logged), a won or lost battle stays on screen under a plain result panel, and Escape, the
// window's close, SIGTERM and SIGINT end it at any moment. The quit path (the saves' flush) runs
// before the one closing line, "clawrun: window closed after N frames (REASON)", is logged. The
// result line is printed when the battle ends.
BattleWindowResult PlayBattleInWindow(BattleWindowSurface& surface, BattleWindowRun run);

// A plain panel over an ended battle, for as long as it lives: its outcome ("Lose after 14
// turns: the round limit"), the hero's health and how to leave.
class BattleResultPanel {
public:
    explicit BattleResultPanel(const Headless::BattleReport& report);
    ~BattleResultPanel();
    BattleResultPanel(const BattleResultPanel&) = delete;
    BattleResultPanel& operator=(const BattleResultPanel&) = delete;

private:
    platform::GameObject* root_ = nullptr;
};

}  // namespace Game::App
