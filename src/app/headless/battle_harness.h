#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/battle_trace.h"
#include "app/headless/claw_policy.h"
#include "boot/world/presented_scene.h"
#include "combat_world/headless/headless_clip_handler.h"
#include "platform/console.h"

namespace Game {
struct BaseGameplayModeData;
}

namespace Game::App::Headless {

using Boot::World::IPresentedScene;

// How a battle's claw is played: the policy on the gamepad's controls, the same policy acting only
// through a scripted pointer on the on-screen stick and grab button, or nobody (the player at the
// window).
enum class BattleInput : uint8_t { Gamepad, Pointer, None };

// What a presented battle shows after each frame it stepped.
struct BattleFrame {
    int64_t frame = 0;  // frames since the battle's first
    int32_t turn = 0;
    // A claw waits for the player: the crane takes control and has not started a grab.
    bool clawWaiting = false;
    // The crane's last grab phase (a GrabbingState), -1 before its first.
    int32_t cranePhase = -1;
    bool ended = false;  // the battle's last frame
    // The clips played so far, with the loop frames they started and ended in.
    const std::vector<Game::Headless::HeadlessClipHandler::Played>* clips = nullptr;
};

struct BattleReport;

// One battle to play: which, for whom, on which seeds, and how the claw is played.
struct BattleOptions {
    int32_t battleId = 101;
    int32_t classId = 1;
    uint32_t seed = 1;        // the run's streams
    uint32_t engineSeed = 1;  // the engine's shared random, never derived from `seed`
    int32_t stage = 0;
    int32_t chapter = 0;
    PolicyKind policy = PolicyKind::Highest;
    // Work handed to workers runs on the calling thread instead.
    bool inlineWorkers = false;
    // Console entries also go to stderr.
    bool echoConsole = false;
    // A battle still running after `budgetSeconds` of game time, or with no state change for
    // `stillSeconds`, is stuck.
    double budgetSeconds = 30 * 60;
    double stillSeconds = 120;
    // A bot's battle ends as stuck there. A person's (the window) never ends on it: while a claw
    // waits for them they are thinking, and a still state with no claw waiting is logged once and
    // reported (`BattleReport::stuckNow`), but the battle plays on.
    bool stuckEnds = true;
    // Runs on the run record once its player is built, before the run starts (tests raise the
    // hero's attack or lower its health here).
    std::function<void(BaseGameplayModeData&)> beforeRun;

    // The scene: null plays headless on the recording views (the golden battles); else the
    // presented scene this makes, with the real views and clip handler.
    std::function<std::unique_ptr<IPresentedScene>()> scene;
    BattleInput input = BattleInput::Gamepad;
    // The screen in pixels (a window's or an offscreen picture's); the layouts are at 1080 x 2160.
    float screenWidth = 1080, screenHeight = 2160;
    // How long each frame steps (null: the fixed 1/60 s), asked before each frame.
    std::function<double()> frameSeconds;
    // Called after every frame and once more with `ended` when the battle is over; false stops
    // the battle there (a closed window, a screenshot taken), reported as stuck with that reason.
    std::function<bool(const BattleFrame&)> afterFrame;
    // Called once a won or lost battle's report is complete, before its scene goes: the caller may
    // keep stepping frames over the ended battle (the window's result panel, the last screenshot).
    std::function<void(const BattleReport&)> afterEnd;
};

// Stopped: the caller's look after a frame ended the battle before its end.
enum class BattleResultKind : uint8_t { Win, Lose, Exception, Stuck, SetupFailed, Stopped };
const char* ResultName(BattleResultKind kind);

struct BattleReport {
    BattleResultKind result = BattleResultKind::SetupFailed;
    // Set-up failures and stuck battles say why; a stuck one names its state path, the crane's
    // phase and the frame.
    std::string error;
    int32_t turns = 0;
    // The hero's health at the end, and why a lost battle was lost ("the round limit", "the hero
    // fell"; empty for a win).
    float heroHealth = 0, heroMaxHealth = 0;
    std::string loseCause;
    // A person's battle: a still state with no claw waiting was found (and logged), and it had not
    // changed when the battle stopped.
    bool stuckNow = false;
    double gameSeconds = 0;
    int64_t frames = 0;
    double wallSeconds = 0;
    // Wall time spent in the fixed steps (the physics step and the fixed hooks).
    double fixedStepSeconds = 0;
    // Of that, wall time inside Box2D's own step (development builds; 0 in a shipping one).
    double engineStepSeconds = 0;
    // Pool items summed over the frames, and those of them awake (the heap at rest sleeps).
    int64_t poolItemFrames = 0;
    int64_t awakeItemFrames = 0;
    std::vector<std::string> turnLines;
    BattleTrace trace;
    std::string runRecord;  // the run record as written after the battle
    // The record read back and written again; equal to runRecord when nothing is lost.
    std::string runRecordAgain;
    bool runRecordRoundTrips = false;
    uint64_t hash = 0;
    // What the battle left behind.
    std::vector<platform::ConsoleEntry> console;
    bool scopeAtRoot = false;
    bool clipQueueIdle = false;
    size_t tasksLeftWaiting = 0;
    int32_t battleDifficulty = 0;  // BattleDifficulty as played
    // The enemies' stat multipliers of the battle, by StatType.
    std::map<int32_t, float> enemyStatMultipliers;
    bool warningShown = false;  // the HUD showed the elite or boss warning

    std::string ResultLine() const;
    // What a person reads at the end: "Win after 4 turns", "Lose after 14 turns: the round limit".
    std::string OutcomeText() const;
    // "hero 120/230 hp"
    std::string HeroText() const;
};

// Plays whole battles headless on the real battle states, the real claw machine, the item logic
// and the content, stepping a fresh frame loop at a fixed 1/60 s. Registrations (RegisterAllBindings,
// which brings the real battle events) are the caller's, once per process.
class BattleHarness {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Loads the tables once per process; empty on success, else the loader's line.
    static std::string LoadTables();
    // Empty when every id the options name has a row, else "no row 999 in Configuration/Battle".
    static std::string CheckOptions(const BattleOptions& options);
    // The battle ids of the battle table in its order, the tutorial's 100 left out.
    static std::vector<int32_t> BattleIds();

    static BattleReport Play(const BattleOptions& options);
};

}  // namespace Game::App::Headless
