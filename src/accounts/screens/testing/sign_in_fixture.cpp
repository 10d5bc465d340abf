/*
 * Builds the manage-account popup straight from its layout under a canvas, with recording ports
 * around it, and steps the frame loop by hand. SignInScreen holds the screen and its helpers, and
 * SignInFixture places it over the game account and its servers. The logging popups, title and
 * menu share one `log`, so a test can read in which order they were called. Build has to run
 * before the other helpers, because it sets the root, the popup, the views and the dialog record
 * they use.
 */
#include "accounts/screens/testing/sign_in_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "accounts/game_account/accounts_api.h"
#include "accounts/screens/account_center_popup.h"
#include "accounts/screens/account_screens_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/popup/base_popup.h"
#include "online/testing/online_fixture.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/input/input_system.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "run/services/ports/authentications_view.h"
#include "run/services/ports/service_port.h"
#include "widgets/control_layout_readers.h"

namespace Game::Accounts::Screens::Testing {
namespace {

using RetentionLayer::Accounts::API;

// A loaded popup whose refreshes are logged under its name.
class LoggingPopup final : public Navigation::Popup::BasePopup {
public:
    LoggingPopup(GameSystem::PopupIndex index, std::string name,
                 std::shared_ptr<std::vector<std::string>> log)
        : index_(index), name_(std::move(name)), log_(std::move(log)) {}
    Navigation::Popup::PopupIndex PopupIndex() const override { return index_; }
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken) override {
        // The account center is refreshed with a state built for it, the others with none of theirs.
        const bool own = dynamic_cast<AccountCenterPopup::State*>(state.get()) != nullptr;
        // Only the account center's line depends on the state: a null state or one of another type
        // gives "center without a state". The settings and the drawer log their plain names
        // whatever they are handed.
        log_->push_back(index_ == GameSystem::PopupIndex::AccountCenter && !own ? name_ + " without a state"
                                                                                : name_);
        co_return;
    }

private:
    GameSystem::PopupIndex index_;
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

// One object serves as both the loaded view and the authentication view. Entering the game only
// writes "enter" and finishes.
class LoggingTitle final : public GameSystem::IView, public GameSystem::IAuthenticationsView {
public:
    explicit LoggingTitle(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    platform::Task<> EnterGameAsync(platform::CancellationToken) override {
        log_->push_back("enter");
        co_return;
    }

private:
    std::shared_ptr<std::vector<std::string>> log_;
};

class LoggingMenu final : public RecordingMainMenu {
public:
    explicit LoggingMenu(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    platform::Task<> RefreshAsync(platform::CancellationToken token) override {
        // This is not a coroutine, so the line is written during the call itself, before the
        // caller gets the task of the recording menu.
        log_->push_back("menu");
        return RecordingMainMenu::RefreshAsync(std::move(token));
    }

private:
    std::shared_ptr<std::vector<std::string>> log_;
};

}  // namespace

// `dialogs` must not be null, as its views are filled in here. The ASSERT macros return from Build
// alone, so a caller that goes on after it has to check for a fatal failure itself.
void SignInScreen::Build(std::shared_ptr<GameSystem::RecordingPopupController> dialogs) {
    dialogs_ = std::move(dialogs);
    platform::Screen::SetSize({1080, 2160});
    platform::UiSystem::Main().fonts().UseFixedAdvance();
    canvasObject = platform::CreateUiObject("Canvas");
    canvasObject->AddComponent<platform::Canvas>()->UpdatePlacement();
    canvasObject->AddComponent<platform::CanvasScaler>();

    views = std::make_shared<GameSystem::RecordingViewController>();
    GameSystem::Port<GameSystem::IViewController>::Install(views);
    menu = std::make_shared<LoggingMenu>(log);
    MainMenu::Install(menu);
    toasts = std::make_shared<RecordingToastNotification>();
    ToastNotification::Install(toasts);
    // Registered by index as the popups already loaded; all three write to the same log.
    dialogs_->views[GameSystem::PopupIndex::AccountCenter] =
        std::make_shared<LoggingPopup>(GameSystem::PopupIndex::AccountCenter, "center", log);
    dialogs_->views[GameSystem::PopupIndex::HomeSetting] =
        std::make_shared<LoggingPopup>(GameSystem::PopupIndex::HomeSetting, "settings", log);
    dialogs_->views[GameSystem::PopupIndex::Drawer] =
        std::make_shared<LoggingPopup>(GameSystem::PopupIndex::Drawer, "drawer", log);

    // The asset root and the readers come before Instantiate, which is given only a path relative
    // to that root.
    platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    RegisterAccountScreensLayoutReaders();
    root = platform::LayoutLoader::Instantiate("layouts/popups/manage_account", canvasObject);
    ASSERT_NE(root, nullptr);
    popup = root->GetComponent<ManageAccountPopup>();
    ASSERT_NE(popup, nullptr);
    // The popup is initialized by hand, as no real controller does it here, and it has one frame
    // to finish.
    auto init = popup->InitializeAsync({});
    Step(1);
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    // Tests begin with the campaign view current; one that starts at the title calls
    // FromTitle(true) afterwards.
    FromTitle(false);
}

void SignInScreen::Destroy() {
    GameSystem::Port<GameSystem::IViewController>::ResetForTesting();
    MainMenu::ResetForTesting();
    ToastNotification::ResetForTesting();
    platform::LayoutLoader::ResetForTesting();
}

// Each frame is a sixtieth of a second, so Step(60) advances the loop by one second.
void SignInScreen::Step(int frames) {
    for (int i = 0; i < frames; ++i) platform::FrameLoop::Main().Step(1.0 / 60);
}

void SignInFixture::SetUp() {
    // Both hooks are set before the base set-up, so they are in place while it runs. Build comes
    // last because it needs the `popups` recorder inherited from the base.
    forgetSession = &API::ResetForTesting;
    saveSession = &API::SaveSession;
    GameAccountFixture::SetUp();
    Build(popups);
}

void SignInFixture::TearDown() {
    // The reverse of SetUp: the screen's ports are reset before the account and the servers go.
    Destroy();
    GameAccountFixture::TearDown();
}

// Saves the new record at once, then adds the account on the server only. Nothing signs in here;
// that is left to the popup under test.
void SignInFixture::NewPlayer() {
    RetentionLayer::Accounts::Slot::CreateNew();
    RetentionLayer::Accounts::Slot::Save();
    cas_.AddAccount(kEmail, std::string(kPassword));
}

// Both records are cleared first, so exactly one view counts as switched to. For the title a
// loaded view is registered too; for the campaign there is only the switch entry, and no loaded
// view could write "enter".
void SignInScreen::FromTitle(bool title) {
    views->switched.clear();
    views->views.clear();
    if (title) {
        views->switched.emplace_back(GameSystem::ViewIndex::Authentication, nullptr);
        views->views[GameSystem::ViewIndex::Authentication] = std::make_shared<LoggingTitle>(log);
    } else {
        views->switched.emplace_back(GameSystem::ViewIndex::Campaign, nullptr);
    }
}

void SignInScreen::Open(ContentType type) {
    // The popup is set up directly, so its stack entry is added by hand. A second Open adds a
    // second entry, since nothing here removes the first.
    dialogs_->stack.push_back(GameSystem::PopupIndex::ManageAccount);
    auto setup =
        popup->SetupAsync(std::make_shared<GameSystem::ManageAccountPopupState>(type, ContentType::All), {});
    Step(2);
    if (!setup.IsCompletedSuccessfully()) throw std::runtime_error("the popup's set-up did not complete");
}

platform::GameObject* SignInScreen::At(const std::string& path) const {
    platform::GameObject* node = platform::FindByPath(root, path);
    if (!node) throw std::runtime_error("no node " + path);
    return node;
}

void SignInScreen::Click(const std::string& path, int frames) {
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(At(path))));
    Step(frames);
}

void SignInScreen::Type(const std::string& fieldPath, const std::string& text) {
    Click(fieldPath + "/Frame", 1);
    platform::InputSystem::Main().QueueText(text);
    // The queued text gets its frame before the click on the title takes the focus away.
    Step(1);
    Click("Content/Title", 1);
}

// Counts the Common popups shown so far and waits until there are more than at the last call. With
// dialogsSeen_ at 1, a second dialog ends the wait and sets it to 2. If two came up in between, it
// goes from 1 to 3 and only the latest is returned. Clearing `dialogs_->shown` does not lower
// dialogsSeen_, so the count would first have to pass the old value again.
std::shared_ptr<CommonPopup::State> SignInScreen::NextDialog() {
    auto count = [this] {
        size_t n = 0;
        for (const auto& shown : dialogs_->shown)
            if (shown.index == GameSystem::PopupIndex::Common) ++n;
        return n;
    };
    if (!Quendar::Online::Testing::StepUntil(platform::FrameLoop::Main(),
                                             [&] { return count() > dialogsSeen_; }))
        return nullptr;
    dialogsSeen_ = count();
    return CommonPopup::LastShown(*dialogs_);
}

// Searches the whole record of hidden popups, so it stays true after a later Open.
bool SignInScreen::Hidden() const {
    for (GameSystem::PopupIndex index : dialogs_->hidden)
        if (index == GameSystem::PopupIndex::ManageAccount) return true;
    return false;
}

size_t SignInScreen::Sent(Quendar::Online::Testing::LoopbackServer& server, const std::string& path) const {
    return server.RequestsTo(path).size();
}

}  // namespace Game::Accounts::Screens::Testing
