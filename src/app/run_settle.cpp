/*
 * Settles a finished run on the player's save without a screen and returns the outcome as text
 * lines. It opens the save, starts the meta game, puts recording ports in place of the popups, the
 * menu and the loading view, then steps the frame loop by hand until the completion task ends. The
 * recorded popups serve twice: their callbacks let the flow go on, and the result popup's state
 * supplies the lines. Each early return leaves `settled` false and gives the reason in `error`.
 */
#include "app/run_settle.h"

#include <exception>
#include <utility>

#include "app/meta_start.h"
#include "app/save_store_startup.h"
#include "meta/completion/run_result_operations.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/exception_message.h"
#include "platform/frame_loop.h"
#include "platform/storage/save_queue.h"
#include "run/mode/game_mode_operations.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/run_result_operations.h"
#include "run/services/ports/level_up_popup_state.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/run_result_popup_state.h"
#include "run/services/ports/service_port.h"

namespace Game::App {
namespace {

using GameSystem::PopupIndex;

// Level 3 with 40 of 100 experience followed by level 4 with 0 of 120 gives "class levels: 3
// (40/100) 4 (0/120)" for the name "class".
std::string Series(const char* name, const std::vector<GameSystem::LevelInfo>& infos) {
    std::string line = std::string(name) + " levels:";
    for (const auto& info : infos)
        line += " " + std::to_string(info.level) + " (" + std::to_string(info.currentExp) + "/" +
                std::to_string(info.nextExp) + ")";
    return line;
}

// Closes every level-up popup shown so far, as its player would.
void AnswerLevelUps(GameSystem::RecordingPopupController& popups, size_t& answered) {
    // The caller keeps `answered` between calls, so each popup is closed once. The size is read
    // anew on each pass because a close callback may show another popup, which is then answered in
    // the same call.
    for (; answered < popups.shown.size(); ++answered) {
        const auto& shown = popups.shown[answered];
        if (shown.index != PopupIndex::LevelUp) continue;
        // The cast is unchecked and relies on the index test above. The shared pointer keeps the
        // state alive while its callback runs, even if the list of shown popups grows and moves.
        auto state = std::static_pointer_cast<GameSystem::LevelUpPopup::State>(shown.state);
        if (state && state->onClose) state->onClose();
    }
}

}  // namespace

SettledRun SettleStoredRun(const BattleResult& result) {
    SettledRun settled;
    auto saves = clawrun::SaveStore::Open();
    if (!saves) {
        settled.error = "the save file cannot be opened";
        return settled;
    }
    // Handed over at once, so the failure returns below also give the caller the open store.
    settled.saves = std::move(saves);
    try {
        StartMetaSilently();
    } catch (const std::exception& e) {
        settled.error = std::string("the meta start-up failed: ") + e.what();
        return settled;
    }
    auto popups = std::make_shared<GameSystem::RecordingPopupController>();
    // The ports must be installed before the completion starts, since the popups it shows are what
    // the rest of this function reads.
    GameSystem::Port<GameSystem::IPopupController>::Install(popups);
    auto menu = std::make_shared<RecordingMainMenu>();
    MainMenu::Install(menu);
    auto loading = std::make_shared<RecordingLoadingViewController>();
    LoadingViewController::Install(loading);
    RunResultOperations::Install(std::make_shared<RetentionLayer::Campaigns::RunResultOperations>());

    auto& loop = platform::FrameLoop::Main();
    auto completion = GameModeOperations::CompleteCampaignAsync(result);
    size_t answered = 0;
    // At most 600 steps of a sixtieth of a second, ten seconds of game time, so a completion that
    // never ends cannot hang the command. Popups are answered before each step because the
    // completion may be waiting for one to close.
    for (int frame = 0; frame < 600 && !completion.IsCompleted(); ++frame) {
        AnswerLevelUps(*popups, answered);
        loop.Step(1.0 / 60.0);
    }
    // The last step may have shown a popup that the loop had no further pass to answer.
    AnswerLevelUps(*popups, answered);
    if (!completion.IsCompleted()) {
        settled.error = "the run's completion did not finish in 600 frames";
        return settled;
    }
    if (completion.IsFaulted()) {
        // The fault is taken over here and returned as text, so it is marked as observed.
        completion.MarkObserved();
        settled.error = platform::ExceptionMessage(completion.Error());
        return settled;
    }
    // What was settled is on the disk before it is said: a kill after the line finds it there.
    settled.saves->Queue().Flush();

    // The loop does not stop at the first match, so the last result popup shown is the one
    // reported.
    std::shared_ptr<GameSystem::RunResultPopupState> state;
    for (const auto& shown : popups->shown)
        if (shown.index == PopupIndex::RunResult)
            state = std::static_pointer_cast<GameSystem::RunResultPopupState>(shown.state);
    if (!state) {
        settled.error = "the run result popup was not shown";
        return settled;
    }
    settled.settled = true;
    settled.lines.push_back("settled: " + std::string(platform::EnumName(state->outcome)) + ", chapter " +
                            std::to_string(state->chapterIndex) + " stage " + std::to_string(state->stage) +
                            " (record " + std::to_string(state->maxStage) + ")");
    for (const auto& resource : state->resources)
        settled.lines.push_back(std::string(platform::EnumName(resource.type)) + "~" +
                                resource.id.ToString() + " " + std::to_string(resource.amount));
    if (state->classLevelInfos) settled.lines.push_back(Series("class", *state->classLevelInfos));
    if (state->accountLevelInfos) settled.lines.push_back(Series("account", *state->accountLevelInfos));

    // The result's back button, as the player taps it: the run ends in the main menu.
    auto back = state->BackToMainMenuAsync({});
    // Waits at most 60 frames, one second of game time. The run is already settled by now, so a
    // slow return to the menu is not an error.
    for (int frame = 0; frame < 60 && !back.IsCompleted(); ++frame) loop.Step(1.0 / 60.0);
    settled.lines.push_back(!loading->calls.empty() ? "back: the main menu loads"
                                                    : "back: the main menu refreshes");
    return settled;
}

}  // namespace Game::App
