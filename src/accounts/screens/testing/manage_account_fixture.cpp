/*
 * Runs the manage-account popup on the real popup controller and drives it as a player would.
 * SetUp registers the layout readers and installs recording ports for views, menu and toasts
 * before it opens the shipped root. Open then shows the popup and stores it in `popup`, which the
 * path helpers dereference, so Open has to succeed before At, Field, Shown, Click or Type is
 * called. A wrong path throws, which ends the test with the path in the message.
 */
#include "accounts/screens/testing/manage_account_fixture.h"

#include <stdexcept>

#include "accounts/screens/account_screens_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/input/input_system.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "widgets/control_layout_readers.h"

namespace Game::Accounts::Screens::Testing {

void ManageAccountFixture::SetUp() {
    UiFixture::SetUp();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    RegisterAccountScreensLayoutReaders();
    views = std::make_shared<GameSystem::RecordingViewController>();
    GameSystem::Port<GameSystem::IViewController>::Install(views);
    menu = std::make_shared<RecordingMainMenu>();
    MainMenu::Install(menu);
    toasts = std::make_shared<RecordingToastNotification>();
    ToastNotification::Install(toasts);
    ASSERT_NO_FATAL_FAILURE(
        OpenShippedRoot({Navigation::Popup::PopupIndex::Common, Navigation::Popup::PopupIndex::Loading,
                         Navigation::Popup::PopupIndex::ManageAccount}));
}

// The root closes first, while the recording ports are still installed, so popups that reach for a
// port as they close still find one.
void ManageAccountFixture::TearDown() {
    CloseShippedRoot();
    GameSystem::Port<GameSystem::IViewController>::ResetForTesting();
    MainMenu::ResetForTesting();
    ToastNotification::ResetForTesting();
    platform::LayoutLoader::ResetForTesting();
    UiFixture::TearDown();
}

ManageAccountPopup& ManageAccountFixture::Open(ContentType type, ContentType features) {
    auto state = std::make_shared<GameSystem::ManageAccountPopupState>(type, features);
    auto shown = controller->ShowPopupAndGetAsync(GameSystem::PopupIndex::ManageAccount, state, quit.Token());
    // Nothing awaits the task: it gets four frames, and one that failed or is still running after
    // them is reported as not opened.
    Step(4);
    if (!shown.IsCompletedSuccessfully()) throw std::runtime_error("the manage-account popup did not open");
    popup = dynamic_cast<ManageAccountPopup*>(shown.Result().get());
    if (!popup) throw std::runtime_error("popup 52 is not the manage-account popup");
    return *popup;
}

platform::GameObject* ManageAccountFixture::At(const std::string& path) const {
    platform::GameObject* node = platform::FindByPath(&popup->gameObject(), path);
    if (!node) throw std::runtime_error("no node " + path);
    return node;
}

BaseInputField& ManageAccountFixture::Field(const std::string& path) const {
    auto* field = At(path)->GetComponent<BaseInputField>();
    if (!field) throw std::runtime_error("no field at " + path);
    return *field;
}

// False also when only a parent is inactive. A missing node throws instead of answering false.
bool ManageAccountFixture::Shown(const std::string& path) const {
    return At(path)->activeInHierarchy();
}

void ManageAccountFixture::Click(const std::string& path, int frames) {
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(At(path))));
    Step(frames);
}

void ManageAccountFixture::Type(const std::string& fieldPath, const std::string& text) {
    // The click focuses the field, and the text needs a frame of its own to arrive before the next
    // click ends the edit.
    Click(fieldPath + "/Frame", 1);
    platform::InputSystem::Main().QueueText(text);
    Step();
    // The panel's empty top: a press elsewhere ends the edit.
    Click("Content/Title", 1);
}

bool ManageAccountFixture::IsOpen() const {
    // Looks at the top popup only, so it is false while another popup lies above this one.
    return controller->GetTopPopup() == GameSystem::PopupIndex::ManageAccount;
}

}  // namespace Game::Accounts::Screens::Testing
