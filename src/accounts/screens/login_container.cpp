/*
 * Runs the password sign-in form. Ended edits of the two fields decide whether the login button
 * can be pressed; a press signs in to the account, then to the game, and on success refreshes the
 * screens around the form and hides it. Initialize must come first, since it stores the parent
 * popup and binds fields and buttons; SetupAsync then empties the form for each showing. The free
 * functions at the top reach other views and popups through ports and do nothing when their target
 * is not there.
 */
#include "accounts/screens/login_container.h"

#include <exception>
#include <utility>

#include "accounts/game_account/accounts_api.h"
#include "accounts/persistence/load_operations.h"
#include "accounts/screens/account_center_operations.h"
#include "accounts/screens/base_input_field.h"
#include "kit/localization/localize_utility.h"
#include "kit/ui/ui_utils.h"
#include "navigation/empty.h"
#include "navigation/popup/base_popup.h"
#include "online/cas/authentication_api.h"
#include "online/ui/net_resp_ui.h"
#include "platform/browser/system_browser.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/net/uri.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/selectable.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/authentications_view.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"
#include "widgets/button_general.h"

namespace Game::Accounts::Screens {
namespace {

using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Views = GameSystem::Port<GameSystem::IViewController>;
using Quendar::Core::Utils::UIUtils;
using Quendar::Online::NetRespUI;
using RetentionLayer::Accounts::API;

// A result without a value as the player reads it: its error, or the bare code.
std::string RespText(const Quendar::Core::Resp<int32_t>& resp) {
    // With no error, a code of 500 reads "error_code: [500]", so the popup never comes up blank
    // for want of an error text.
    if (resp.Error.IsNone()) return "error_code: [" + std::to_string(resp.RespCode) + "]";
    return resp.Error.ToString();
}

platform::Task<> DrawerRefreshAsync(platform::CancellationToken token) {
    // The shared pointer stays in the coroutine's frame across the await and keeps the popup alive
    // while the raw drawer pointer is in use. The other lookups here hold their views the same
    // way.
    std::shared_ptr<GameSystem::IPopupView> view;
    if (!Popups::Get().TryGetPopup(GameSystem::PopupIndex::Drawer, view)) co_return;
    if (auto* drawer = dynamic_cast<Navigation::Popup::BasePopup*>(view.get()))
        co_await drawer->RefreshAsync(Quendar::Navigation::Empty::Instance(), std::move(token));
}

platform::Task<> HideManageAccountAsync(platform::CancellationToken token) {
    co_await Popups::Get().HidePopupAsync(GameSystem::PopupIndex::ManageAccount, std::move(token));
}

// Awaits the warning; false when the wait was cancelled rather than answered.
platform::Task<bool> WarnAccountLinkedAsync(platform::CancellationToken token) {
    bool answered = true;
    try {
        auto warning = NetRespUI::WarningAccountLinkedAsync("#account_already_linked", std::move(token));
        co_await warning;
    } catch (...) {
        // Only a cancellation becomes false; any other exception goes on to the caller.
        if (!platform::IsCancellation(std::current_exception())) throw;
        answered = false;
    }
    co_return answered;
}

}  // namespace

// Enters the game only if the Authentication view is the current one. From any other place it
// completes without effect, so a caller can await it after every sign-in without asking where the
// player is.
platform::Task<> EnterGameFromTitleAsync(platform::CancellationToken token) {
    auto& views = Views::Get();
    // No current view (a popup opened on its own, as the preview does) is not the title either.
    if (!views.IsSameView(GameSystem::ViewIndex::Authentication)) co_return;
    std::shared_ptr<GameSystem::IView> view;
    if (!views.TryGetView(GameSystem::ViewIndex::Authentication, view)) co_return;
    if (auto* title = dynamic_cast<GameSystem::IAuthenticationsView*>(view.get()))
        co_await title->EnterGameAsync(std::move(token));
}

platform::Task<> RefreshAccountCenterAsync(platform::CancellationToken token) {
    std::shared_ptr<GameSystem::IPopupView> view;
    if (!Popups::Get().TryGetPopup(GameSystem::PopupIndex::AccountCenter, view)) co_return;
    auto* center = dynamic_cast<Navigation::Popup::BasePopup*>(view.get());
    if (!center) co_return;
    // Built at the moment of the refresh, so it must be called after the sign-in has changed the
    // account for the popup to show the new state.
    auto state = AccountCenterOperations::BuildPopupState();
    auto refresh = center->RefreshAsync(std::move(state), std::move(token));
    co_await refresh;
}

// Each field and button may be missing from the layout and is then left unbound. The handlers
// capture this and the parent is kept as a plain pointer, so both must outlive the bindings.
void LoginContainer::Initialize(ManageAccountPopup& parent) {
    _parent = &parent;
    _username =
        WatchField(inpUsername, [this](const Quendar::Core::Result<>& result) { OnEndEditUsername(result); });
    _password =
        WatchField(inpPassword, [this](const Quendar::Core::Result<>& result) { OnEndEditPassword(result); });
    if (btnLogin && btnLogin->Btn())
        _login = UIUtils::WithConfig(*btnLogin->Btn()).InjectAsync([this](platform::CancellationToken token) {
            return LoginPasswordAsync(std::move(token));
        });
    if (btnSignUp)
        _signUp = UIUtils::WithConfig(*btnSignUp).InjectAsync([this](platform::CancellationToken token) {
            return SwitchToSignUpAsync(std::move(token));
        });
    if (btnRecovery)
        _recovery = UIUtils::WithConfig(*btnRecovery).InjectAsync([this](platform::CancellationToken token) {
            return SwitchToRecoveryAsync(std::move(token));
        });
}

platform::Task<> LoginContainer::SetupAsync(platform::CancellationToken token) {
    co_await ManageAccountContent::SetupAsync(std::move(token));
    if (_parent)
        _parent->SetTitle(LocalizeUtility::GetLocalizeString(LocalizeUtility::LOGIN_UI, "login_button"));
    if (inpUsername) inpUsername->Setup();
    if (inpPassword) inpPassword->Setup();
    // Last, because the fields have just been emptied: login stays off until a password edit
    // passes.
    SetupLoginButton(false);
}

// Any ended edit of the identifier turns login off, even a valid one. A valid one also empties the
// password, so only a later password edit can turn login on again.
void LoginContainer::OnEndEditUsername(const Quendar::Core::Result<>& isValid) {
    // A changed identifier clears the password typed for the old one.
    if (!isValid.IsErr() && inpPassword) inpPassword->Setup();
    SetupLoginButton(false);
}

void LoginContainer::OnEndEditPassword(const Quendar::Core::Result<>& isValid) {
    // Checks the identifier's text afresh instead of remembering its last result, so no flag can
    // go stale. Without an identifier field login never becomes available.
    const bool identifierValid = inpUsername && !inpUsername->IsInputValid().IsErr();
    SetupLoginButton(!isValid.IsErr() && identifierValid);
}

// Keeps the two in step: the button is grey exactly when it cannot be pressed.
void LoginContainer::SetupLoginButton(bool isAvailable) {
    if (!btnLogin) return;
    btnLogin->SetInteractable(isAvailable);
    btnLogin->SetGrayscale(!isAvailable);
}

platform::Task<> LoginContainer::LoginPasswordAsync(platform::CancellationToken token) {
    // Cancelled by the press's token or by the end of this component's lifetime, whichever comes
    // first. The source is a local of the coroutine, so it lasts through all the awaits below.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, LifetimeToken()});
    const platform::CancellationToken c = linked.Token();
    // Both texts are copied before the first await, so edits made while the request runs do not
    // change what is sent.
    const std::string email = inpUsername ? inpUsername->Get() : std::string();
    const std::string password = inpPassword ? inpPassword->Get() : std::string();

    auto signIn = API::SigninPasswordAsync(email, password, c);
    const auto r = co_await signIn;
    if (r.RespCode == 200) {
        // A 200 can still carry an error in Value. It gets its own popup and ends the attempt
        // before the game sign-in.
        if (r.Value.IsErr()) {
            auto popup = NetRespUI::GameServerError(r.Value.ErrorResponse(), platform::CancellationToken());
            co_await popup;
            co_return;
        }
    } else if (r.RespCode == 10405) {
        auto popup = NetRespUI::NoInternetAsync(c);
        co_await popup;
        co_return;
    } else {
        auto popup = NetRespUI::ShowMessageAsync("#error", r.Error.ToString(), c);
        co_await popup;
        co_return;
    }

    // Reached only after a 200 without an error in Value; every other outcome above has shown its
    // popup and returned, leaving the form open for another try.
    auto gameSignIn = API::SignInAsync(c);
    const auto s = co_await gameSignIn;
    // The account is already linked. Once the player answers the warning, all data is loaded;
    // success shows a toast and refreshes, failure shows the error and leaves the form open. Both
    // return here, without the step that enters the game.
    if (s.RespCode == 409) {
        auto warned = WarnAccountLinkedAsync(c);
        const bool answered = co_await warned;
        if (answered) {
            auto load = Game::Accounts::LoadOperations::LoadAllAsync(c);
            const auto loaded = co_await load;
            if (Quendar::Core::RespHepler::IsSuccess(loaded)) {
                const ToastNotification::State toast("Load Data", 0.5f, ToastStyle::Box);
                ToastNotification::Show(toast);
                auto refresh = RefreshPopupAsync(c);
                co_await refresh;
            } else {
                auto popup = NetRespUI::ShowMessageAsync("#error", RespText(loaded), c);
                co_await popup;
            }
            co_return;
        }
    } else if (s.RespCode == 10405) {
        auto popup = NetRespUI::NoInternetAsync(c);
        co_await popup;
        co_return;
    } else if (s.RespCode != 200) {
        auto popup = NetRespUI::ShowMessageAsync("#error", RespText(s), c);
        co_await popup;
        co_return;
    }

    // Entering the game comes before the refresh, as the refresh ends by hiding the popup this
    // form sits in.
    auto enter = EnterGameFromTitleAsync(c);
    co_await enter;
    auto refresh = RefreshPopupAsync(c);
    co_await refresh;
}

// Updates menu, account center and settings one after another, and only then hides the popup, so
// the screens behind it are already up to date when it goes. The token is copied into each call
// because it is needed again for the next.
platform::Task<> LoginContainer::RefreshPopupAsync(platform::CancellationToken token) {
    auto menu = MainMenu::RefreshAsync(token);
    co_await menu;
    auto center = RefreshAccountCenterAsync(token);
    co_await center;
    std::shared_ptr<GameSystem::IPopupView> view;
    if (Popups::Get().TryGetPopup(GameSystem::PopupIndex::HomeSetting, view))
        if (auto* settings = dynamic_cast<Navigation::Popup::BasePopup*>(view.get())) {
            auto refresh = settings->RefreshAsync(Quendar::Navigation::Empty::Instance(), token);
            co_await refresh;
        }
    auto hide = HideManageAccountAsync(token);
    auto drawer = DrawerRefreshAsync(token);
    // Hiding and the drawer's refresh do not depend on each other; the method completes when both
    // have.
    auto both = platform::WhenAll(std::move(hide), std::move(drawer));
    co_await both;
}

platform::Task<> LoginContainer::SwitchToSignUpAsync(platform::CancellationToken token) {
    Hide();
    if (_parent) co_await _parent->SwitchAsync(ContentType::SignUp, std::move(token));
}

// Reduces the account server's route to its root page: scheme, host and, if positive, port, with
// any path dropped. Port 8443 adds ":8443" before the final slash; port 0 adds nothing. A route
// that cannot be parsed is logged and gives an empty string, which the caller takes as nothing to
// open.
std::string LoginContainer::RecoveryAddress() {
    try {
        const auto uri = platform::net::Uri::Parse(Quendar::Online::AuthenticationApi::Route().Root());
        std::string address = uri.Scheme() + "://" + uri.Host();
        if (uri.Port() > 0) address += ":" + std::to_string(uri.Port());
        return address + "/";
    } catch (const std::exception& error) {
        platform::Console::Warning(std::string("No account server to recover a password on: ") +
                                   error.what());
        return {};
    }
}

// Not a coroutine: the browser is opened before this returns, and the task handed back is already
// complete. A failure to open is only logged.
platform::Task<> LoginContainer::SwitchToRecoveryAsync(platform::CancellationToken) {
    const std::string address = RecoveryAddress();
    if (!address.empty()) {
        const platform::BrowserResult opened = platform::SystemBrowser::OpenUrl(address);
        if (opened.IsErr()) platform::Console::Warning(*opened.Message);
    }
    return platform::CompletedTask();
}

// The copied pointers still lead to the original's controls until RemapReferences runs. The parent
// and the bindings are not copied, so the copy needs its own Initialize.
std::shared_ptr<platform::Component> LoginContainer::Clone() const {
    auto copy = std::make_shared<LoginContainer>();
    CopyContentTo(*copy);
    copy->inpUsername = inpUsername;
    copy->inpPassword = inpPassword;
    copy->btnLogin = btnLogin;
    copy->btnSignUp = btnSignUp;
    copy->btnRecovery = btnRecovery;
    return copy;
}

// Must cover every reference that Clone copies; one left out would keep the copy working on the
// original's control.
void LoginContainer::RemapReferences(const platform::CloneMap& map) {
    RemapContent(map);
    inpUsername = map.MapComponent(inpUsername);
    inpPassword = map.MapComponent(inpPassword);
    btnLogin = map.MapComponent(btnLogin);
    btnSignUp = map.MapComponent(btnSignUp);
    btnRecovery = map.MapComponent(btnRecovery);
}

}  // namespace Game::Accounts::Screens
