// The title view on the real view and popup controllers, driven through its buttons; the account
// record lives in a real SQLite save file.
#include "meta_ui/home/title/authentications_view.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "meta_ui/home/main_menu/testing/home_screens_fixture.h"
#include "meta_ui/home/title/title_layout_readers.h"
#include "navigation/empty.h"
#include "platform/console.h"
#include "platform/ui/selectable.h"
#include "run/services/ports/manage_account_popup_state.h"
#include "run/services/ports/report_popup_state.h"

namespace Game::Frontend::UI::View::Authentications {
namespace {

using GameSystem::PopupIndex;
using GameSystem::ViewIndex;
using MetaUI::Home::Testing::HomeScreensFixture;
using Content = GameSystem::ManageAccountPopupState::ContentType;

// The loading screen whose first run fails, as a loading that throws would.
class FailingOnceLoading final : public ILoadingViewController {
public:
    platform::Task<> LoadingAsync(LoadingRequest request, platform::CancellationToken) override {
        // Recorded before the throw, so the failing run counts too: the size is 1 on the first
        // call, which throws, and 2 on the second, which completes.
        requests.push_back(request);
        if (requests.size() == 1) throw std::runtime_error("the loading broke");
        // Makes the function a coroutine, so the exception is stored in the returned task and
        // surfaces when that is awaited.
        co_return;
    }
    std::vector<LoadingRequest> requests;
};

class AuthenticationsViewTest : public HomeScreensFixture {
protected:
    void SetUp() override {
        HomeScreensFixture::SetUp();
        // The readers are registered before the home is opened, so they are in place before a
        // title layout is built.
        RegisterTitleLayoutReaders();
        // A fatal assertion inside a helper only leaves the helper; this wrapper makes SetUp stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(
            OpenHome({ViewIndex::Authentication}, {},
                     {PopupIndex::ManageAccount, PopupIndex::HomeSetting, PopupIndex::Report}));
    }
    void TearDown() override {
        // The factory is static and would otherwise carry over into the next test.
        GameSystem::ReportPopupState::newReportService = nullptr;
        HomeScreensFixture::TearDown();
    }

    // The switch every caller makes (the restart, an expired session, the boot).
    AuthenticationsView& SwitchToTitle() {
        auto switched = viewController->SwitchViewAsync(ViewIndex::Authentication,
                                                        Quendar::Navigation::Empty::Instance());
        // The switch needs frames to finish, so the result is read only after stepping.
        Step(3);
        EXPECT_TRUE(switched.IsCompletedSuccessfully());
        auto* view = dynamic_cast<AuthenticationsView*>(viewController->CurrentView());
        // A throw, since the fatal assertion macros need a function returning void and this one
        // returns a reference.
        if (!view) throw std::runtime_error("the title view is not current");
        return *view;
    }
    // Looks at the whole parent chain, so a button also counts as hidden when something above it
    // is inactive.
    static bool Shown(platform::Button* button) { return button->gameObject().activeInHierarchy(); }
    void Tap(AuthenticationsView& view, const std::string& button, int frames = 2) {
        TapAt(&view.gameObject(), "Buttons/" + button, frames);
    }
};

TEST_F(AuthenticationsViewTest,
       AStoredAccountRecordHidesSignInAndShowsEnterGameWithoutOneTheLayoutsLooksStay) {
    ReadAccountsFromSaveFile();
    AuthenticationsView& view = SwitchToTitle();
    // Without a record the setup changes nothing, and the layout itself shows both buttons.
    EXPECT_TRUE(Shown(view.btnSignIn));
    EXPECT_TRUE(Shown(view.btnEnterGame));

    StoreAccount("P-1");
    // Setup is called directly on the view already loaded, which shows that a record stored later
    // takes effect without a new switch. Null will do because the state is not read.
    auto again = view.SetupAsync(nullptr, {});
    Step();
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_FALSE(Shown(view.btnSignIn));
    EXPECT_TRUE(Shown(view.btnEnterGame));

    // Once hidden, sign-in stays hidden while the view is loaded, with or without the record.
    sqliteQueue->Delete("AccountData");
    // The delete is queued; flushing carries it out before the next setup looks for the record.
    sqliteQueue->Flush();
    auto third = view.SetupAsync(nullptr, {});
    Step();
    EXPECT_FALSE(Shown(view.btnSignIn));
}

TEST_F(AuthenticationsViewTest, TwoQuickSignInTapsRunOneAfterTheOtherTheSecondRefreshingTheAccountPopup) {
    AuthenticationsView& view = SwitchToTitle();
    // Both taps land before a frame runs the first handler to its end.
    auto* signIn = platform::FindByPath(&view.gameObject(), "Buttons/btn_sign_in");
    // Clicks go straight to the pointer because Tap steps frames after each one, which would let
    // the first handler finish before the second tap.
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(signIn)));
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(signIn)));
    Step(6);
    EXPECT_EQ(Stack(), std::vector<PopupIndex>{PopupIndex::ManageAccount});
    // Two showings are recorded while the stack holds one popup, so the second tap reached the
    // open popup, as the single refresh confirms.
    ASSERT_EQ(Recorded(PopupIndex::ManageAccount), 2u);
    EXPECT_EQ(MetaUI::Home::Testing::RecordingPopup::Refreshes()[PopupIndex::ManageAccount], 1);
    auto state = LastState<GameSystem::ManageAccountPopupState>(PopupIndex::ManageAccount);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Type, Content::Login);
    EXPECT_EQ(state->Features, Content::All);
}

TEST_F(AuthenticationsViewTest, SettingsAndReportOpenWithAndWithoutAccountData) {
    // The plain interface type is enough here, since the test compares which service each report
    // got and sends nothing.
    GameSystem::ReportPopupState::newReportService = [] {
        return std::make_shared<GameSystem::IReportService>();
    };
    // The round without a record comes first, because the account stored in the second round would
    // otherwise still be there.
    for (bool withRecord : {false, true}) {
        SCOPED_TRACE(withRecord ? "with a record" : "without a record");
        if (withRecord) StoreAccount("P-7");
        ReadAccountsFromSaveFile();
        AuthenticationsView& view = SwitchToTitle();
        Tap(view, "btn_setting");
        Tap(view, "btn_bug_report");
        EXPECT_EQ(Stack(), (std::vector<PopupIndex>{PopupIndex::HomeSetting, PopupIndex::Report}));
        EXPECT_NE(LastState<Quendar::Navigation::Empty>(PopupIndex::HomeSetting), nullptr);
        auto report = LastState<GameSystem::ReportPopupState>(PopupIndex::Report);
        ASSERT_NE(report, nullptr);
        EXPECT_NE(report->reportService, nullptr);
        // Emptying the stack between rounds lets the second one expect the same two entries
        // instead of four.
        auto closed = popupController->HideAllPopupAsync();
        Step(3);
        ASSERT_TRUE(closed.IsCompletedSuccessfully());
    }
    // A new sender for every report.
    auto& states = MetaUI::Home::Testing::RecordingPopup::States()[PopupIndex::Report];
    // One state per round. Both are still held by the recorder, so the services exist at the same
    // time and different pointers really mean different objects.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<GameSystem::ReportPopupState>(states[0])->reportService,
              std::dynamic_pointer_cast<GameSystem::ReportPopupState>(states[1])->reportService);
}

TEST_F(AuthenticationsViewTest, EnterGameRequestsOneMainMenuLoadingWithoutForcingTheStartUp) {
    StoreAccount("P-1");
    ReadAccountsFromSaveFile();
    AuthenticationsView& view = SwitchToTitle();
    Tap(view, "btn_enter_game");
    // Fatal, because the checks below index the first call.
    ASSERT_EQ(loading->calls.size(), 1u);
    EXPECT_EQ(loading->calls[0].request.process, LoadingRequest::Process::GoToMainMenu);
    EXPECT_FALSE(loading->calls[0].request.forceInit);
}

TEST_F(AuthenticationsViewTest, AThrowingHandlerIsLoggedAndTheNextTapStillWorks) {
    auto failing = std::make_shared<FailingOnceLoading>();
    // Replaces the fixture's loading for this test. The view goes through LoadingViewController at
    // each tap, so it reaches the installed one.
    LoadingViewController::Install(failing);
    AuthenticationsView& view = SwitchToTitle();
    // Capturing starts after the switch, so the single expected exception can come only from the
    // tap.
    platform::ConsoleCapture console;
    Tap(view, "btn_enter_game");
    const auto logged = console.Texts(platform::ConsoleLevel::Exception);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("the loading broke"), std::string::npos) << logged[0];
    Tap(view, "btn_enter_game");
    // The second request shows that the failed run released the queue: the first tap threw and was
    // logged, and the next still reached the loading.
    EXPECT_EQ(failing->requests.size(), 2u);
}

TEST_F(AuthenticationsViewTest, ALayoutWithoutOneOfTheFourButtonsFailsNamingAddressPathAndType) {
    const std::string address = "layouts/testing/title_without_report";
    // Three of the four references share the one child button, which satisfies them, and
    // btnBugReport is left out, so it is the only reference that can fail.
    nlohmann::json layout = {
        {"name", "Title"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
        {"components",
         {{{"type", "AuthenticationsView"},
           {"props", {{"btnSignIn", "A"}, {"btnEnterGame", "A"}, {"btnSetting", "A"}}}}}},
        {"children",
         {{{"name", "A"}, {"components", {{{"type", "Button"}, {"props", nlohmann::json::object()}}}}}}}};
    // The layout is registered inline under its own address, so the test needs no file on disk.
    platform::AssetCatalogue::Main().Register(
        {address, "layout", "title_without_report.json", {{"inline", layout}}});
    try {
        platform::LayoutLoader::Instantiate(address, canvasObject);
        // Reached only if building succeeds. FAIL normally returns from the test instead of
        // throwing, so the handler below does not swallow it.
        FAIL() << "the layout built";
    } catch (const std::exception& e) {
        const std::string message = e.what();
        // The address, the field and the component type are checked one by one, so the order and
        // wording of the message may change freely.
        EXPECT_NE(message.find(address), std::string::npos) << message;
        EXPECT_NE(message.find("btnBugReport"), std::string::npos) << message;
        EXPECT_NE(message.find("AuthenticationsView"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace Game::Frontend::UI::View::Authentications
