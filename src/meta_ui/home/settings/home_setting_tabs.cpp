/*
 * Fills the account, game and others tabs of the settings screen, passes their clicks on to
 * services, and colours the tab titles as the toggles change. InitializeAsync connects a tab's
 * buttons; SetupAsync then stores the state for an opening and, for the account and game tabs,
 * refreshes what is shown. Handlers that use a service from that state do nothing while it is
 * unset. Clone copies the raw pointers, which still lead to the source's objects until
 * RemapReferences moves them to the copied tree, so a copy needs both, in that order.
 */
#include "meta_ui/home/settings/home_setting_tabs.h"

#include <utility>
#include <vector>

#include "accounts/support/support_services.h"
#include "kit/ui/ui_utils.h"
#include "meta_ui/home/settings/account_service.h"
#include "meta_ui/home/settings/base_container_volume.h"
#include "meta_ui/home/settings/game_service.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/color_utils.h"

namespace Game::MetaUI::Home::HomeSettings {

using Quendar::Core::Utils::UIUtils;

// ---- HomeSettingToggle

void HomeSettingToggle::Initialize(HomeSettingType value) {
    // The title gets the "off" colour before the base class runs, so a change reported during its
    // Initialize would not be painted over.
    if (platform::IsAlive(textTitle))
        textTitle->SetColor(::Game::Widgets::ColorUtils::ColorToggleByActive().at(false));
    GenericToggle::Initialize(value);
}

void HomeSettingToggle::OnToggleChange(platform::Toggle& changed) {
    // The colour table is keyed by the toggle's own state. The title is optional, and the base
    // class handles the change even without one.
    if (platform::IsAlive(textTitle))
        textTitle->SetColor(::Game::Widgets::ColorUtils::ColorToggleByActive().at(changed.isOn()));
    GenericToggle::OnToggleChange(changed);
}

std::shared_ptr<platform::Component> HomeSettingToggle::Clone() const {
    auto copy = std::make_shared<HomeSettingToggle>();
    // Only the two references are copied. The value given to Initialize is not, so the copy needs
    // its own Initialize call.
    copy->toggle = toggle;
    copy->textTitle = textTitle;
    return copy;
}

void HomeSettingToggle::RemapReferences(const platform::CloneMap& map) {
    // The base class remaps what it holds; only the title is left to do here.
    GenericToggle::RemapReferences(map);
    textTitle = map.MapComponent(textTitle);
}

// ---- HomeSettingTabAccount

platform::Task<Quendar::Core::Result<>> HomeSettingTabAccount::InitializeAsync(platform::CancellationToken) {
    // The buttons are dereferenced without a check, so they must be set before this runs.
    UIUtils::Inject(*buttonAccount, this, &HomeSettingTabAccount::OnClickAccount);
    UIUtils::Inject(*buttonSave, this, &HomeSettingTabAccount::OnClickSave);
    UIUtils::Inject(*buttonLoad, this, &HomeSettingTabAccount::OnClickLoad);
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> HomeSettingTabAccount::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    using platform::RectAxis;
    // Both branches set panel height, details and position from constants, not from the current
    // layout, so switching between a guest and a linked account does not add up over several
    // openings.
    if (_state.hasAccount) {
        rectAccountPanels->SetSizeWithCurrentAnchors(RectAxis::Vertical, FULL_RECT_ACCOUNT);
        rectAccountDetails->gameObject().SetActive(true);
        rectGameData->SetAnchoredPosition({rectGameData->anchoredPosition().x, GAME_DATA_Y});
    } else {
        // The details' height plus a gap of 50 leaves the panel, and the game data moves up by as
        // much. Details 150 high give h = 200: a panel of 520 - 200 = 320 and a y of -611 + 200 =
        // -411.
        const float h = rectAccountDetails->rect().height + 50;
        rectAccountPanels->SetSizeWithCurrentAnchors(RectAxis::Vertical, FULL_RECT_ACCOUNT - h);
        rectAccountDetails->gameObject().SetActive(false);
        rectGameData->SetAnchoredPosition({rectGameData->anchoredPosition().x, GAME_DATA_Y + h});
    }
    textUsername->SetText(_state.username);
    textGmail->SetText(_state.email);
    co_return;
}

void HomeSettingTabAccount::OnClickAccount() {
    // A click handler cannot await, so the task is started detached and its failure is logged. The
    // empty token means that closing the tab does not cancel it; saving and loading below work the
    // same way.
    platform::StartLoggingFailures([] { return AccountService::OpenAccountServiceAsync({}); });
}

void HomeSettingTabAccount::OnClickSave() {
    platform::StartLoggingFailures([] { return AccountService::SaveDataAsync({}); });
}

void HomeSettingTabAccount::OnClickLoad() {
    platform::StartLoggingFailures([] { return AccountService::LoadDataAsync({}); });
}

std::shared_ptr<platform::Component> HomeSettingTabAccount::Clone() const {
    auto copy = std::make_shared<HomeSettingTabAccount>();
    // The state and the button connections are not copied, so a copy must go through
    // InitializeAsync and SetupAsync itself.
    copy->rectAccountPanels = rectAccountPanels;
    copy->rectAccountDetails = rectAccountDetails;
    copy->textUsername = textUsername;
    copy->textGmail = textGmail;
    copy->rectGameData = rectGameData;
    copy->buttonAccount = buttonAccount;
    copy->buttonSave = buttonSave;
    copy->buttonLoad = buttonLoad;
    return copy;
}

void HomeSettingTabAccount::RemapReferences(const platform::CloneMap& map) {
    // Rects are mapped through their game object: find its counterpart in the copy, then take that
    // one's rect. A null reference stays null.
    auto rect = [&](platform::RectTransform* r) {
        return r ? platform::AsRect(map.Map(&r->gameObject())) : nullptr;
    };
    rectAccountPanels = rect(rectAccountPanels);
    rectAccountDetails = rect(rectAccountDetails);
    rectGameData = rect(rectGameData);
    textUsername = map.MapComponent(textUsername);
    textGmail = map.MapComponent(textGmail);
    buttonAccount = map.MapComponent(buttonAccount);
    buttonSave = map.MapComponent(buttonSave);
    buttonLoad = map.MapComponent(buttonLoad);
}

// ---- HomeSettingTabGame

platform::Task<Quendar::Core::Result<>> HomeSettingTabGame::InitializeAsync(platform::CancellationToken) {
    UIUtils::Inject(*buttonChange, this, [this] { OnClickChangeLanguage(); });
    UIUtils::Inject(*buttonTutorial, this, [this] { OnClickTutorial(); });
    UIUtils::Inject(*buttonReportBugs, this, [this] { OnClickReportBugs(); });
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> HomeSettingTabGame::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    textLanguage->SetText(_state.currentLanguage);
    // 1 is the top of the content, so the tab opens unscrolled even if it was left further down.
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    // Read at each setup, so a volume changed elsewhere, for example during a run, shows at the
    // next opening.
    const auto [sound, music] = GameService::GetVolume();
    std::vector<platform::Task<>> started;
    // Each control gets its starting volume and the function that stores its changes. Both setups
    // are started before either is awaited, so they run side by side and this one ends when the
    // slower is done.
    started.push_back(volumeSound->SetupAsync({sound, &GameService::UpdateVolumeSound}, token));
    started.push_back(volumeBGM->SetupAsync({music, &GameService::UpdateVolumeMusic}, token));
    co_await platform::WhenAll(std::move(started));
}

void HomeSettingTabGame::OnClickChangeLanguage() {
    if (!_state.gameService) return;
    // The callback may come after this tab is gone. `this` alone would then dangle, so a weak
    // pointer is locked first, and IsAlive also rules out a destroyed component that something
    // still holds. Only after those checks is textLanguage read.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    _state.gameService->OpenChangeLanguagePopup([this, alive](const std::string& language) {
        auto self = alive.lock();
        if (self && self->IsAlive() && textLanguage) textLanguage->SetText(language);
    });
}

void HomeSettingTabGame::OnClickTutorial() {
    // A static call, so it works without a game service in the state, unlike the two handlers
    // around it.
    GameService::OpenTutorialPopup();
}

void HomeSettingTabGame::OnClickReportBugs() {
    if (_state.gameService) _state.gameService->OpenReportPopup();
}

std::shared_ptr<platform::Component> HomeSettingTabGame::Clone() const {
    auto copy = std::make_shared<HomeSettingTabGame>();
    // `_state` stays behind, so the copy's language and report buttons do nothing until its own
    // SetupAsync.
    copy->scrollRect = scrollRect;
    copy->volumeSound = volumeSound;
    copy->volumeBGM = volumeBGM;
    copy->textLanguage = textLanguage;
    copy->buttonChange = buttonChange;
    copy->buttonTutorial = buttonTutorial;
    copy->buttonReportBugs = buttonReportBugs;
    return copy;
}

void HomeSettingTabGame::RemapReferences(const platform::CloneMap& map) {
    scrollRect = map.MapComponent(scrollRect);
    volumeSound = map.MapComponent(volumeSound);
    volumeBGM = map.MapComponent(volumeBGM);
    textLanguage = map.MapComponent(textLanguage);
    buttonChange = map.MapComponent(buttonChange);
    buttonTutorial = map.MapComponent(buttonTutorial);
    buttonReportBugs = map.MapComponent(buttonReportBugs);
}

// ---- HomeSettingTabOthers

platform::Task<Quendar::Core::Result<>> HomeSettingTabOthers::InitializeAsync(platform::CancellationToken) {
    UIUtils::Inject(*buttonVisit, this, [this] { OnClickVisit(); });
    UIUtils::Inject(*buttonRedeem, this, [this] { OnclickRedeem(); });
    UIUtils::Inject(*buttonCredits, this, [this] { OnClickCredits(); });
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> HomeSettingTabOthers::SetupAsync(State state, platform::CancellationToken) {
    // Nothing on this tab depends on the state for its look; it is kept only for the three click
    // handlers.
    _state = std::move(state);
    co_return;
}

void HomeSettingTabOthers::OnClickVisit() {
    if (_state.othersService) _state.othersService->OpenDiscordServer();
}

void HomeSettingTabOthers::OnclickRedeem() {
    if (_state.othersService) _state.othersService->OpenRedeemGiftCodePopup();
}

void HomeSettingTabOthers::OnClickCredits() {
    if (_state.othersService) _state.othersService->OpenCreditsPopup();
}

std::shared_ptr<platform::Component> HomeSettingTabOthers::Clone() const {
    auto copy = std::make_shared<HomeSettingTabOthers>();
    copy->buttonVisit = buttonVisit;
    copy->buttonRedeem = buttonRedeem;
    copy->buttonCredits = buttonCredits;
    return copy;
}

void HomeSettingTabOthers::RemapReferences(const platform::CloneMap& map) {
    // Without this, InitializeAsync on the copy would connect its handlers to the source's
    // buttons.
    buttonVisit = map.MapComponent(buttonVisit);
    buttonRedeem = map.MapComponent(buttonRedeem);
    buttonCredits = map.MapComponent(buttonCredits);
}

}  // namespace Game::MetaUI::Home::HomeSettings
