// The network popups on the recording popup controller: which dialog each failure shows, how
// each click (or the token) ends its wait, and where the game goes afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/time/g_time.h"
#include "kit/localization/localize_utility.h"
#include "online/net/network_status.h"
#include "online/testing/online_fixture.h"
#include "online/ui/cas_net_resp_ui.h"
#include "online/ui/net_err_handler.h"
#include "online/ui/net_resp_ui.h"
#include "platform/net/reachability.h"
#include "platform/tasks/cancellation.h"
#include "run/mode/ports/common_popup.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"

namespace Quendar::Online {
namespace {

using Game::CommonPopup;
using Game::GameSystem::PopupIndex;
using Game::GameSystem::Port;
using Click = CommonPopup::Click;
using platform::net::NetworkReachability;

// Puts recording controllers behind the popup, view and loading ports, so a test reads what the
// code asked for and plays the player by clicking the recorded dialog. The usual shape is: start
// the task, wait for Dialog(), check that nothing has moved yet, click, then Run the task and look
// at its result.
class NetRespUITest : public Testing::OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        NetworkStatus::ResetForTesting();
        SetOnline(true);
        popups = std::make_shared<Game::GameSystem::RecordingPopupController>();
        Port<Game::GameSystem::IPopupController>::Install(popups);
        views = std::make_shared<Game::GameSystem::RecordingViewController>();
        Port<Game::GameSystem::IViewController>::Install(views);
        loading = std::make_shared<Game::RecordingLoadingViewController>();
        Game::LoadingViewController::Install(loading);
    }
    // Takes the controllers out of the process-wide ports, where they would otherwise stay for the
    // next test. The clock is reset too, so that a failed ASSERT in the in-game test, which pauses
    // it, leaves no pause behind.
    void TearDown() override {
        Port<Game::GameSystem::IPopupController>::ResetForTesting();
        Port<Game::GameSystem::IViewController>::ResetForTesting();
        Game::LoadingViewController::ResetForTesting();
        NetworkStatus::ResetForTesting();
        Core::GTime::ResetForTesting();
        OnlineFixture::TearDown();
    }
    // Changes the reachability and runs a status check to its end, so that NetworkStatus has
    // looked again before this returns. A test that leaves the checking to the code under test
    // sets reachability_ directly.
    void SetOnline(bool online) {
        reachability_->Set(online ? NetworkReachability::ViaLocalAreaNetwork
                                  : NetworkReachability::NotReachable);
        auto check = NetworkStatus::CheckInternetConnectionAsync({});
        Run(check);
    }
    // Steps until the common dialog is up; its state.
    std::shared_ptr<CommonPopup::State> Dialog() {
        // A failed wait is only an EXPECT, so null can come back. A dialog from earlier also
        // satisfies the wait, which is why shown is cleared before another popup is started.
        EXPECT_TRUE(Testing::StepUntil(Loop(), [&] { return CommonPopup::LastShown(*popups) != nullptr; }));
        return CommonPopup::LastShown(*popups);
    }
    // A few frames, for a wait that must not end.
    void Frames(int n = 5) {
        int left = n;
        // The predicate is the counter: with n = 5 it takes left through 4, 3, 2 and 1 to 0 and is
        // true on its fifth call.
        Testing::StepUntil(Loop(), [&] { return --left <= 0; });
    }
    bool Done(const platform::Task<>& task) { return task.IsCompleted(); }

    std::shared_ptr<Game::GameSystem::RecordingPopupController> popups;
    std::shared_ptr<Game::GameSystem::RecordingViewController> views;
    std::shared_ptr<Game::RecordingLoadingViewController> loading;
};

// Every message popup: its dialog, and each way its wait ends.
TEST_F(NetRespUITest, MessagePopupsShowTheirDialogAndEndOnTheirButtonOrTheCloseControl) {
    struct Case {
        std::function<platform::Task<>(platform::CancellationToken)> show;
        std::string title, description, button;
    };
    const std::vector<Case> cases = {
        {[](auto t) { return NetRespUI::NoInternetAsync(t); }, "#no_internet",
         "#This device is currently offline.\n Connect to the internet and try again.", "Retry"},
        {[](auto t) { return NetRespUI::GameServerError(Core::ErrorResponse(503, "Server busy"), t); },
         "#game_server_error", "Server busy", "Retry"},
        {[](auto t) { return NetRespUI::ShowMessageAsync("#title", "Some text", t); }, "#title", "Some text",
         "Confirm"},
    };
    for (const Case& c : cases) {
        // Accept and Close are expected to end a message alike, without an exception, so its
        // caller cannot tell them apart.
        for (Click click : {Click::Accept, Click::Close}) {
            SCOPED_TRACE(c.title + (click == Click::Accept ? " accept" : " close"));
            // Three popups by two clicks make six passes on one controller; without this, Dialog()
            // would return at once with the dialog of the pass before.
            popups->shown.clear();
            auto task = c.show({});
            const auto dialog = Dialog();
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->Title, c.title);
            EXPECT_EQ(dialog->Description, c.description);
            EXPECT_FALSE(dialog->RejectState);
            ASSERT_TRUE(dialog->AcceptState);
            EXPECT_EQ(dialog->AcceptState->ButtonTitle, c.button);
            Frames();
            EXPECT_FALSE(Done(task)) << "waits for the player";
            ASSERT_TRUE(CommonPopup::ClickLast(*popups, click));
            Run(task);
            // Run only drives the task to its end; Result is what throws if the task was cancelled
            // or failed.
            EXPECT_NO_THROW(task.Result());
            EXPECT_EQ(popups->GetTopPopup(), PopupIndex::None) << "the dialog is hidden";
        }
    }
    // The token ends a message's wait as cancelled; the dialog stays.
    platform::CancellationTokenSource source;
    popups->shown.clear();
    auto task = NetRespUI::NoInternetAsync(source.Token());
    Dialog();
    source.Cancel();
    Run(task);
    EXPECT_THROW(task.Result(), platform::OperationCanceled);
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::Common);
}

TEST_F(NetRespUITest, TheSaveConflictConfirmationCompletesOnConfirmAndIsCancelledOtherwise) {
    const std::string confirm =
        Game::LocalizeUtility::GetLocalizeString("RetentionUILocalize", "btn-confirm");
    const std::string cancel = Game::LocalizeUtility::GetLocalizeString("RetentionUILocalize", "btn-cancel");
    // Only Accept lets the awaiting code go on. Reject and Close both make Result throw
    // OperationCanceled, so overriding a save needs an explicit yes.
    for (Click click : {Click::Accept, Click::Reject, Click::Close}) {
        SCOPED_TRACE(static_cast<int>(click));
        popups->shown.clear();
        // Each pass has its own source: it is cancelled below, and a reused one would hand the
        // next pass a token that is already cancelled.
        platform::CancellationTokenSource source;
        auto task = NetRespUI::ConfirmOverrideSaveConflictAsync("Your save differs", source.Token());
        const auto dialog = Dialog();
        ASSERT_TRUE(dialog && dialog->RejectState && dialog->AcceptState);
        EXPECT_EQ(dialog->Title, "#override_save_conflict");
        EXPECT_EQ(dialog->Description, "Your save differs");
        EXPECT_EQ(dialog->AcceptState->ButtonTitle, confirm);
        EXPECT_EQ(dialog->RejectState->ButtonTitle, cancel);
        source.Cancel();  // ignored once shown
        // Time for the cancellation to arrive if it were obeyed, as it is by the no-internet
        // message in the test above.
        Frames();
        EXPECT_FALSE(Done(task));
        ASSERT_TRUE(CommonPopup::ClickLast(*popups, click));
        Run(task);
        if (click == Click::Accept) {
            EXPECT_NO_THROW(task.Result());
        } else {
            EXPECT_THROW(task.Result(), platform::OperationCanceled);
        }
        EXPECT_EQ(popups->GetTopPopup(), PopupIndex::None);
    }

    popups->shown.clear();
    auto warning = NetRespUI::WarningAccountLinkedAsync("Linked elsewhere", {});
    const auto dialog = Dialog();
    ASSERT_TRUE(dialog && dialog->AcceptState);
    EXPECT_EQ(dialog->Title, "#has_save_conflict");
    EXPECT_FALSE(dialog->RejectState);
    EXPECT_EQ(dialog->AcceptState->ButtonTitle, confirm);
    ASSERT_TRUE(CommonPopup::ClickLast(*popups, Click::Accept));
    Run(warning);
    EXPECT_NO_THROW(warning.Result());
}

TEST_F(NetRespUITest, TheExpiredSessionAndTheWayBackLeadToTheAuthenticationScreen) {
    auto expired = NetRespUI::UnauthorizedAsync({});
    const auto dialog = Dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Title, "#unauthorized");
    EXPECT_EQ(dialog->Description, "#Your session has expired.\n Please log in again.");
    EXPECT_TRUE(views->switched.empty());
    ASSERT_TRUE(CommonPopup::ClickLast(*popups, Click::Accept));
    Run(expired);
    // The count runs on through the test, since clearing shown leaves it alone: 1 here, then 2
    // after the second popup.
    EXPECT_EQ(popups->hideAllCalls, 1);
    ASSERT_EQ(views->switched.size(), 1u);
    EXPECT_EQ(views->switched[0].first, Game::GameSystem::ViewIndex::Authentication);

    popups->shown.clear();
    // The expired session switches the view; this way back is expected as a RestartGame loading
    // request, so the loading calls are checked instead.
    auto back = NetRespUI::BackToAuthenticationViewAsync("#title", "Gone", {});
    ASSERT_EQ(Dialog()->AcceptState->ButtonTitle, "OK");
    EXPECT_TRUE(loading->calls.empty());
    ASSERT_TRUE(CommonPopup::ClickLast(*popups, Click::Accept));
    Run(back);
    EXPECT_EQ(popups->hideAllCalls, 2);
    ASSERT_EQ(loading->calls.size(), 1u);
    EXPECT_EQ(loading->calls[0].request.process, Game::LoadingRequest::Process::RestartGame);
}

// (state, whether the player presses Retry and the network comes back, what the pass shows).
TEST_F(NetRespUITest, TheReconnectPassAsksOnlyWhenOfflineAndChecksAgainAfterRetry) {
    struct Case {
        const char* name;
        bool online;
        bool cancelled;
        // With 1, a player who is still offline after Retry waits at least a second of real time;
        // with 0, no Loading popup appears at all.
        float wait;
        bool backOnline;  // the network is back when the player presses Retry
        bool popup;
        bool loadingPopup;
    };
    // A cancelled token wins over being offline: the second row shows no popup and still completes
    // without throwing. The third row goes the longest way, through the dialog, Retry, the Loading
    // popup and the full second, and ends offline without an error.
    const std::vector<Case> cases = {
        {"connected", true, false, 1, true, false, false},
        {"cancelled", false, true, 1, false, false, false},
        {"offline, wait 1, still offline", false, false, 1, false, true, true},
        {"offline, wait 1, back online", false, false, 1, true, true, true},
        {"offline, wait 0", false, false, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetOnline(c.online);
        popups->shown.clear();
        popups->hidden.clear();
        platform::CancellationTokenSource source;
        if (c.cancelled) source.Cancel();
        auto task = NetErrHandler::RetryConnectToInternetAsync(c.wait, source.Token());
        if (c.popup) {
            const auto dialog = Dialog();
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->Title, "#no_internet");
            // Only the reachability changes here, with no status check by the test. In the fourth
            // row the last check found no network, so noticing the return before the final
            // expectation is left to the pass.
            reachability_->Set(c.backOnline ? NetworkReachability::ViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable);
            ASSERT_TRUE(CommonPopup::ClickLast(*popups, Click::Accept));
        }
        // Read after the click, so the frames spent waiting for the dialog do not count as waiting
        // time.
        const double startedAt = platform::FrameLoop::Main().UnscaledTime();
        Run(task);
        EXPECT_NO_THROW(task.Result());
        EXPECT_EQ(CommonPopup::LastShown(*popups) != nullptr, c.popup);
        bool loadingShown = false;
        // LastShown answers only for the common dialog, so the Loading popup is looked for in the
        // whole list of this pass.
        for (const auto& shown : popups->shown) loadingShown |= shown.index == PopupIndex::Loading;
        EXPECT_EQ(loadingShown, c.loadingPopup);
        if (c.loadingPopup) {
            EXPECT_EQ(popups->hidden.back(), PopupIndex::Loading);
            const double waited = platform::FrameLoop::Main().UnscaledTime() - startedAt;
            if (c.backOnline) {
                EXPECT_LT(waited, 0.5) << "no wait once back online";
            } else {
                EXPECT_GE(waited, 1.0) << "a second of real time while still offline";
            }
        }
        EXPECT_EQ(NetworkStatus::IsConnectedToInternet(), c.online || c.backOnline);
    }
}

TEST_F(NetRespUITest, IsHandledPassesSuccessesAndStartsThePopupOfAFailure) {
    struct Case {
        int32_t code;
        bool handled;
        const char* title;  // none: no popup
    };
    // Success covers 304 as well as 200. 408 falls in with the general server error here, though
    // the in-game handler below gives it a title of its own.
    const std::vector<Case> cases = {{200, true, nullptr},
                                     {304, true, nullptr},
                                     {401, false, "#unauthorized"},
                                     {500, false, "#game_server_error"},
                                     {408, false, "#game_server_error"},
                                     {10405, false, "#game_server_error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        popups->shown.clear();
        const Core::Resp<int32_t, int> stat(c.code, 7, Core::ErrorResponse(c.code, "What went wrong"));
        // The answer is immediate, while the popup runs in a task the caller is not given, so
        // frames have to pass before its dialog can be looked for.
        EXPECT_EQ(NetErrHandler::IsHandled(stat, {}), c.handled);
        Frames(2);
        // Dialog() would fail on the successes, where none may appear, so the last shown dialog is
        // read directly.
        const auto dialog = CommonPopup::LastShown(*popups);
        if (!c.title) {
            EXPECT_FALSE(dialog);
            continue;
        }
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Title, c.title);
        if (c.code != 401) {
            EXPECT_EQ(dialog->Description, "What went wrong") << "the message without its code";
        }
        // Ends the wait of the popup that IsHandled started, so that it does not reach into the
        // next pass.
        CommonPopup::ClickLast(*popups, Click::Accept);
        Frames(2);
    }
}

TEST_F(NetRespUITest, AnInGameFailureShowsItsMessageThenLoadsTheMainMenu) {
    struct Case {
        int32_t code;
        const char* title;
        const char* description;
    };
    // The status code picks the title and the form of the text, while the number in brackets is
    // the ErrorResponse's own code: status 404 with error 408 gives "#unexpected" and "[408]
    // Request timed out". Only the 500 row drops the number.
    const std::vector<Case> cases = {{408, "#time_out", "[408] Request timed out"},
                                     {500, "#game_server_error", "Request timed out"},
                                     {404, "#unexpected", "[408] Request timed out"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        popups->shown.clear();
        loading->calls.clear();
        // Paused in each pass, so that the check after the click proves that the failure path
        // resumes the clock before its task ends.
        Core::GTime::Pause();
        const Core::Resp<int32_t, ApiHelper::ResponsePtr> resp(c.code, nullptr,
                                                               Core::ErrorResponse(408, "Request timed out"));
        auto task = NetErrHandler::IngameError(resp, {});
        const auto dialog = Dialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Title, c.title);
        EXPECT_EQ(dialog->Description, c.description);
        EXPECT_TRUE(loading->calls.empty());
        ASSERT_TRUE(CommonPopup::ClickLast(*popups, Click::Accept));
        Run(task);
        EXPECT_FALSE(Core::GTime::IsPaused());
        ASSERT_EQ(loading->calls.size(), 1u);
        EXPECT_EQ(loading->calls[0].request.process, Game::LoadingRequest::Process::GoToMainMenu);
        EXPECT_FALSE(loading->calls[0].request.forceInit);
    }
}

TEST(CasNetRespUI, ARegistrationErrorBecomesItsMessage) {
    struct Case {
        int error;
        const char* message;
        const char* content;
    };
    // Errors 0 and 1 replace the server's text, here "taken", with a fixed sentence. For 7 the
    // text passes through unchanged, and an empty one stays empty, with no fallback.
    const std::vector<Case> cases = {
        {0, "taken", "#Username already taken. Please choose another one."},
        {1, "taken", "#Email already taken. Please choose another one."},
        {7, "The server's own words", "The server's own words"},
        {7, "", ""},
    };
    for (const Case& c : cases) {
        CasErr<RegisterError, QuendarSession> error;
        error.Error = static_cast<RegisterError>(c.error);
        error.Message = c.message;
        EXPECT_EQ(CasNetRespUI::RegisteringErrorToMessage(error),
                  (ServerMessage{"#register_error", c.content}))
            << c.error;
    }
}

}  // namespace
}  // namespace Quendar::Online
