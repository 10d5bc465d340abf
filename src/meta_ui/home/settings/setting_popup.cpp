/*
 * Lets the player adjust the game block or leave the run from one popup. Setup keeps the state it
 * is opened with, whose two callbacks do the actual leaving, and fills the game tab. Quit closes
 * the popup and calls its callback at once, while Abandon goes through a Yes/No question first.
 * Both handlers take their own reference to the state, so the callback stays reachable once the
 * popup is closed.
 */
#include "meta_ui/home/settings/setting_popup.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta_ui/home/settings/home_setting_operations.h"
#include "meta_ui/home/settings/home_setting_tabs.h"
#include "navigation/common/popup_tweening.h"
#include "platform/tasks/detached.h"
#include "run/mode/ports/common_popup.h"
#include "run/services/ports/service_port.h"

namespace Game::MetaUI::Home::HomeSettings {

using Popups = GameSystem::Port<GameSystem::IPopupController>;

platform::Task<Quendar::Core::Result<>> SettingPopup::InitializeAsync(platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    UIUtils::Inject(*btnHide, this, [this] { Close(); });
    UIUtils::Inject(*btnAbandon, this, [this] { OnClickAbandon(); });
    UIUtils::Inject(*btnQuit, this, [this] { OnClickQuit(); });
    (void)co_await tabGame->InitializeAsync(token);
    // The tab's result is dropped above, so the outcome reported here is the base class's alone.
    co_return co_await BasePopup::InitializeAsync(std::move(token));
}

platform::Task<> SettingPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                          platform::CancellationToken token) {
    // A null or different state is accepted: the popup still opens, and its two leaving buttons
    // then find no callback to run.
    _state = std::dynamic_pointer_cast<GameSystem::SettingPopupState>(state);
    popupTweening->Setup();
    // Named: a braced temporary inside co_await is destroyed twice by GCC 12.
    HomeSettingTabGame::State block{HomeSettingOperations::GetGameService(), kLanguageLabel};
    co_await tabGame->SetupAsync(std::move(block), std::move(token));
}

platform::Task<> SettingPopup::ShowAsync(platform::CancellationToken token) {
    // The tween stops on whichever comes first, the caller's cancellation or the destruction of
    // the popup.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await popupTweening->Show(linked.Token());
}

platform::Task<> SettingPopup::HideAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await popupTweening->Hide(linked.Token());
}

void SettingPopup::OnClickAbandon() {
    // The question may still be open when this popup is gone, so the answer holds a weak reference
    // instead of keeping the popup alive.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    auto state = _state;
    CommonPopup::ButtonState no{"No", [] {}};
    CommonPopup::ButtonState yes{"Yes", [this, alive, state] {
                                     // The popup is touched only if it still exists. If it was
                                     // destroyed while the question was up, Yes skips Close and
                                     // still runs the abandon callback from the captured state.
                                     if (auto self = alive.lock(); self && self->IsAlive()) Close();
                                     if (state && state->onClickAbandon) state->onClickAbandon();
                                 }};
    auto question =
        std::make_shared<CommonPopup::State>(kAbandonQuestion, std::move(no), std::move(yes), std::nullopt);
    // Not awaited, so the click handler returns at once. The callable shares ownership of the
    // question, and destroying this popup cancels the showing.
    platform::StartLoggingFailures([question, token = GetDestroyCancellationToken()] {
        return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::Common, question, token);
    });
}

void SettingPopup::OnClickQuit() {
    // Copied before Close, so nothing of the popup is read after closing has begun.
    auto state = _state;
    Close();
    if (state && state->onClickQuit) state->onClickQuit();
}

std::shared_ptr<platform::Component> SettingPopup::Clone() const {
    // The state is left out: a copy has no callbacks until its own SetupAsync.
    auto copy = std::make_shared<SettingPopup>();
    copy->popupTweening = popupTweening;
    copy->tabGame = tabGame;
    copy->btnHide = btnHide;
    copy->btnAbandon = btnAbandon;
    copy->btnQuit = btnQuit;
    return copy;
}

void SettingPopup::RemapReferences(const platform::CloneMap& map) {
    popupTweening = map.MapComponent(popupTweening);
    tabGame = map.MapComponent(tabGame);
    btnHide = map.MapComponent(btnHide);
    btnAbandon = map.MapComponent(btnAbandon);
    btnQuit = map.MapComponent(btnQuit);
}

}  // namespace Game::MetaUI::Home::HomeSettings
