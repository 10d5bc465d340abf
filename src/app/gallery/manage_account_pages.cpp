// The manage-account popup's contents from the shipped layout, set up as the popup sets them up and
// edited the way a player's ended edits reach the fields.
#include <memory>
#include <string>
#include <vector>

#include "accounts/screens/account_screens_layout_readers.h"
#include "accounts/screens/base_input_field.h"
#include "accounts/screens/manage_account_popup.h"
#include "app/gallery/pages.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/input_field.h"
#include "widgets/control_layout_readers.h"

namespace Game::App::Gallery {
namespace ManageAccountGallery {

using Accounts::Screens::BaseInputField;
using Accounts::Screens::ContentType;
using Accounts::Screens::ManageAccountPopup;

// Time moves in fixed slices of 1/60 s instead of by the clock, so a page comes out the same
// however fast the machine is. Steps(2) is about 33 ms of simulated time.
void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

// The popup in column i of `of`, set up on `type`.
ManageAccountPopup& Moment(platform::GameObject* root, int i, int of, ContentType type) {
    // The readers go in before Instantiate, which needs them to turn the layout's component
    // entries into components. This runs again for every column, so registering the same readers
    // repeatedly has to stay harmless.
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    Accounts::Screens::RegisterAccountScreensLayoutReaders();
    platform::GameObject* column = PageColumn(root, i, of, "Moment", "gallery/manage_account");
    auto* made = platform::LayoutLoader::Instantiate("layouts/popups/manage_account", column);
    // The popup component is looked up on the layout's top node and used at once, so it has to sit
    // there and not on a child.
    auto* popup = made->GetComponent<ManageAccountPopup>();
    (void)popup->InitializeAsync({});
    (void)popup->SetupAsync(std::make_shared<GameSystem::ManageAccountPopupState>(type, ContentType::All),
                            {});
    // The tasks of both calls above are dropped, not awaited. These two frames are the time they
    // get before the caller starts editing fields.
    Steps(2);
    return *popup;
}

// The text typed and the edit ended, as a press elsewhere ends it.
void Edit(ManageAccountPopup& popup, const std::string& path, const std::string& text) {
    // The path starts at the popup's own node, hence the leading "Content/", and must lead to a
    // node that carries a BaseInputField.
    auto* field = platform::FindByPath(&popup.gameObject(), path)->GetComponent<BaseInputField>();
    field->SetText(text);
    // Setting the text alone doesn't end the edit, so the event is raised by hand. It passes what
    // the field gives back from Get(), not the raw argument.
    field->inputField->onEndEdit.Invoke(field->Get());
}

// Calls the content's step change directly instead of pressing a button. The type must be the one
// the popup was set up on, and the step's fields should be filled first.
void Next(ManageAccountPopup& popup, ContentType type) {
    (void)popup.ContentOf(type)->NextStepAsync({});
    Steps(2);
}

// The tween manager is shared by all columns, so this belongs after the last column's edits, once
// per page.
void Finish() {
    Steps(2);
    platform::TweenManager::Main().KillAll(true);
}

platform::GameObject* BuildSignIn() {
    // The canvas figure is 1080 per column and keeps pace with the page widths in
    // ManageAccountPages, at 540 each: three columns pair with 1620, two with 1080.
    platform::GameObject* root = PageCanvas("ManageAccountSignIn", "#3A4A5CFF", 3 * 1080);
    Moment(root, 0, 3, ContentType::Login);
    auto& errors = Moment(root, 1, 3, ContentType::Login);
    // The address lacks a dot after the @ and the password is five letters with no digit, which
    // brings up the field errors. The third column enters acceptable values for both.
    Edit(errors, "Content/Login/Email", "player@example");
    Edit(errors, "Content/Login/Password", "short");
    auto& ready = Moment(root, 2, 3, ContentType::Login);
    Edit(ready, "Content/Login/Email", "player@example.com");
    Edit(ready, "Content/Login/Password", "abc12345");
    Finish();
    return root;
}

platform::GameObject* BuildSignUp() {
    platform::GameObject* root = PageCanvas("ManageAccountSignUp", "#3A4A5CFF", 2 * 1080);
    auto& first = Moment(root, 0, 2, ContentType::SignUp);
    Edit(first, "Content/SignUp/Step1/Email", "player@example.com");
    Edit(first, "Content/SignUp/Step1/Passwords/Password", "abc12345");
    // Differs from the password in its last character only, 6 against 5, so the mismatch shows and
    // this column stays on the first step.
    Edit(first, "Content/SignUp/Step1/Passwords/Repeat", "abc12346");
    auto& second = Moment(root, 1, 2, ContentType::SignUp);
    Edit(second, "Content/SignUp/Step1/Email", "player@example.com");
    Edit(second, "Content/SignUp/Step1/Passwords/Password", "abc12345");
    Edit(second, "Content/SignUp/Step1/Passwords/Repeat", "abc12345");
    Next(second, ContentType::SignUp);
    Finish();
    return root;
}

platform::GameObject* BuildRecovery() {
    platform::GameObject* root = PageCanvas("ManageAccountRecovery", "#3A4A5CFF", 3 * 1080);
    const std::string r = "Content/Recovery/";
    // Each column goes one step further. Column 0 stops after the user name, column 1 moves on
    // once and fills in the second step, and column 2 does the same and then moves on again to the
    // third.
    for (int i = 0; i < 3; ++i) {
        auto& popup = Moment(root, i, 3, ContentType::Recovery);
        Edit(popup, r + "Step1/Username", "player");
        if (i == 0) continue;
        Next(popup, ContentType::Recovery);
        Edit(popup, r + "Step2/Code", "C0DE42");
        Edit(popup, r + "Step2/Passwords/Password", "abc12345");
        Edit(popup, r + "Step2/Passwords/Repeat", "abc12345");
        if (i == 2) Next(popup, ContentType::Recovery);
    }
    Finish();
    return root;
}

platform::GameObject* BuildChangePassword() {
    platform::GameObject* root = PageCanvas("ManageAccountChangePassword", "#3A4A5CFF", 2 * 1080);
    const std::string p = "Content/ChangePassword/";
    auto& first = Moment(root, 0, 2, ContentType::ChangePassword);
    // Seven letters and no digit, to show a refused current password. The second column's value
    // has both letters and digits, so Next can reach the confirmation.
    Edit(first, p + "Step1/Current", "letters");
    auto& second = Moment(root, 1, 2, ContentType::ChangePassword);
    Edit(second, p + "Step1/Current", "abc12345");
    Next(second, ContentType::ChangePassword);
    Finish();
    return root;
}

}  // namespace ManageAccountGallery

std::vector<GalleryPage> ManageAccountPages() {
    return {{"manage_account_sign_in", 1620, 1080, ManageAccountGallery::BuildSignIn},
            {"manage_account_sign_up", 1080, 1080, ManageAccountGallery::BuildSignUp},
            {"manage_account_recovery", 1620, 1080, ManageAccountGallery::BuildRecovery},
            {"manage_account_change_password", 1080, 1080, ManageAccountGallery::BuildChangePassword}};
}

}  // namespace Game::App::Gallery
