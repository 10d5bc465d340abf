/*
 * Runs the account center, the cloud save and the cloud load as coroutines over the functions in
 * `AccountService::links`, reaching popups, toasts and the main menu through ports. Save and load
 * ask in the same order: links present, internet, sign-in, conflict, and only then the transfer.
 * The save works under the loading popup and hides it before it opens another one; the load shows
 * none. Each has its own static flag, so a running save holds back a second save but not a load.
 */
#include "meta_ui/home/settings/account_service.h"

#include <exception>
#include <utility>

#include "navigation/empty.h"
#include "platform/console.h"
#include "platform/tasks/detached.h"
#include "run/mode/ports/common_popup.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"

namespace Game::MetaUI::Home::HomeSettings {
namespace {

using GameSystem::PopupIndex;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

platform::Task<> HideLoading(platform::CancellationToken token) {
    return Popups::Get().HidePopupAsync(PopupIndex::Loading, std::move(token));
}

void Toast(const char* text) {
    ToastNotification::Show(ToastNotification::State(text, 0.5f, ToastStyle::Box));
}

// Set while its operation runs; cleared on every way out, a throw included.
class Running {
public:
    // The object lives in the coroutine's frame, so the flag stays set across every `co_await`
    // until the operation ends. Copying is deleted because a copy's destructor would clear the
    // flag early.
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool& flag_;
};

}  // namespace

bool AccountService::Ready(const char* operation) {
    const CloudSaveLinks& l = links;
    // One list serves both operations, so a load also needs `saveAll` to be linked.
    // `buildAccountCenterState` is not in it, as the account center can open on an empty state.
    if (l.checkInternetConnection && l.isSignedIn && l.checkConflict && l.saveAll && l.loadAll &&
        l.noInternet && l.confirmOverrideSaveConflict)
        return true;
    platform::Console::Log(std::string(operation) + ": the game server's save operations are not linked yet");
    return false;
}

platform::Task<> AccountService::OpenAccountServiceAsync(platform::CancellationToken token) {
    if (!links.checkInternetConnection || !links.noInternet) {
        platform::Console::Log("The account center: the reachability check is not linked yet");
        co_return;
    }
    if (co_await links.checkInternetConnection(token)) {
        auto state = links.buildAccountCenterState ? links.buildAccountCenterState()
                                                   : Quendar::Navigation::Empty::Instance();
        co_await Popups::Get().ShowPopupAsync(PopupIndex::AccountCenter, std::move(state), token);
    } else {
        co_await links.noInternet(token);
    }
}

platform::Task<> AccountService::ShowSignInWarningAsync(platform::CancellationToken token) {
    // The button may be pressed after this coroutine has ended, so its handler keeps its own copy
    // of the token and starts the account center detached.
    CommonPopup::ButtonState signIn{
        kSignIn,
        [token] { platform::StartLoggingFailures([token] { return OpenAccountServiceAsync(token); }); }};
    auto warning = std::make_shared<CommonPopup::State>(kWarning, kNotSignedIn, std::nullopt,
                                                        std::move(signIn), std::nullopt);
    co_await Popups::Get().ShowPopupAsync(PopupIndex::Common, std::move(warning), std::move(token));
}

platform::Task<> AccountService::SaveDataAsync(platform::CancellationToken token) {
    // The check comes before `Running`: a second press that created one would clear the first
    // operation's flag on its way out.
    if (saving_) co_return;
    Running running(saving_);
    co_await Popups::Get().ShowPopupAsync(PopupIndex::Loading, Quendar::Navigation::Empty::Instance(), token);
    // The exception is carried out of the handler so that the hide can be started before it is
    // rethrown to the caller.
    std::exception_ptr failure;
    try {
        co_await RunSaveAsync(token);
    } catch (...) {
        failure = std::current_exception();
    }
    // The hide gets an empty token, so a cancelled save can still take the popup down.
    if (failure) {
        // The loading popup blocks the whole screen: it goes whatever went wrong.
        platform::StartLoggingFailures([] { return HideLoading({}); });
        std::rethrow_exception(failure);
    }
}

platform::Task<> AccountService::RunSaveAsync(platform::CancellationToken token) {
    if (!Ready("Save")) {
        co_await HideLoading(token);
        co_return;
    }
    if (!co_await links.checkInternetConnection(token)) {
        co_await HideLoading(token);
        co_await links.noInternet(token);
        co_return;
    }
    if (!links.isSignedIn()) {
        co_await HideLoading(token);
        co_await ShowSignInWarningAsync(token);
        co_return;
    }
    const CloudAnswer conflict = co_await links.checkConflict(token);
    // Hidden before the answer is looked at, so the override question does not open beneath the
    // loading popup.
    co_await HideLoading(token);
    // 409 is not a success code, so it is tested first: accepted, it goes on to the save. 200 and
    // 304 go straight on, while a 401 or 500 ends without a toast.
    if (conflict.code == 409) {
        if (!co_await links.confirmOverrideSaveConflict(conflict.message, token)) co_return;
    } else if (!conflict.IsSuccess()) {
        co_return;
    }
    const CloudAnswer saved = co_await links.saveAll(token);
    co_await HideLoading(token);
    if (saved.IsSuccess()) Toast(kSaveData);
}

platform::Task<> AccountService::LoadDataAsync(platform::CancellationToken token) {
    if (loading_) co_return;
    Running running(loading_);
    co_await RunLoadAsync(std::move(token));
}

platform::Task<> AccountService::RunLoadAsync(platform::CancellationToken token) {
    if (!Ready("Load")) co_return;
    if (!co_await links.checkInternetConnection(token)) {
        co_await links.noInternet(token);
        co_return;
    }
    if (!links.isSignedIn()) {
        co_await ShowSignInWarningAsync(token);
        co_return;
    }
    // The same choice as in the save: 409 asks, another failure ends quietly, success goes on.
    const CloudAnswer conflict = co_await links.checkConflict(token);
    if (conflict.code == 409) {
        if (!co_await links.confirmOverrideSaveConflict(conflict.message, token)) co_return;
    } else if (!conflict.IsSuccess()) {
        co_return;
    }
    const CloudAnswer loaded = co_await links.loadAll(token);
    if (!loaded.IsSuccess()) co_return;
    Toast(kLoadData);
    // Detached and with an empty token: the load ends, and its flag clears, without waiting for
    // the tab switch.
    platform::StartLoggingFailures(
        [] { return MainMenu::Get().SwitchViewAsync(MainMenuFooterType::Campaign, {}); });
}

}  // namespace Game::MetaUI::Home::HomeSettings
