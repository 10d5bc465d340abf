/*
 * Connects the title's four buttons to popups and to the main menu's loading. Sign-in and
 * enter-game are handlers that return a task and pass on the token they receive, while settings
 * and report are static, use nothing of the view and run detached. Each setup looks for a stored
 * account record to decide which account button shows.
 */
#include "meta_ui/home/title/authentications_view.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta_ui/home/main_menu/account_links.h"
#include "navigation/empty.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/selectable.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/services/ports/manage_account_popup_state.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/report_popup_state.h"
#include "run/services/ports/service_port.h"

namespace Game::Frontend::UI::View::Authentications {
namespace {

using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Quendar::Core::Utils::UIUtils;
using Content = GameSystem::ManageAccountPopupState::ContentType;

// The keys that name the two plain handlers, so that binding again replaces them.
constexpr char kSettingKey = 0;
// Only the addresses serve as keys. Both values are 0, yet the two objects have different
// addresses, so one binding does not replace the other.
constexpr char kReportKey = 0;

// Opens a popup under the application's quit token, not awaited: a cancelled opening is silent,
// any other failure is logged.
void ShowDetached(GameSystem::PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state) {
    // The callable takes over the state, because this function can return before the popup has
    // opened.
    platform::StartLoggingFailures([index, state = std::move(state)] {
        // The token belongs to the application, so leaving the title does not cancel an opening
        // that is under way.
        return Popups::Get().ShowPopupAsync(index, state, platform::Scheduler::Main().ApplicationExitToken());
    });
}

}  // namespace

platform::Task<Quendar::Core::Result<>> AuthenticationsView::InitializeAsync(
    platform::CancellationToken token) {
    // The handler returns its task instead of detaching it, which lets the binding hold a second
    // tap back until the first has finished.
    _signIn = UIUtils::WithConfig(*btnSignIn).InjectAsync([this](platform::CancellationToken cancellation) {
        return OnClickSignInAsync(cancellation);
    });
    _enterGame =
        UIUtils::WithConfig(*btnEnterGame).InjectAsync([this](platform::CancellationToken cancellation) {
            return EnterGameAsync(cancellation);
        });
    UIUtils::Inject(*btnSetting, &kSettingKey, [] { OnClickSetting(); });
    UIUtils::Inject(*btnBugReport, &kReportKey, [] { OnClickReport(); });
    co_return co_await BaseView::InitializeAsync(std::move(token));
}

platform::Task<> AuthenticationsView::SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState>,
                                                 platform::CancellationToken) {
    // There is no opposite branch: if the record disappears, a loaded view that has hidden sign-in
    // keeps it hidden on the next setup.
    if (MetaUI::Home::AccountLinks::HasData()) {
        btnSignIn->gameObject().SetActive(false);
        btnEnterGame->gameObject().SetActive(true);
    }
    co_return;
}

platform::Task<> AuthenticationsView::OnClickSignInAsync(platform::CancellationToken token) {
    // The showing is awaited, so a queued second tap starts with the popup already open and
    // refreshes it instead of stacking another.
    co_await Popups::Get().ShowPopupAsync(
        GameSystem::PopupIndex::ManageAccount,
        std::make_shared<GameSystem::ManageAccountPopupState>(Content::Login, Content::All),
        std::move(token));
}

platform::Task<> AuthenticationsView::EnterGameAsync(platform::CancellationToken token) {
    LoadingRequest request;
    request.process = LoadingRequest::Process::GoToMainMenu;
    request.forceInit = false;
    co_await LoadingViewController::LoadingAsync(request, std::move(token));
}

void AuthenticationsView::OnClickSetting() {
    ShowDetached(GameSystem::PopupIndex::HomeSetting, Quendar::Navigation::Empty::Instance());
}

void AuthenticationsView::OnClickReport() {
    // The factory is looked up at each tap, giving every report a service of its own. Without a
    // factory the form still opens, but its send only logs a warning.
    auto& make = GameSystem::ReportPopupState::newReportService;
    ShowDetached(GameSystem::PopupIndex::Report,
                 std::make_shared<GameSystem::ReportPopupState>(make ? make() : nullptr));
}

std::shared_ptr<platform::Component> AuthenticationsView::Clone() const {
    // The base class's settings are copied by hand because the copy starts from defaults. The two
    // subscriptions are not copied, so the copy's buttons do nothing for it until its own
    // InitializeAsync.
    auto copy = std::make_shared<AuthenticationsView>();
    copy->renderMode = renderMode;
    copy->canTransitionToSelf = canTransitionToSelf;
    copy->canvasGroup = canvasGroup;
    copy->btnSignIn = btnSignIn;
    copy->btnEnterGame = btnEnterGame;
    copy->btnSetting = btnSetting;
    copy->btnBugReport = btnBugReport;
    return copy;
}

void AuthenticationsView::RemapReferences(const platform::CloneMap& map) {
    // After this the view points at the widgets of its own copy, including the canvas group it
    // takes from the base class.
    canvasGroup = map.MapComponent(canvasGroup);
    btnSignIn = map.MapComponent(btnSignIn);
    btnEnterGame = map.MapComponent(btnEnterGame);
    btnSetting = map.MapComponent(btnSetting);
    btnBugReport = map.MapComponent(btnBugReport);
}

}  // namespace Game::Frontend::UI::View::Authentications
