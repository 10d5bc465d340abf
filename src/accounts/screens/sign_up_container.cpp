/*
 * Takes a new player from an e-mail and a password to a signed-in game, inside the account popup.
 * Initialize wires the fields, the switch button and the two steps; SetupAsync then brings the
 * content back to its first step. Finished fields turn Next on or off, and NextStepAsync either
 * moves on or, from the second step, hands over to SignUpAsync. That one registers, signs the game
 * in, refreshes the screens and hides the popup last. Work begun by the popup or a button runs
 * under a token linked to the content's lifetime, so either end cancels it.
 */
#include "accounts/screens/sign_up_container.h"

#include <utility>

#include "accounts/game_account/accounts_api.h"
#include "accounts/screens/base_input_field.h"
#include "accounts/screens/login_container.h"
#include "accounts/screens/password_input_group.h"
#include "kit/localization/localize_utility.h"
#include "kit/ui/ui_utils.h"
#include "online/ui/cas_net_resp_ui.h"
#include "online/ui/net_resp_ui.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::Accounts::Screens {
namespace {

using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Quendar::Core::Utils::UIUtils;
using Quendar::Online::NetRespUI;
using RetentionLayer::Accounts::API;

// Key in the LOGIN_UI table for the text put on a field whose input was accepted.
constexpr const char* kUseThisEmail = "use_this_email";

}  // namespace

// References the layout does not supply are passed over, so a missing button or step leaves the
// others working. The subscriptions are kept in members because their handlers capture this
// object.
void SignUpContainer::Initialize(ManageAccountPopup& parent) {
    _parent = &parent;
    _email = WatchField(inpEmail, [this](const Quendar::Core::Result<>& result) { OnEndEditEmail(result); });
    _username =
        WatchField(inpUsername, [this](const Quendar::Core::Result<>& result) { OnEndEditUsername(result); });
    if (btnSwitchToLogin)
        _switch =
            UIUtils::WithConfig(*btnSwitchToLogin).InjectAsync([this](platform::CancellationToken token) {
                return SwitchToLoginAsync(std::move(token));
            });
    if (!steps.empty() && steps[0]) {
        ManageAccountStep::State first;
        first.Parent = this;
        first.Index = 0;
        // A negative index means there is no step before this one; PreviousStepAsync reads it as
        // leaving the popup.
        first.PreviousIndex = -1;
        steps[0]->Init(std::move(first));
        // The password group works on the first step, so it receives that step after Init has
        // given it its state.
        if (inpPassword) inpPassword->Initialize(*steps[0]);
    }
    if (steps.size() > 1 && steps[1]) {
        ManageAccountStep::State second;
        second.Parent = this;
        // NextStepAsync compares the current step with this index to decide that Next registers.
        second.Index = 1;
        second.PreviousIndex = 0;
        // Never reached: Next on this step registers. The chosen user name is not sent.
        second.OnFinish = [](platform::CancellationToken) { return platform::CompletedTask(); };
        steps[1]->Init(std::move(second));
    }
}

// The base set-up comes first and the title waits for its localized text, so the fields are
// prepared after that wait. The passwords are reset last, once the first step is showing.
platform::Task<> SignUpContainer::SetupAsync(platform::CancellationToken token) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, LifetimeToken()});
    co_await ManageAccountContent::SetupAsync(linked.Token());
    auto title =
        LocalizeUtility::GetLocalizeStringAsync(LocalizeUtility::LOGIN_UI, "sign_up_button", linked.Token());
    const std::string text = co_await title;
    if (_parent) _parent->SetTitle(text);
    if (inpEmail) inpEmail->Setup();
    if (inpUsername) inpUsername->Setup();
    ShowStep(0);
    HideStep(1);
    // Next starts off; an accepted e-mail turns it on through OnEndEditEmail.
    if (_currentStep) _currentStep->SetUINextButton(false);
    if (inpPassword) {
        auto reset = inpPassword->ShowAsync(linked.Token());
        co_await reset;
    }
}

// Runs when the player finishes the e-mail field, and does nothing while there is no current step.
// A missing field skips just the text, not the button.
void SignUpContainer::OnEndEditEmail(const Quendar::Core::Result<>& isValid) {
    if (!_currentStep) return;
    if (isValid.IsErr()) {
        _currentStep->SetUINextButton(false);
        return;
    }
    _currentStep->SetUINextButton(true);
    if (inpEmail)
        inpEmail->SetupUI(LocalizeUtility::GetLocalizeString(LocalizeUtility::LOGIN_UI, kUseThisEmail), false,
                          true);
}

// Returns early when the user name field is absent, which the layout allows.
void SignUpContainer::OnEndEditUsername(const Quendar::Core::Result<>& isValid) {
    if (!_currentStep || !inpUsername) return;
    if (isValid.IsErr()) {
        _currentStep->SetUINextButton(false);
        return;
    }
    _currentStep->SetUINextButton(true);
    inpUsername->SetupUI(LocalizeUtility::GetLocalizeString(LocalizeUtility::LOGIN_UI, kUseThisEmail), false,
                         true);
}

// From index 0 the base class moves on to index 1. From index 1 the base is not called: after a
// failed registration the second step is still showing and Next can be pressed again.
platform::Task<> SignUpContainer::NextStepAsync(platform::CancellationToken token) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, LifetimeToken()});
    if (!_currentStep) co_return;
    if (_currentStep->Index == 1) {
        auto signUp = SignUpAsync(linked.Token());
        co_await signUp;
        co_return;
    }
    auto next = ManageAccountContent::NextStepAsync(linked.Token());
    co_await next;
}

platform::Task<> SignUpContainer::PreviousStepAsync(platform::CancellationToken token) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, LifetimeToken()});
    // Must be read before the base call, which may change the current step. The first step has -1
    // here and leaves; the second has 0 and goes back to the first.
    const bool leaving = _currentStep && _currentStep->PreviousIndex < 0;
    auto previous = ManageAccountContent::PreviousStepAsync(linked.Token());
    co_await previous;
    if (leaving) {
        // Back from the first step: the popup closes.
        auto hide = Popups::Get().HidePopupAsync(GameSystem::PopupIndex::ManageAccount, linked.Token());
        co_await hide;
        co_return;
    }
    // Looks at the step reached after the move, so the passwords are cleared on arriving at the
    // first step.
    if (_currentStep && _currentStep->Index == 0 && inpPassword) {
        auto reset = inpPassword->ShowAsync(linked.Token());
        co_await reset;
    }
}

// Registers, then signs the game in, and stops at the first failure with one dialog. The popup is
// hidden only when both succeed.
platform::Task<> SignUpContainer::SignUpAsync(platform::CancellationToken c) {
    // Both values are taken before the first wait, so later edits do not reach the request. An
    // absent field sends an empty string.
    const std::string email = inpEmail ? inpEmail->Get() : std::string();
    const std::string password = inpPassword ? inpPassword->GetPassword() : std::string();
    auto registering = API::RegisterAsync(email, password, c);
    const auto r = co_await registering;
    if (r.RespCode == 200) {
        // A response code of 200 can still carry an error in its value, so the game sign-in below
        // needs both to be good.
        if (r.Value.IsErr()) {
            auto popup = NetRespUI::GameServerError(r.Value.ErrorResponse(), c);
            co_await popup;
            co_return;
        }
    } else if (r.RespCode == 10405) {
        auto popup = NetRespUI::NoInternetAsync(c);
        co_await popup;
        co_return;
    } else {
        const auto message = Quendar::Online::CasNetRespUI::RegisteringErrorToMessage(r.Value);
        auto popup = NetRespUI::ShowMessageAsync(message.Title, message.Content, c);
        co_await popup;
        co_return;
    }

    // By now the account exists. If this sign-in fails, the registration is not undone and the
    // account server's session stays.
    auto gameSignIn = API::SignInAsync(c);
    const auto s = co_await gameSignIn;
    if (s.RespCode == 200) {
        auto enter = EnterGameFromTitleAsync(c);
        co_await enter;
        auto menu = MainMenu::RefreshAsync(c);
        co_await menu;
        auto center = RefreshAccountCenterAsync(c);
        co_await center;
        // Hidden after the refreshes, so the screens behind the popup are up to date when it goes.
        auto hide = Popups::Get().HidePopupAsync(GameSystem::PopupIndex::ManageAccount, c);
        co_await hide;
        co_return;
    }
    if (s.RespCode == 10405) {
        auto popup = NetRespUI::NoInternetAsync(c);
        co_await popup;
        co_return;
    }
    auto popup = NetRespUI::ShowMessageAsync("#error", s.Error.ToString(), c);
    co_await popup;
}

// Hides this content before the popup shows the login content. Without a parent it is just hidden.
platform::Task<> SignUpContainer::SwitchToLoginAsync(platform::CancellationToken token) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, LifetimeToken()});
    Hide();
    if (_parent) {
        auto to = _parent->SwitchAsync(ContentType::Login, linked.Token());
        co_await to;
    }
}

// The copied references still point at the original's fields until RemapReferences replaces them.
// The subscriptions are not copied, so the copy needs its own Initialize before it reacts to
// input. A new reference has to be added both here and there.
std::shared_ptr<platform::Component> SignUpContainer::Clone() const {
    auto copy = std::make_shared<SignUpContainer>();
    CopyContentTo(*copy);
    copy->inpEmail = inpEmail;
    copy->inpUsername = inpUsername;
    copy->inpPassword = inpPassword;
    copy->btnSwitchToLogin = btnSwitchToLogin;
    return copy;
}

void SignUpContainer::RemapReferences(const platform::CloneMap& map) {
    RemapContent(map);
    inpEmail = map.MapComponent(inpEmail);
    inpUsername = map.MapComponent(inpUsername);
    inpPassword = map.MapComponent(inpPassword);
    btnSwitchToLogin = map.MapComponent(btnSwitchToLogin);
}

}  // namespace Game::Accounts::Screens
