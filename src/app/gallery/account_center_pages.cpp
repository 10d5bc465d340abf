#include <memory>
#include <vector>

#include "accounts/screens/account_center_operations.h"
#include "accounts/screens/account_center_popup.h"
#include "accounts/screens/account_screens_layout_readers.h"
#include "app/gallery/pages.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "widgets/control_layout_readers.h"

namespace Game::App::Gallery {
// Named, not anonymous: the gallery's pages share one unity build.
namespace AccountCenterScreens {

using Accounts::Screens::AccountCenterOperations;
using Accounts::Screens::AccountCenterPopup;
using Accounts::Screens::ButtonSignIn;

constexpr const char* kAddress = "layouts/popups/account_center";

// The popup in column i set up with `state` and shown to its rest.
void Column(platform::GameObject* root, int i, std::shared_ptr<AccountCenterPopup::State> state) {
    auto* made =
        platform::LayoutLoader::Instantiate(kAddress, PageColumn(root, i, 3, "Form", "gallery/form"));
    auto* popup = made->GetComponent<AccountCenterPopup>();
    auto& loop = platform::FrameLoop::Main();
    (void)popup->InitializeAsync({});
    auto setup = popup->SetupAsync(std::move(state), {});
    auto shown = popup->ShowAsync({});
    loop.RunFrames(30, 1.0 / 60);
    setup.MarkObserved();
    shown.MarkObserved();
    platform::TweenManager::Main().KillAll(true);
}

std::shared_ptr<AccountCenterPopup::State> With(bool isSignInPopup, AccountCenterPopup::SignInStates states) {
    const auto built = AccountCenterOperations::BuildPopupState();
    return std::make_shared<AccountCenterPopup::State>(
        isSignInPopup, std::make_shared<const AccountCenterPopup::SignInStates>(std::move(states)),
        built->onClickDeleteAccount);
}

// The built state of a player not signed in; the same signed in (the linked form with its tick);
// every area with Google open and Apple linked but not pressable.
platform::GameObject* BuildAccountCenter() {
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    Accounts::Screens::RegisterAccountScreensLayoutReaders();
    platform::GameObject* root = PageCanvas("AccountCenterPage", "#3A4A5CFF", 3 * 1080);
    Column(root, 0, AccountCenterOperations::BuildPopupState());
    const ButtonSignIn::State linked{true, SignInType::Quendar, true, nullptr};
    Column(root, 1, With(false, {{SignInType::Quendar, linked}}));
    Column(root, 2,
           With(true, {{SignInType::Quendar, {false, SignInType::Quendar, true, nullptr}},
                       {SignInType::Google, {false, SignInType::Google, true, nullptr}},
                       {SignInType::Apple, {true, SignInType::Apple, false, nullptr}}}));
    return root;
}

}  // namespace AccountCenterScreens

std::vector<GalleryPage> AccountCenterPages() {
    return {{"account_center", 1620, 1080, AccountCenterScreens::BuildAccountCenter}};
}

}  // namespace Game::App::Gallery
