// The sign-in and sign-up contents against the loopback account and game servers, typed into and
// pressed through the shipped layout; the network dialogs answered as the player would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "accounts/game_account/accounts_api.h"
#include "accounts/persistence/account_links.h"
#include "accounts/persistence/testing/persistence_fixture.h"
#include "accounts/record_store/account_records.h"
#include "accounts/screens/base_input_field.h"
#include "accounts/screens/login_container.h"
#include "accounts/screens/testing/sign_in_fixture.h"
#include "meta/economy/inventories_api.h"
#include "online/cas/authentication_api.h"
#include "online/testing/loopback_server.h"
#include "online/testing/online_fixture.h"
#include "platform/browser/system_browser.h"
#include "platform/ui/selectable.h"
#include "widgets/button_general.h"

namespace Game::Accounts::Screens {
namespace {

using Click = CommonPopup::Click;
using Log = std::vector<std::string>;
using Quendar::Online::Testing::Reply;
using Quendar::Online::Testing::StepUntil;
using RetentionLayer::Accounts::API;

// Drives the login and sign-up contents by their node paths inside the popup. The helpers only
// type and press; the tests judge the outcome by the dialogs shown, the log of refreshes, the
// requests the servers received and whether the popup was hidden.
class SignInTest : public Testing::SignInFixture {
protected:
    static constexpr const char* kL = "Content/Login/";
    static constexpr const char* kS = "Content/SignUp/";

    // Types the identifier before the password, because finishing the identifier clears the
    // password and turns the button off. It returns once the button is pressed, so a test goes on
    // with Finished() or NextDialog() to see the result.
    void SignIn(const std::string& password = kPassword) {
        Type(std::string(kL) + "Email", kEmail);
        Type(std::string(kL) + "Password", password);
        Click(std::string(kL) + "btn_login", 1);
    }
    // Reads the flag of the inner button, so it tells whether a press would be accepted without
    // pressing.
    bool LoginOn() const {
        return At(std::string(kL) + "btn_login")
            ->GetComponent<Widgets::ButtonGeneral>()
            ->Btn()
            ->interactable();
    }
    // Steps the loop until the popup is hidden and returns what StepUntil reports. The tests
    // compare the whole log right after it, which works because the popup is hidden after the
    // refreshes, not before them.
    bool Finished() {
        return StepUntil(Loop(), [&] { return Hidden(); });
    }
    // Must start from the login content, since its first press is on that content's sign-up
    // button. Next on the first step only moves on; Next on the second step starts the
    // registration, which is still running when this returns.
    void SignUpUntilRegister(const std::string& email) {
        Click(std::string(kL) + "btn_sign_up");
        Type(std::string(kS) + "Step1/Email", email);
        Type(std::string(kS) + "Step1/Passwords/Password", "abc12345");
        Type(std::string(kS) + "Step1/Passwords/Repeat", "abc12345");
        Click(std::string(kS) + "Step1/btn_next");
        Click(std::string(kS) + "Step2/btn_next", 1);
    }
};

// The button depends on the order in which fields are finished. E-mail alone leaves it off, the
// password after it turns it on, and a new e-mail turns it off again.
TEST_F(SignInTest, TheLoginButtonTurnsOnOnlyByFinishingAValidPasswordLast) {
    Open();
    EXPECT_FALSE(LoginOn());
    Type(std::string(kL) + "Email", kEmail);
    EXPECT_FALSE(LoginOn());
    Type(std::string(kL) + "Password", kPassword);
    EXPECT_TRUE(LoginOn());
    // Editing the identifier again turns it off and clears the password.
    Type(std::string(kL) + "Email", "other@example.com");
    EXPECT_FALSE(LoginOn());
    EXPECT_EQ(At(std::string(kL) + "Password")->GetComponent<BaseInputField>()->Get(), "");
    // A valid password under an invalid identifier keeps it off.
    Type(std::string(kL) + "Email", "not-an-address");
    Type(std::string(kL) + "Password", kPassword);
    EXPECT_FALSE(LoginOn());
}

// The log is compared as a whole, so an extra, missing or swapped refresh fails the test. The
// entry from the title has to come before the first refresh.
TEST_F(SignInTest, FromTheTitleItEntersTheGameThenRefreshesInOrderAndHidesThePopup) {
    NewPlayer();
    FromTitle(true);
    Open();
    SignIn();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(*log, (Log{"enter", "menu", "center", "settings", "drawer"}));
    // Success means two sessions: the game server's, asked here, and the account server's, asked
    // on the next line.
    EXPECT_TRUE(API::IsLoggedIn());
    EXPECT_TRUE(Quendar::Online::AuthenticationApi::IsSignedIn());
    EXPECT_EQ(Sent(game_.Server(), "/api/login"), 1u);
}

// Without FromTitle the same sign-in logs the same four refreshes in the same order, but no
// "enter" before them.
TEST_F(SignInTest, InTheGameItSkipsTheTitlesEntry) {
    NewPlayer();
    Open();
    SignIn();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(*log, (Log{"menu", "center", "settings", "drawer"}));
}

// The popup opened on its own (`--popup`), before any view: not the title either.
TEST_F(SignInTest, WithNoCurrentViewItSkipsTheTitlesEntry) {
    NewPlayer();
    // Emptying the recorded switches is what leaves the player without a current view.
    views->switched.clear();
    Open();
    SignIn();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(*log, (Log{"menu", "center", "settings", "drawer"}));
}

// Runs one player through each way a sign-in can stop. Every case must show its own dialog, leave
// the popup open with the e-mail still typed, and refresh nothing.
TEST_F(SignInTest, EveryStopShowsItsDialogAndKeepsThePopupWithItsFields) {
    // The arrangement runs before the popup opens. The title is compared exactly, while the
    // description is a function, because some cases can check just a part of the text, such as the
    // "[502] " it begins with.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string password;
        std::string title;
        std::function<void(const std::string&)> description;
    };
    // The order matters: each case leaves the servers usable for the next one, except the last,
    // which stops the account server for good.
    const std::vector<Case> cases = {
        {"offline", [this] { GoOffline(); }, kPassword, "#no_internet", [](const std::string&) {}},
        {"wrong password", [] {}, "wrong1234", "#game_server_error",
         [](const std::string& d) { EXPECT_EQ(d.find('['), std::string::npos) << d; }},
        {"game sign-in refused",
         [this] {
             // The code and message in this body become the dialog's text, so 403 and "banned" are
             // expected as "[403] banned".
             game_.Server().Script("POST", "/api/login", Reply{403, {}, R"({"code":403,"message":"banned"})"},
                                   1);
         },
         kPassword, "#error", [](const std::string& d) { EXPECT_EQ(d, "[403] banned"); }},
        // Last: the account server stays down.
        {"account server down", [this] { cas_.Stop(); }, kPassword, "#error",
         [](const std::string& d) { EXPECT_EQ(d.rfind("[502] ", 0), 0u) << d; }},
    };
    NewPlayer();
    for (const Case& c : cases) {
        // Names the case in a failure message, as all cases share the same checks below.
        SCOPED_TRACE(c.name);
        c.arrange();
        Open();
        SignIn(c.password);
        auto dialog = NextDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Title, c.title);
        c.description(dialog->Description);
        ASSERT_TRUE(CommonPopup::ClickLast(*popups, Click::Accept));
        Frames(5);
        EXPECT_FALSE(Hidden());
        // An empty log shows that the sign-in stopped before entering the game or refreshing any
        // screen.
        EXPECT_TRUE(log->empty());
        EXPECT_EQ(At(std::string(kL) + "Email")->GetComponent<BaseInputField>()->Get(), kEmail);
        // The network must be back before the next case, which would otherwise show "#no_internet"
        // in place of its own dialog.
        if (std::string(c.name) == "offline") GoOnline();
        // The account server's session stays after a refused game sign-in.
        if (std::string(c.name) == "game sign-in refused") {
            EXPECT_TRUE(Quendar::Online::AuthenticationApi::IsSignedIn());
        }
        // Ends the account server's session that the refused game sign-in leaves behind, so that
        // the next case starts signed out.
        Quendar::Online::AuthenticationApi::Logout();
    }
}

// Two dialogs follow each other here. The 409 from the login gives the conflict warning, and
// confirming it starts the load, whose 500 gives "[500] boom" under "#error".
TEST_F(SignInTest, AnAlreadyLinkedAccountIsWarnedAndAFailedLoadShowsItsOwnText) {
    NewPlayer();
    game_.Server().Script("POST", "/api/login", Reply{409, {}, R"({"code":409,"message":"linked"})"}, 1);
    game_.Server().Script("GET", "/api/load", Reply{500, {}, R"({"code":500,"message":"boom"})"}, 1);
    Open();
    SignIn();
    auto warning = NextDialog();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->Title, "#has_save_conflict");
    EXPECT_EQ(warning->Description, "#account_already_linked");
    ASSERT_TRUE(CommonPopup::ClickLast(*popups, Click::Accept));
    auto failed = NextDialog();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->Title, "#error");
    EXPECT_EQ(failed->Description, "[500] boom");
    // The toast belongs to a load that worked, so none may appear after the failed one.
    EXPECT_TRUE(toasts->shown.empty());
    ASSERT_TRUE(CommonPopup::ClickLast(*popups, Click::Accept));
    Frames(5);
    EXPECT_FALSE(Hidden());
}

// The screen over the whole player on a real save file with the meta start-up, so that the load
// after "already linked" restores what the account saved elsewhere.
class SignInLoadTest : public Game::Accounts::Testing::PersistenceFixture, public Testing::SignInScreen {
protected:
    static constexpr const char* kEmail = "player@example.com";
    static constexpr const char* kPassword = "s3cret-Pa55word";
    using SignInScreen::Open;

    // The order counts: the links are replaced after the base set-up, whose own links they
    // override, and before Start. The screen is built last, over the popups of the started player.
    void SetUp() override {
        PersistenceFixture::SetUp();
        API::ResetForTesting();
        // The game's own links in place of the fixture's stand-ins.
        Game::Accounts::AccountLinks::isLoggedIn = &API::IsLoggedIn;
        Game::Accounts::AccountLinks::removeSession = &API::RemoveSession;
        Start();
        cas_.AddAccount(kEmail, kPassword);
        Build(popups);
    }
    // The screen goes first, while the player and the session it works with still exist; the base
    // fixture is taken down last.
    void TearDown() override {
        Destroy();
        API::ResetForTesting();
        PersistenceFixture::TearDown();
    }
};

// Plays one account on two devices within one process: first the save that belongs to the account,
// then a guest with other progress who signs in to that account. At the end the guest's progress
// must be gone and the account's save back.
TEST_F(SignInLoadTest, AnAlreadyLinkedAccountIsWarnedThenLoadsItsOwnSaveAndFinishes) {
    // The account's player, saved on another device.
    ASSERT_EQ(Await(API::SigninPasswordAsync(kEmail, kPassword, {})).RespCode, 200);
    // Signing in takes two calls in this order, the account server first and then the game server.
    // The screen's login button has to do both by itself.
    ASSERT_EQ(Await(API::SignInAsync({})).RespCode, 200);
    // Copies the id, because the slot belongs to another player once the guest has signed in.
    const std::string accountPlayer = *RetentionLayer::Accounts::Slot::Get()->id;
    SaveRichPlayer();
    const auto saved = PlayerRows();
    // Drops the account's session so that the guest sign-in below starts without it.
    API::RemoveSession();
    // This device plays as a guest with other progress, then signs in here with the same account.
    ChangeEverything();
    ASSERT_EQ(Await(API::SignInAsGuestAsync({})).RespCode, 200);
    ASSERT_TRUE(API::IsGuessAccount());
    // Guards the final comparison: if the guest's rows already equalled the saved ones, finding
    // them equal at the end would prove nothing about the load.
    ASSERT_NE(PlayerRows(), saved);

    Open();
    Type("Content/Login/Email", kEmail);
    Type("Content/Login/Password", kPassword);
    Click("Content/Login/btn_login", 1);
    auto warning = NextDialog();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->Title, "#has_save_conflict");
    EXPECT_EQ(warning->Description, "#account_already_linked");
    // The warning offers no way to refuse, just the confirm button checked below.
    EXPECT_FALSE(warning->RejectState);
    ASSERT_TRUE(warning->AcceptState);
    EXPECT_EQ(warning->AcceptState->ButtonTitle, "Confirm");
    // Nothing is loaded until the player confirms.
    Step(10);
    EXPECT_EQ(Sent(game_.Server(), "/api/load"), 0u);
    EXPECT_TRUE(log->empty());

    ASSERT_TRUE(CommonPopup::ClickLast(*popups, Click::Accept));
    ASSERT_TRUE(StepUntil(Loop(), [&] { return Hidden(); }));
    EXPECT_EQ(Sent(game_.Server(), "/api/load"), 1u);
    EXPECT_EQ(toasts->shown, (std::vector<ToastNotification::State>{{"Load Data", 0.5f, ToastStyle::Box}}));
    EXPECT_EQ(*log, (Log{"menu", "center", "settings", "drawer"}));
    EXPECT_EQ(PlayerRows(), saved);
    // Asks the inventory as well as the rows, so the loaded amount must also be what the running
    // game answers with.
    EXPECT_EQ(RetentionLayer::Economy::Inventories::API::GetResource(
                  ResourceType::Currency, Id(static_cast<int>(RetentionLayer::CurrencyType::Gold))),
              120);
    // The slot is the account's player again, not the guest who pressed the button.
    EXPECT_EQ(RetentionLayer::Accounts::Slot::Get()->id, accountPlayer);
    EXPECT_TRUE(API::IsLoggedIn());
    // The warning was the only dialog on the way.
    size_t dialogs = 0;
    // Each comparison adds 1 for a common dialog and 0 for another popup, so the sum is the number
    // of dialogs shown.
    for (const auto& shown : popups->shown) dialogs += shown.index == GameSystem::PopupIndex::Common;
    EXPECT_EQ(dialogs, 1u);
}

TEST_F(SignInTest, TwoQuickPressesSignInTwiceOneAfterTheOther) {
    NewPlayer();
    Open();
    Type(std::string(kL) + "Email", kEmail);
    Type(std::string(kL) + "Password", kPassword);
    auto& server = game_.Server();
    // Holding the answers keeps the first sign-in unfinished while the second press arrives; it
    // has to be set before the presses.
    server.HoldAnswers();
    Click(std::string(kL) + "btn_login", 1);
    Click(std::string(kL) + "btn_login", 1);
    ASSERT_TRUE(StepUntil(Loop(), [&] { return Sent(server, "/api/login") == 1; }));
    // Gives the second press time to send its request, so that the count of 1 below means it is
    // waiting and not merely late.
    Frames(10);
    // The second waits for the first.
    EXPECT_EQ(Sent(server, "/api/login"), 1u);
    server.ReleaseHeld();
    ASSERT_TRUE(StepUntil(Loop(), [&] { return Sent(server, "/api/login") == 2; }));
    ASSERT_TRUE(StepUntil(Loop(), [&] {
        // Counts the hides, because Finished() could be satisfied by the first sign-in alone. Each
        // of the two hides the popup once, so 2 means both ran to their end.
        size_t hides = 0;
        for (auto index : popups->hidden) hides += index == GameSystem::PopupIndex::ManageAccount;
        return hides == 2;
    }));
}

TEST_F(SignInTest, TheRecoveryButtonOpensTheAccountServersRootPage) {
    auto browser = std::make_shared<platform::RecordingBrowserLauncher>();
    // Puts a recorder in place of the real browser, so that the press opens nothing on the machine
    // running the test.
    platform::SystemBrowser::Install(browser);
    Open();
    Click(std::string(kL) + "btn_recovery");
    const std::string address = LoginContainer::RecoveryAddress();
    EXPECT_EQ(address, cas_.BaseUrl() + "/");
    // The loopback server speaks plain http, which the browser refuses to open; nothing changes here.
    EXPECT_EQ(browser->opened, std::vector<std::string>(platform::SystemBrowser::IsOpenable(address)
                                                            ? std::vector<std::string>{address}
                                                            : std::vector<std::string>{}));
    EXPECT_EQ(popup->Current(), ContentType::Login);
    EXPECT_FALSE(Hidden());
    // The launcher is installed for the whole process and would stay in place for later tests.
    platform::SystemBrowser::ResetForTesting();
}

TEST_F(SignInTest, ATakenEmailKeepsTheSecondStepAndARegistrationFromTheTitleEntersTheGame) {
    // The address must exist on the account server before the sign-up for the registration to be
    // refused.
    cas_.AddAccount("taken@example.com", std::string(kPassword));
    Open();
    SignUpUntilRegister("taken@example.com");
    auto dialog = NextDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Title, "#register_error");
    EXPECT_EQ(dialog->Description, "#Email already taken. Please choose another one.");
    ASSERT_TRUE(CommonPopup::ClickLast(*popups, Click::Accept));
    Frames(5);
    EXPECT_TRUE(At(std::string(kS) + "Step2")->activeInHierarchy());
    EXPECT_FALSE(Hidden());

    // The second half needs a player of its own, saved before the popup opens again, for the new
    // account to sign in with.
    RetentionLayer::Accounts::Slot::CreateNew();
    RetentionLayer::Accounts::Slot::Save();
    FromTitle(true);
    Open();
    // Reopening brings the login content back, which is where this helper starts, although the
    // refused attempt had stopped on the second sign-up step.
    SignUpUntilRegister("new@example.com");
    ASSERT_TRUE(Finished());
    // No settings or drawer refresh after a registration.
    EXPECT_EQ(*log, (Log{"enter", "menu", "center"}));
    EXPECT_TRUE(API::IsLoggedIn());
}

// The registration itself succeeds and just the game sign-in after it is refused. The account
// server's session therefore remains, while the popup stays open.
TEST_F(SignInTest, ARefusedGameSignInAfterARegistrationShowsItsCodeAndMessage) {
    RetentionLayer::Accounts::Slot::CreateNew();
    RetentionLayer::Accounts::Slot::Save();
    game_.Server().Script("POST", "/api/login", Reply{403, {}, R"({"code":403,"message":"banned"})"}, 1);
    Open();
    SignUpUntilRegister("new@example.com");
    auto dialog = NextDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Title, "#error");
    EXPECT_EQ(dialog->Description, "[403] banned");
    ASSERT_TRUE(CommonPopup::ClickLast(*popups, Click::Accept));
    Frames(5);
    EXPECT_FALSE(Hidden());
    EXPECT_TRUE(Quendar::Online::AuthenticationApi::IsSignedIn());
}

}  // namespace
}  // namespace Game::Accounts::Screens
