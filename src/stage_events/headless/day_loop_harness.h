#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "run/base_gameplay_mode.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/mode/base_gameplay_mode.h"
#include "run/mode/ports/state_sets.h"
#include "stage_events/headless/day_loop_policy.h"
#include "stage_events/headless/day_loop_report.h"

namespace Game::Gameplay::StageEvents::Headless {

// One headless run to play.
struct DayLoopOptions {
    int32_t classId = 1;
    uint32_t seed = 1;        // the run's streams
    uint32_t engineSeed = 1;  // the engine's shared random and cosmetic picks, never derived from `seed`
    int32_t chapter = 0;
    DayLoopPolicy policy = DayLoopPolicy::FirstChoice();
    // A saved run's text (a snapshot) to play on instead of starting a new run.
    std::optional<std::string> resumeFrom;
    // The combat scene; null plays on a RecordingCombatWorld of the harness's.
    ICombatWorld* world = nullptr;
    // Whether the scene plays a clip now (the player waits for it); by default the game's scene
    // answers itself and any other world plays none.
    std::function<bool()> clipPlaying;
    // The battle's states; none plays battles scripted (ScriptedBattleStateSet by the policy).
    std::optional<BattleStateSet> battleStates;
    // A new run starts as the tutorial run's record (NewTutorialRunRecord) instead of a campaign's.
    bool tutorialRun = false;
    // The run mode to play; none plays the campaign's RogueLikeGameplayMode.
    std::function<std::unique_ptr<BaseGameplayMode>(std::shared_ptr<BaseGameplayModeData>, ICombatWorld&)>
        makeMode;
    // Runs on the record before the run starts (new or resumed).
    std::function<void(BaseGameplayModeData&)> beforeRun;
    // Runs after every frame, with the frame's number.
    std::function<void(BaseGameplayModeData&, int64_t)> onFrame;
    // Runs after onFrame, with the run mode's state machine (a battle's states inside it).
    std::function<void(const Quendar::Core::AsyncHierarchyStateMachine&)> onModeFrame;
    // Each day as it is entered ("day 3 NormalBattle"), each dialogue step's lines as the debugging
    // presenter writes them, what each reward popup offers as it is answered ("offers Item 1019
    // rank 0 x1, ..."), and each answer ("answer 0") and popup claim ("claim ChooseReward:1"), as
    // they happen.
    std::function<void(const std::string&)> onStep;
    // Stuck: this much game time without a state change, a step or an answer, or more answers in
    // one day; a run still going after `budgetSeconds` of game time is stuck too.
    double stillSeconds = 120;
    int32_t maxAnswersPerDay = 200;
    double budgetSeconds = 6 * 60 * 60;
    // Each step is also shown on `world` as the game's presenter shows it (the real screen, its
    // show awaited), not only kept for the player.
    bool showSteps = false;
    // Acts out an answer instead of sending it to the step's selector (a tap on the screen's
    // button): called each frame with the policy's choice, once drawn, until it says it acted.
    std::function<bool(const DialogueState& step, int32_t choice)> actChoice;
    // A popup open on the screen's own controller rather than the harness's (a presented run's
    // stand-in), handed over once to be answered as the harness answers its own; none while
    // nothing waits.
    struct ShownPopup {
        GameSystem::PopupIndex index = GameSystem::PopupIndex::None;
        std::shared_ptr<GameSystem::IPopupState> state;
        GameSystem::IPopupController* popups = nullptr;
        // The state the popup shows, where `state` is a copy that notes the answer (the pointer
        // driver's): the popup counts as still on top while it shows this one.
        std::shared_ptr<GameSystem::IPopupState> shownState;
    };
    std::function<std::optional<ShownPopup>()> takeShownPopup;
    // Ends the run before it is over (result Stopped), asked after every frame.
    std::function<bool()> stopWhen;
    // After a won or lost run, frames go on (each seen by onFrame) while this answers true and
    // stopWhen does not: the screen keeps the run's end (its result popup) until it is left.
    std::function<bool()> holdAtEnd;
    // Each dialogue step also goes to the log, as the debugging presenter writes it.
    bool logDialogue = true;
    bool echoConsole = false;
    // Runs at each save of the run slot, as it is kept.
    std::function<void(const RunSnapshot&)> onSave;
};

// Plays whole runs headless on the installed day-loop states: a fresh frame loop stepped at a
// fixed 1/60 s, the entity counter at 0, the engine's random at its seed; a new run built as the
// campaign start builds it (or a saved one read back), with the chapter's timespan as its goal;
// the game's run mode started in the game's order. The presenter slot is the scripted presenter,
// the popups the harness's, the run slot a SnapshotRunStorage, and a scripted player answers by
// the policy, one frame after a step or popup appears, each once. Registrations (the bindings, the
// stage events, the day-loop states) are the caller's, once per process; the installed state sets
// are as they were afterwards.
class DayLoopHarness {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Loads the tables once per process; empty on success, else the loader's line.
    static std::string LoadTables();

    static DayLoopReport Play(const DayLoopOptions& options);
};

}  // namespace Game::Gameplay::StageEvents::Headless
