/*
 * Binds the drawer's taps, fills it from the account record and runs its show and hide motions.
 * InitializeAsync does the binding, SetupAsync resets the motion and fills, ShowAsync plays the
 * motion, and RefreshAsync fills and shows without the reset. An option tap ends in a toast or in
 * a popup opened through the shared popup port; mail and storage first look for an opener in
 * DrawerLinks. Both motions stop on the caller's token as well as on the drawer's own destruction.
 */
#include "meta_ui/home/drawer/drawer_popup.h"

#include <utility>
#include <vector>

#include "kit/ui/ui_utils.h"
#include "meta_ui/home/drawer/container_notis.h"
#include "meta_ui/home/drawer/drawer_links.h"
#include "meta_ui/home/drawer/drawer_option_element.h"
#include "meta_ui/home/main_menu/account_links.h"
#include "meta_ui/home/main_menu/main_menu_header.h"
#include "navigation/common/popup_tweening.h"
#include "navigation/empty.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::MetaUI::Home::Drawers {
namespace {

using Popups = GameSystem::Port<GameSystem::IPopupController>;

void ComingSoon() {
    ToastNotification::Show(ToastNotification::State(DrawerPopup::kComingSoon, 0.5f, ToastStyle::Box));
}

// The owner's opener when it is filled, else the popup index with the empty state.
void Open(const std::function<void()>& opener, GameSystem::PopupIndex index) {
    // The opener is looked up at the tap, not at binding, so one filled after the drawer was
    // initialized still counts. It runs in place of the popup, never besides it.
    if (opener) {
        opener();
        return;
    }
    // A tap handler has nothing to await with, so the task runs detached and its failures go to
    // the log. The empty token leaves the opening untied to the drawer, unlike the settings one.
    platform::StartLoggingFailures(
        [index] { return Popups::Get().ShowPopupAsync(index, Quendar::Navigation::Empty::Instance(), {}); });
}

}  // namespace

platform::Task<Quendar::Core::Result<>> DrawerPopup::InitializeAsync(platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    // The static handlers need no drawer instance. Among the six options only settings captures
    // `this`, because its handler takes the destroy token.
    btnMail->Initialize(&DrawerPopup::OnClickMail);
    btnMission->Initialize(&DrawerPopup::OnClickMission);
    btnStorage->Initialize(&DrawerPopup::OnClickStorage);
    btnDailyReward->Initialize(&DrawerPopup::OnClickDailyReward);
    btnTutorial->Initialize(&DrawerPopup::OnClickTutorial);
    btnSetting->Initialize([this] { OnClickSetting(); });
    UIUtils::Inject(*btnChangePlayerName, this, &DrawerPopup::OnClickChangePlayerName);
    UIUtils::Inject(*btnHide, this, [this] { Close(); });
    co_return co_await BasePopup::InitializeAsync(std::move(token));
}

platform::Task<> DrawerPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState>,
                                         platform::CancellationToken token) {
    // SetupAsync is not a coroutine, so the reset happens in the call itself, before the fill's
    // task is created.
    popupTweening->Setup();
    return SetupUIAsync(std::move(token));
}

platform::Task<> DrawerPopup::SetupUIAsync(platform::CancellationToken token) {
    // The lock states are fixed here and touch only the look: the three locked options still
    // answer a tap, with the toast.
    btnMail->SetLockOption(LockState::Unlocked);
    btnMission->SetLockOption(LockState::Locked);
    btnStorage->SetLockOption(LockState::Unlocked);
    btnDailyReward->SetLockOption(LockState::Locked);
    btnTutorial->SetLockOption(LockState::Locked);
    btnSetting->SetLockOption(LockState::Unlocked);
    // Without a record, or with one that has no text id, the line reads "UID: " with nothing after
    // it.
    txtUID->SetText("UID: " + AccountLinks::GetData().id);
    // Both fills are created before either is awaited, and the method ends once both have. Each
    // gets its own copy of the token, so it must not be moved into the first.
    std::vector<platform::Task<>> started;
    started.push_back(
        playerInfoElement->SetupAsync(PlayerInfoElement::State{AccountLinks::GetData()}, token));
    started.push_back(containerNotis->SetupAsync(token));
    co_await platform::WhenAll(std::move(started));
}

platform::Task<> DrawerPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState>,
                                           platform::CancellationToken token) {
    // The fill completes before the motion starts. Calling popupTweening->Setup() here would throw
    // an open drawer back to its hidden pose.
    co_await SetupUIAsync(token);
    co_await ShowAsync(token);
}

platform::Task<> DrawerPopup::ShowAsync(platform::CancellationToken token) {
    // The linked source is a local of the coroutine, so it lives until the awaited motion is over;
    // either of the two tokens cancels it.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await popupTweening->Show(linked.Token());
}

platform::Task<> DrawerPopup::HideAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> started;
    started.push_back(containerNotis->HideAsync(linked.Token()));
    started.push_back(popupTweening->Hide(linked.Token()));
    co_await platform::WhenAll(std::move(started));
    // The base's hide waits until the red dots' container and the motion have both finished.
    co_await BasePopup::HideAsync(linked.Token());
}

void DrawerPopup::OnClickChangePlayerName() {
    ComingSoon();
}

void DrawerPopup::OnClickMail() {
    Open(DrawerLinks::showMailPopup, GameSystem::PopupIndex::Mail);
}

void DrawerPopup::OnClickMission() {
    ComingSoon();
}

void DrawerPopup::OnClickStorage() {
    Open(DrawerLinks::showStoragePopup, GameSystem::PopupIndex::Storage);
}

void DrawerPopup::OnClickDailyReward() {
    ComingSoon();
}

void DrawerPopup::OnClickTutorial() {
    ComingSoon();
}

void DrawerPopup::OnClickSetting() {
    // The token is taken at the tap and captured by value, so the detached task does not need the
    // drawer itself, and destroying the drawer cancels the opening.
    platform::StartLoggingFailures([token = GetDestroyCancellationToken()] {
        return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::HomeSetting,
                                            Quendar::Navigation::Empty::Instance(), token);
    });
}

std::shared_ptr<platform::Component> DrawerPopup::Clone() const {
    auto copy = std::make_shared<DrawerPopup>();
    // `_popupIndex` is missing on purpose from this list: it is const and its initializer gives
    // each copy the same value.
    copy->popupTweening = popupTweening;
    copy->playerInfoElement = playerInfoElement;
    copy->btnChangePlayerName = btnChangePlayerName;
    copy->btnMail = btnMail;
    copy->btnMission = btnMission;
    copy->btnStorage = btnStorage;
    copy->btnDailyReward = btnDailyReward;
    copy->btnTutorial = btnTutorial;
    copy->btnSetting = btnSetting;
    copy->btnHide = btnHide;
    copy->containerNotis = containerNotis;
    copy->txtUID = txtUID;
    return copy;
}

void DrawerPopup::RemapReferences(const platform::CloneMap& map) {
    // Covers the same twelve pointers as Clone. One left out would keep aiming at the source's
    // widget: without txtUID, for example, the copy would write its UID line onto the source
    // drawer.
    popupTweening = map.MapComponent(popupTweening);
    playerInfoElement = map.MapComponent(playerInfoElement);
    btnChangePlayerName = map.MapComponent(btnChangePlayerName);
    btnMail = map.MapComponent(btnMail);
    btnMission = map.MapComponent(btnMission);
    btnStorage = map.MapComponent(btnStorage);
    btnDailyReward = map.MapComponent(btnDailyReward);
    btnTutorial = map.MapComponent(btnTutorial);
    btnSetting = map.MapComponent(btnSetting);
    btnHide = map.MapComponent(btnHide);
    containerNotis = map.MapComponent(containerNotis);
    txtUID = map.MapComponent(txtUID);
}

}  // namespace Game::MetaUI::Home::Drawers
