/*
 * Decides whether a run may be started or resumed, asks the player through popups, and passes the
 * actual work to the loading screen or the run-result service. The start guard checks the saved
 * version, then an unfinished run, then the cost, and stops at the first that applies. A dialog's
 * buttons complete a signal on which the guard waits. The functions share the saved slot and the
 * run in memory: IsInGameMode reloads that run, and AbandonCampaignAsync later reads it without
 * reloading.
 */
#include "run/mode/game_mode_operations.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "run/base_gameplay_mode.h"
#include "run/mode/ports/common_popup.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/run_result_operations.h"
#include "run/mode/ports/wallet.h"
#include "run/services/ports/service_port.h"

namespace Game {
namespace {

using Api = BaseGameplayModeApi;
using Popups = GameSystem::Port<GameSystem::IPopupController>;
using GameSystem::PopupIndex;

// How a dialog's request ended.
enum class Answer { Reject, Accept, Closed };

// Waits for the dialog's answer; the caller's cancellation ends the wait too.
platform::Task<Answer> WaitAnswerAsync(platform::CompletionSource<Answer> signal,
                                       platform::CancellationToken token) {
    // The lambda's copy of the signal completes the same task that is awaited below. Button and
    // cancellation both use a TrySet call, so the first one wins and a later one changes nothing.
    // A cancelled wait yields no answer, so the callers' steps after it do not run.
    auto registration = token.Register([signal]() mutable { signal.TrySetCanceled(); });
    Answer answer = co_await signal.GetTask();
    co_return answer;
}

// The handler only records the answer and hides nothing itself; the version dialog is hidden by
// the guard afterwards.
CommonPopup::ButtonState Answering(std::string title, platform::CompletionSource<Answer> signal,
                                   Answer answer) {
    return CommonPopup::ButtonState{std::move(title),
                                    [signal, answer]() mutable { signal.TrySetResult(answer); }};
}

// The close control of a dialog that waits: it hides the dialog and ends the request.
CommonPopup::ButtonState Closing(platform::CompletionSource<Answer> signal) {
    return CommonPopup::ButtonState{std::string(), [signal]() mutable {
                                        // A button handler cannot await, so the hide is started
                                        // and left to run. Its empty token keeps the caller's
                                        // cancellation from stopping it.
                                        Popups::Get().HidePopupAsync(PopupIndex::Common, {}).Forget();
                                        // Closed is kept apart from Reject because rejecting
                                        // abandons the run, while closing must leave it alone.
                                        signal.TrySetResult(Answer::Closed);
                                    }};
}

// The caller's token and the application's exit in one source, disposed when the scope ends.
struct LinkedSource {
    // Lives as a local in the coroutines below, so the linked source stays valid until the awaited
    // work ends and is disposed on failure too. It cannot be copied, since two copies would
    // dispose the same source.
    explicit LinkedSource(const platform::CancellationToken& token)
        : source(platform::CancellationTokenSource::CreateLinkedTokenSource(
              {token, platform::Scheduler::Main().ApplicationExitToken()})) {}
    ~LinkedSource() { source.Dispose(); }
    LinkedSource(const LinkedSource&) = delete;
    LinkedSource& operator=(const LinkedSource&) = delete;
    platform::CancellationToken Token() const { return source.Token(); }
    platform::CancellationTokenSource source;
};

}  // namespace

bool GameModeOperations::IsInGameMode() {
    if (!Api::HasData()) return false;
    try {
        // Replaces the run in memory with the stored one, so the checks below judge what is really
        // saved.
        Api::Slot::Reload();
        const auto data = Api::GetCurrentData();
        if (!data) {
            // The slot kept the unreadable text under its quarantine key before emptying itself.
            platform::Console::Error("The saved run could not be read; it was set aside and deleted");
            Api::Slot::Delete();
            return false;
        }
        // A run that is no longer in progress answers false but stays in the slot.
        if (!data->isPlaying) return false;
        if (auto why = Api::WhyNotResumable(*data)) {
            // Must come before the delete, which empties the slot; the reason is stored along with
            // the set-aside run.
            Api::SetAside("cannot be resumed (" + *why + ")");
            platform::Console::Error(*why + "; the saved run was set aside and deleted");
            Api::Slot::Delete();
            return false;
        }
        return true;
    } catch (const platform::Exception& e) {
        // Only an IO failure returns early and keeps the slot. Other exceptions go on to the
        // delete below, so that a record which cannot be loaded does not fail again on each call.
        platform::Console::Exception(std::current_exception());
        // A storage that fails for a moment must not cost the player the run.
        if (e.Kind() == platform::ExceptionKind::IO) return false;
    } catch (...) {
        platform::Console::Exception(std::current_exception());
    }
    // Has its own try because the delete can fail as well; the caller then still gets false and
    // not an exception.
    try {
        Api::Slot::Delete();
    } catch (...) {
        platform::Console::Exception(std::current_exception());
    }
    return false;
}

// The callbacks are taken by value so that the coroutine owns them. StartGameModeAsync passes
// temporaries and returns at once, while the guard may wait on a dialog long after that.
platform::Task<> GameModeOperations::StartGuardAsync(Callback loadBattleAsync, Callback abandonBattleAsync,
                                                     platform::CancellationToken token) {
    auto& popups = Popups::Get();

    // Checked before IsInGameMode, which can delete a run without asking. A run with the wrong
    // version is deleted only after the player accepts.
    const auto version = Api::CheckVersion();
    if (version.IsErr() || !version.Value) {
        platform::CompletionSource<Answer> signal;
        auto state = std::make_shared<CommonPopup::State>();
        state->Title = "#notice";
        state->Description = version.IsErr() && version.Message
                                 ? *version.Message
                                 : "#New version update, please restart your run.";
        state->AcceptState = Answering("#ok", signal, Answer::Accept);
        state->CloseState = Closing(signal);
        co_await popups.ShowPopupAsync(PopupIndex::Common, state, token);
        const Answer answer = co_await WaitAnswerAsync(signal, token);
        // Closing keeps the outdated run, so the next request shows the same notice again.
        if (answer != Answer::Accept) co_return;
        // Deleted before the menu refresh, so the menu is rebuilt with the run already gone. No
        // new run starts here; that takes another request.
        Api::Slot::Delete();
        co_await popups.HidePopupAsync(PopupIndex::Common, token);
        co_await MainMenu::RefreshAsync(token);
        co_return;
    }

    if (IsInGameMode()) {
        platform::CompletionSource<Answer> signal;
        auto state = std::make_shared<CommonPopup::State>();
        state->Description = "Would you like to continue your last run?";
        state->RejectState = Answering("Abandon", signal, Answer::Reject);
        state->AcceptState = Answering("Continue", signal, Answer::Accept);
        state->CloseState = Closing(signal);
        co_await popups.ShowPopupAsync(PopupIndex::Common, state, token);
        const Answer answer = co_await WaitAnswerAsync(signal, token);
        // Continuing resumes through the same load as a new start, and costs nothing.
        if (answer == Answer::Accept) co_await loadBattleAsync(token);
        // A closed dialog matches neither answer: no callback runs and the saved run stays.
        if (answer == Answer::Reject) co_await abandonBattleAsync(token);
        co_return;
    }

    const Resource cost = StartCampaignProcess::StartNewCampaignCost();
    if (!Wallet::CanAfford(cost)) {
        auto state = std::make_shared<CommonPopup::State>();
        state->Description = "Not enough energy to start a new campaign.";
        // The handler is empty because nothing waits for this dialog; the request ends once it has
        // been shown.
        state->RejectState = CommonPopup::ButtonState{"OK", [] {}};
        co_await popups.ShowPopupAsync(PopupIndex::Common, state, token);
        co_return;
    }
    // Spent before the load; a load that then fails does not give it back.
    Wallet::Spend(cost);
    co_await loadBattleAsync(token);
}

platform::Task<> GameModeOperations::StartNewCampaignAsync(int32_t chapterId,
                                                           platform::CancellationToken token) {
    LinkedSource linked(token);
    co_await LoadingViewController::LoadingAsync(
        LoadingRequest{LoadingRequest::Process::StartCampaign, chapterId, false}, linked.Token());
}

platform::Task<> GameModeOperations::StartBattleMechanicTutorialAsync(platform::CancellationToken token) {
    LinkedSource linked(token);
    co_await LoadingViewController::LoadingAsync(
        LoadingRequest{LoadingRequest::Process::StartTutorial, 0, false}, linked.Token());
}

// Works on the run in memory and does not reload it.
platform::Task<> GameModeOperations::AbandonCampaignAsync(platform::CancellationToken token) {
    const auto data = Api::GetCurrentData();
    if (!data) {
        platform::Console::Error("Cannot abandon the campaign: no run is held in memory");
        co_return;
    }
    LinkedSource linked(token);
    // The result keeps the stage before the current one for an outcome other than a win, so
    // abandoning at stage 3 records 2.
    co_await RunResultOperations::CompleteCampaignAsync(
        BattleResult(BattleResultOutcome::Abandon, data->stage), linked.Token());
}

platform::Task<> GameModeOperations::CompleteCampaignAsync(BattleResult result,
                                                           platform::CancellationToken token) {
    // Returns the service's task directly and passes on the caller's token alone, without linking
    // the application's exit as the neighbouring functions do.
    return RunResultOperations::CompleteCampaignAsync(result, std::move(token));
}

platform::Task<> GameModeOperations::BackToMainMenuAsync(platform::CancellationToken token) {
    LinkedSource linked(token);
    // The popup is hidden first, and the menu starts loading only once that has finished.
    co_await Popups::Get().HidePopupAsync(PopupIndex::RunResult, linked.Token());
    co_await LoadingViewController::LoadingAsync(
        LoadingRequest{LoadingRequest::Process::GoToMainMenu, 0, false}, linked.Token());
}

platform::Task<> GameModeOperations::UpdateMainMenuAsync(platform::CancellationToken token) {
    std::vector<platform::Task<>> both;
    // Takes no token, so a cancellation reaches only the menu refresh. Both tasks are created
    // before either is awaited, and the function ends when both have.
    both.push_back(CampaignOperations::SetupButtonAsync());
    both.push_back(MainMenu::RefreshAsync(token));
    co_await platform::WhenAll(std::move(both));
}

}  // namespace Game
