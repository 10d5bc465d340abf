// The cloud save and load over links that answer as the online client and the accounts would,
// every call and every popup written down in one order.
#include "meta_ui/home/settings/account_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/enums/enum.h"
#include "platform/frame_loop.h"
#include "platform/tasks/completion_source.h"
#include "run/mode/ports/common_popup.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"

namespace Game::MetaUI::Home::HomeSettings {
namespace {

using GameSystem::PopupIndex;
using Log = std::vector<std::string>;

// Writes shows and hides into the test's own log, which the links write to as well, so one list
// gives the order across both. Its tasks are complete on return, so popups add no waiting.
class LoggingPopups final : public GameSystem::IPopupController {
public:
    explicit LoggingPopups(Log& log) : log_(log) {}
    platform::Task<> ShowPopupAsync(PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state,
                                    platform::CancellationToken) override {
        log_.push_back("show " + platform::EnumName(index));
        // Just the latest state is kept. In a save by a signed-out player the loading popup's
        // state comes first and the warning's then replaces it.
        last = std::move(state);
        return platform::CompletedTask();
    }
    platform::Task<> HidePopupAsync(PopupIndex index, platform::CancellationToken) override {
        log_.push_back("hide " + platform::EnumName(index));
        return platform::CompletedTask();
    }
    PopupIndex GetTopPopup() const override { return PopupIndex::None; }
    platform::Task<> HideAllPopupAsync(platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    platform::Task<std::shared_ptr<GameSystem::IPopupView>> GetPopupAsync(
        PopupIndex, platform::CancellationToken) override {
        co_return nullptr;
    }
    std::shared_ptr<GameSystem::IPopupState> last;

private:
    // A reference to the fixture's `log`, which is declared before `popups` and so outlives it.
    Log& log_;
};

// What the links answer.
struct Server {
    // The defaults describe a save or load that succeeds, so a test row names only the answers
    // that differ.
    bool online = true;
    bool signedIn = true;
    int conflict = 200;
    bool acceptOverride = true;
    int save = 200;
    int load = 200;
    bool throwOnSave = false;
};

class AccountServiceTest : public ::testing::Test {
protected:
    // The ports are static and hold the recorders until `TearDown` resets them; the fixture keeps
    // pointers to read the results from.
    void SetUp() override {
        popups = std::make_shared<LoggingPopups>(log);
        GameSystem::Port<GameSystem::IPopupController>::Install(popups);
        toasts = std::make_shared<RecordingToastNotification>();
        ToastNotification::Install(toasts);
        menu = std::make_shared<RecordingMainMenu>();
        MainMenu::Install(menu);
        Link();
    }
    void TearDown() override {
        // Empties the links first: their lambdas capture this fixture, which is destroyed after
        // the test.
        AccountService::ResetForTesting();
        MainMenu::ResetForTesting();
        ToastNotification::ResetForTesting();
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
    }

    void Link() {
        // The lambdas read `server` when they are called, so a test can change the answers between
        // runs without linking again.
        CloudSaveLinks& l = AccountService::links;
        l.checkInternetConnection = [this](platform::CancellationToken) -> platform::Task<bool> {
            log.push_back("reachability");
            co_return server.online;
        };
        // Not logged, so the sign-in question does not appear in the expected sequences.
        l.isSignedIn = [this] { return server.signedIn; };
        l.checkConflict = [this](platform::CancellationToken) -> platform::Task<CloudAnswer> {
            log.push_back("check conflict");
            // With a pending source set, the answer waits for the test's `SetResult`, which holds
            // the operation halfway. Otherwise it comes at once from `server.conflict`.
            if (pendingConflict) co_return co_await pendingConflict->GetTask();
            co_return CloudAnswer{server.conflict, "The server holds other data"};
        };
        l.saveAll = [this](platform::CancellationToken) -> platform::Task<CloudAnswer> {
            log.push_back("save all");
            // Thrown inside a coroutine, so it reaches the service when it awaits the task.
            if (server.throwOnSave) throw std::runtime_error("the snapshot could not be written");
            co_return CloudAnswer{server.save, ""};
        };
        l.loadAll = [this](platform::CancellationToken) -> platform::Task<CloudAnswer> {
            log.push_back("load all");
            co_return CloudAnswer{server.load, ""};
        };
        l.noInternet = [this](platform::CancellationToken) -> platform::Task<> {
            log.push_back("no internet");
            co_return;
        };
        l.confirmOverrideSaveConflict = [this](std::string text,
                                               platform::CancellationToken) -> platform::Task<bool> {
            // The message is part of the entry, which proves that the server's conflict text is
            // passed on to the question.
            log.push_back("override? " + text);
            co_return server.acceptOverride;
        };
    }
    void Run(platform::Task<> task) {
        // Two frames are enough for an operation whose links answer at once; one still waiting
        // fails the next check.
        platform::FrameLoop::Main().RunFrames(2, 1.0 / 60);
        ASSERT_TRUE(task.IsCompleted());
        // A fault is noted in `failed` and marked as observed, so the test decides whether it was
        // expected. The flag is not cleared between runs.
        if (task.IsFaulted()) {
            failed = true;
            task.MarkObserved();
        }
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        // Reduces the toasts to their texts, in the order shown.
        for (const auto& t : toasts->shown) texts.push_back(t.Description);
        return texts;
    }

    Log log;
    Server server;
    bool failed = false;
    std::optional<platform::CompletionSource<CloudAnswer>> pendingConflict;
    std::shared_ptr<LoggingPopups> popups;
    std::shared_ptr<RecordingToastNotification> toasts;
    std::shared_ptr<RecordingMainMenu> menu;
};

// Each row changes the server's answers and gives the whole expected log, so an extra call, a
// missing one or a different order fails it.
TEST_F(AccountServiceTest, TheSaveHidesTheLoadingPopupBeforeAnyOtherAndToastsOnlyASavedCopy) {
    struct Row {
        const char* name;
        Server server;
        Log log;
        std::vector<std::string> toasts;
    };
    // The text `checkConflict` answers with, behind the prefix the override link logs.
    const std::string offer = "override? The server holds other data";
    // In the "409 accepted" row the conflict answer hides the loading popup, the question follows,
    // and the accepted override leads to "save all" and the toast. "409 rejected" stops at the
    // question, and 401 and 500 stop at the hide without asking.
    const Row rows[] = {
        {"offline", {.online = false}, {"show Loading", "reachability", "hide Loading", "no internet"}, {}},
        {"not signed in",
         {.signedIn = false},
         {"show Loading", "reachability", "hide Loading", "show Common"},
         {}},
        {"409 accepted",
         {.conflict = 409},
         {"show Loading", "reachability", "check conflict", "hide Loading", offer, "save all",
          "hide Loading"},
         {"Save Data"}},
        {"409 rejected",
         {.conflict = 409, .acceptOverride = false},
         {"show Loading", "reachability", "check conflict", "hide Loading", offer},
         {}},
        {"401", {.conflict = 401}, {"show Loading", "reachability", "check conflict", "hide Loading"}, {}},
        {"500", {.conflict = 500}, {"show Loading", "reachability", "check conflict", "hide Loading"}, {}},
        {"200",
         {},
         {"show Loading", "reachability", "check conflict", "hide Loading", "save all", "hide Loading"},
         {"Save Data"}},
        {"the save fails",
         {.save = 500},
         {"show Loading", "reachability", "check conflict", "hide Loading", "save all", "hide Loading"},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share one fixture, so the log and the toasts are emptied before each.
        log.clear();
        toasts->shown.clear();
        server = row.server;
        Run(AccountService::SaveDataAsync({}));
        // A refused or failed save is a normal ending: even the 500 from `saveAll` must not fault
        // the task.
        EXPECT_FALSE(failed);
        EXPECT_EQ(log, row.log);
        EXPECT_EQ(Toasts(), row.toasts);
    }
}

// The expected logs hold no loading popup, since the load does not use one. The toast and the tab
// switch are tied to the single `loaded` value, so they must come together or not at all.
TEST_F(AccountServiceTest, TheLoadAsksTheSameAndEndsOnTheCampaignTab) {
    struct Row {
        const char* name;
        Server server;
        Log log;
        bool loaded;
    };
    const std::string offer = "override? The server holds other data";
    const Row rows[] = {
        {"offline", {.online = false}, {"reachability", "no internet"}, false},
        {"not signed in", {.signedIn = false}, {"reachability", "show Common"}, false},
        {"409 accepted", {.conflict = 409}, {"reachability", "check conflict", offer, "load all"}, true},
        {"409 rejected",
         {.conflict = 409, .acceptOverride = false},
         {"reachability", "check conflict", offer},
         false},
        {"401", {.conflict = 401}, {"reachability", "check conflict"}, false},
        {"200", {}, {"reachability", "check conflict", "load all"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        toasts->shown.clear();
        // The menu's calls need clearing too, or a switch from an earlier row would count for this
        // one.
        menu->calls.clear();
        server = row.server;
        Run(AccountService::LoadDataAsync({}));
        EXPECT_EQ(log, row.log);
        EXPECT_EQ(Toasts(), row.loaded ? std::vector<std::string>{"Load Data"} : std::vector<std::string>{});
        // The switch is started detached by the load; the frames in `Run` give it time to reach
        // the recorder.
        EXPECT_EQ(menu->calls, row.loaded ? std::vector<std::string>{"SwitchViewAsync Campaign"}
                                          : std::vector<std::string>{});
    }
}

// Reaches the warning through a signed-out save, checks its texts and buttons, and then presses
// the button with the internet on and off.
TEST_F(AccountServiceTest, TheSignInWarningsOneButtonOpensTheAccountCenterOrSaysOffline) {
    server.signedIn = false;
    Run(AccountService::SaveDataAsync({}));
    // The cast gives null if the last popup shown carried another kind of state, such as the
    // loading popup's empty one.
    auto warning = std::dynamic_pointer_cast<CommonPopup::State>(popups->last);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->Title, "Warning");
    EXPECT_EQ(warning->Description, "You are not signed in yet");
    // With neither a reject nor a close state, accepting is the only button offered.
    EXPECT_FALSE(warning->RejectState.has_value());
    EXPECT_FALSE(warning->CloseState.has_value());
    ASSERT_TRUE(warning->AcceptState.has_value());
    EXPECT_EQ(warning->AcceptState->ButtonTitle, "Sign in");
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        server.online = online;
        log.clear();
        // The handler returns nothing to wait for, as it starts the account center detached, so
        // frames are run before the log is read. The same handler is pressed twice and asks for
        // the internet anew each time.
        warning->AcceptState->OnClick();
        platform::FrameLoop::Main().RunFrames(2, 1.0 / 60);
        EXPECT_EQ(log, (Log{"reachability", online ? "show AccountCenter" : "no internet"}));
    }
}

// Covers the way out by exception: the popup is hidden, the error still reaches the caller and the
// flag is cleared.
TEST_F(AccountServiceTest, AThrowingSaveStillTakesTheLoadingPopupAway) {
    server.throwOnSave = true;
    Run(AccountService::SaveDataAsync({}));
    EXPECT_TRUE(failed);
    // The hide must be the last entry, after "save all". The one made at the conflict answer comes
    // earlier and would not satisfy this.
    EXPECT_EQ(log.back(), "hide Loading");
    EXPECT_TRUE(Toasts().empty());
    // Cleared by the guard's destructor while the exception leaves the coroutine.
    EXPECT_FALSE(AccountService::IsSaving());
    // The next press runs again.
    server.throwOnSave = false;
    // `failed` is still true from the first run, so the second is judged by its toast.
    log.clear();
    Run(AccountService::SaveDataAsync({}));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Save Data"});
}

// Holds the first operation at the conflict check, presses again, and then lets the first one
// finish. Save and load go through the same steps in turn.
TEST_F(AccountServiceTest, APressWhileTheSameOperationRunsDoesNothing) {
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "load");
        log.clear();
        toasts->shown.clear();
        // A new source for each round, since the one before has already been given its result.
        pendingConflict.emplace();
        auto first = save ? AccountService::SaveDataAsync({}) : AccountService::LoadDataAsync({});
        platform::FrameLoop::Main().RunFrames(2, 1.0 / 60);
        // By now the first call waits inside `checkConflict` with its flag set, so this one
        // returns at the flag test.
        auto second = save ? AccountService::SaveDataAsync({}) : AccountService::LoadDataAsync({});
        platform::FrameLoop::Main().RunFrames(2, 1.0 / 60);
        EXPECT_TRUE(second.IsCompletedSuccessfully());
        // A second operation let through would have logged another "check conflict" by now.
        EXPECT_EQ(std::count(log.begin(), log.end(), "check conflict"), 1);
        // A 200 answer releases the first operation, which goes on to its transfer without a
        // question.
        pendingConflict->SetResult(CloudAnswer{200, ""});
        platform::FrameLoop::Main().RunFrames(2, 1.0 / 60);
        EXPECT_TRUE(first.IsCompletedSuccessfully());
        // One toast and one transfer show that the second press was dropped and not queued until
        // the first had ended.
        EXPECT_EQ(Toasts().size(), 1u);
        EXPECT_EQ(std::count(log.begin(), log.end(), save ? "save all" : "load all"), 1);
        // Without the source, `checkConflict` goes back to answering from `server`.
        pendingConflict.reset();
    }
}

}  // namespace
}  // namespace Game::MetaUI::Home::HomeSettings
