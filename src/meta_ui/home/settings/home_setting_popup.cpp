/*
 * Runs the settings popup and keeps one of its three tabs visible. InitializeAsync binds the
 * toggles and buttons, SetupAsync fills the tabs with fresh states, and ShowAsync turns on the
 * first toggle, whose callback leads to OnChangeType. That method alone moves _currentType, which
 * RefreshAsync reads to decide which tab to set up again. The tabs, buttons and popupTweening are
 * used without null checks, so they must be assigned beforehand.
 */
#include "meta_ui/home/settings/home_setting_popup.h"

#include <string>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta_ui/home/settings/home_setting_operations.h"
#include "navigation/common/popup_tweening.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/selectable.h"

namespace Game::MetaUI::Home::HomeSettings {
namespace {

// Being noreturn, this lets SetupTabAsync end without a return value. A value of 7 gives "type: 7
// is not a settings tab".
[[noreturn]] void OutOfRange(HomeSettingType type) {
    platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                    "type: " + std::to_string(static_cast<int>(type)) + " is not a settings tab");
}

}  // namespace

platform::Task<Quendar::Core::Result<>> HomeSettingPopup::InitializeAsync(platform::CancellationToken token) {
    // Cancels when either the caller's token or the popup's own destruction does. The source is a
    // local of the coroutine, so it lives across the awaits below.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    for (size_t i = 0; i < toggles.size(); ++i) {
        HomeSettingToggle* toggle = toggles[i];
        // Unbinding first keeps a repeated initialization at one listener, and whatever the toggle
        // raises inside Initialize does not reach OnChangeType.
        toggle->onValueChanged.RemoveListener(this);
        // The position in the list decides the tab, so reordering toggles changes what each one
        // opens.
        toggle->Initialize(static_cast<HomeSettingType>(i));
        toggle->onValueChanged.AddListener(
            this, [this](HomeSettingType type, bool isOn) { OnChangeType(type, isOn); });
    }
    using Quendar::Core::Utils::UIUtils;
    UIUtils::Inject(*buttonClose, this, [this] { Close(); });
    UIUtils::Inject(*buttonHide, this, [this] { Close(); });
    std::vector<platform::Task<Quendar::Core::Result<>>> tabs;
    tabs.push_back(homeSettingTabAccount->InitializeAsync(linked.Token()));
    tabs.push_back(homeSettingTabGame->InitializeAsync(linked.Token()));
    tabs.push_back(homeSettingTabOthers->InitializeAsync(linked.Token()));
    (void)co_await platform::WhenAll(std::move(tabs));
    (void)co_await BasePopup::InitializeAsync(linked.Token());
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> HomeSettingPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState>,
                                              platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The tween is prepared here, ahead of the Show call in ShowAsync.
    popupTweening->Setup();
    // All three tabs are started before the first await, so their states are gathered together and
    // a slow tab does not hold back the start of the others.
    std::vector<platform::Task<>> started;
    started.push_back(
        homeSettingTabAccount->SetupAsync(HomeSettingOperations::GetTabAccountState(), linked.Token()));
    started.push_back(
        homeSettingTabGame->SetupAsync(HomeSettingOperations::GetTabGameState(), linked.Token()));
    started.push_back(
        homeSettingTabOthers->SetupAsync(HomeSettingOperations::GetTabOthersState(), linked.Token()));
    co_await platform::WhenAll(std::move(started));
}

// Not a coroutine: it hands back the tab's own task, and a bad type throws at the call itself.
// With no default case, compilers can warn when a new tab type is left out.
platform::Task<> HomeSettingPopup::SetupTabAsync(HomeSettingType type, platform::CancellationToken token) {
    switch (type) {
        case HomeSettingType::Account:
            return homeSettingTabAccount->SetupAsync(HomeSettingOperations::GetTabAccountState(),
                                                     std::move(token));
        case HomeSettingType::Game:
            return homeSettingTabGame->SetupAsync(HomeSettingOperations::GetTabGameState(), std::move(token));
        case HomeSettingType::Other:
            return homeSettingTabOthers->SetupAsync(HomeSettingOperations::GetTabOthersState(),
                                                    std::move(token));
    }
    OutOfRange(type);
}

platform::Task<> HomeSettingPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState>,
                                                platform::CancellationToken token) {
    // _currentType starts as Game, so a refresh before any tab has been chosen sets up the Game
    // tab.
    co_await SetupTabAsync(_currentType, std::move(token));
}

platform::Task<> HomeSettingPopup::ShowAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // With the callbacks even when it is already on: every opening ends on the Account tab.
    if (!toggles.empty()) toggles.front()->SetOn(true, true);
    // The tab is chosen before the tween starts, so the popup already holds Account as it appears.
    co_await popupTweening->Show(linked.Token());
    co_await BasePopup::ShowAsync(linked.Token());
}

platform::Task<> HomeSettingPopup::HideAsync(platform::CancellationToken token) {
    // The hide tween is awaited to its end before the base class hides the popup.
    co_await popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

void HomeSettingPopup::OnChangeType(HomeSettingType type, bool isOn) {
    // Off notices are ignored because the toggle turned on does the switching. Since _currentType
    // starts as Game, the first opening passes this check with Account and closes the other tabs;
    // if it started as Account, that call would return here and leave the tabs as the scene had
    // them.
    if (!isOn || type == _currentType) return;
    // Checked before anything changes, so a bad type leaves the current tab showing. The cast
    // turns a negative value into a huge one, so one comparison covers both ends.
    if (static_cast<size_t>(type) > static_cast<size_t>(HomeSettingType::Other)) OutOfRange(type);
    _currentType = type;
    const auto index = static_cast<size_t>(type);
    // Brings the toggle in line when this method is called directly, without raising its callbacks
    // again.
    if (index < toggles.size()) toggles[index]->SetOn(true, false);
    // Closing all of them first means there is no need to know which tab was open.
    CloseAllTabs();
    switch (type) {
        case HomeSettingType::Account:
            homeSettingTabAccount->gameObject().SetActive(true);
            break;
        case HomeSettingType::Game:
            homeSettingTabGame->gameObject().SetActive(true);
            break;
        case HomeSettingType::Other:
            homeSettingTabOthers->gameObject().SetActive(true);
            break;
    }
}

// Leaves _currentType as it is, so after a lone call, choosing that same tab again returns early
// in OnChangeType and shows nothing.
void HomeSettingPopup::CloseAllTabs() {
    homeSettingTabAccount->gameObject().SetActive(false);
    homeSettingTabGame->gameObject().SetActive(false);
    homeSettingTabOthers->gameObject().SetActive(false);
}

// Copies the references only. Listeners are bound to the original and _currentType falls back to
// Game, so the copy needs RemapReferences and then its own InitializeAsync.
std::shared_ptr<platform::Component> HomeSettingPopup::Clone() const {
    auto copy = std::make_shared<HomeSettingPopup>();
    copy->popupTweening = popupTweening;
    copy->toggles = toggles;
    copy->homeSettingTabAccount = homeSettingTabAccount;
    copy->homeSettingTabGame = homeSettingTabGame;
    copy->homeSettingTabOthers = homeSettingTabOthers;
    copy->buttonClose = buttonClose;
    copy->buttonHide = buttonHide;
    return copy;
}

void HomeSettingPopup::RemapReferences(const platform::CloneMap& map) {
    popupTweening = map.MapComponent(popupTweening);
    // Taken by reference so that the list itself is rewritten in place, which keeps each toggle at
    // the index of its tab.
    for (auto*& toggle : toggles) toggle = map.MapComponent(toggle);
    homeSettingTabAccount = map.MapComponent(homeSettingTabAccount);
    homeSettingTabGame = map.MapComponent(homeSettingTabGame);
    homeSettingTabOthers = map.MapComponent(homeSettingTabOthers);
    buttonClose = map.MapComponent(buttonClose);
    buttonHide = map.MapComponent(buttonHide);
}

}  // namespace Game::MetaUI::Home::HomeSettings
