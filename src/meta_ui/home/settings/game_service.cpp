/*
 * Carries out the actions of the game settings by passing them on: volumes to the settings API,
 * popups and toasts to their own controllers. Volume writes go through Store, which falls back to
 * the mixer alone when there is no settings record to write to. The volume calls are static and
 * need no instance; the language and report popups use the services given to the constructor.
 */
#include "meta_ui/home/settings/game_service.h"

#include "meta_ui/home/settings/language_services.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/report_popup_state.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"
#include "run/services/settings/settings_api.h"

namespace Game::MetaUI::Home::HomeSettings {

using Popups = GameSystem::Port<GameSystem::IPopupController>;

namespace {

// A scene that stands in a default record without stored settings (a battle on its own) has no
// storage to save to: the volume still changes for the scene's life.
void Store(void (*update)(float), void (*apply)(float), float volume) {
    // Both pointers must belong to the same channel, as their types would not reveal a swap.
    // Without a settings record, a volume of 0.5 makes update throw InvalidOperation and
    // apply(0.5) runs instead; if audio is not initialized either, the value is dropped.
    try {
        update(volume);
    } catch (const platform::Exception& e) {
        // Other kinds of failure are real errors and go on to the caller unchanged.
        if (e.Kind() != platform::ExceptionKind::InvalidOperation) throw;
        if (GameSystem::Audio::AudioShortcut::IsInitialized()) apply(volume);
    }
}

}  // namespace

GameService::GameService(std::shared_ptr<GameSystem::IReportService> reportService,
                         std::shared_ptr<LanguageServices> languageServices)
    : _reportService(std::move(reportService)), _languageServices(std::move(languageServices)) {}

// Store's fallback covers writes only; an exception raised by this read reaches the caller.
std::pair<float, float> GameService::GetVolume() {
    return GameSystem::Settings::API::GetVolume();
}

void GameService::UpdateVolumeSound(float volume) {
    Store(&GameSystem::Settings::API::UpdateVolumeSound, &GameSystem::Audio::AudioShortcut::SetSfxVolume,
          volume);
}

void GameService::UpdateVolumeMusic(float volume) {
    Store(&GameSystem::Settings::API::UpdateVolumeMusic, &GameSystem::Audio::AudioShortcut::SetBgmVolume,
          volume);
}

void GameService::OpenChangeLanguagePopup(std::function<void(const std::string&)> onSave) {
    // Without a language service nothing opens and onSave is never called.
    if (_languageServices) _languageServices->OpenChangeLanguagePopup(std::move(onSave));
}

void GameService::OpenTutorialPopup() {
    ToastNotification::Show(ToastNotification::State(kComingSoon, 0.5f, ToastStyle::Box));
}

void GameService::OpenReportPopup() {
    // Each opening gets a fresh state around the shared report service. The lambda holds the state
    // by shared pointer, since this method returns without waiting for the popup.
    auto state = std::make_shared<GameSystem::ReportPopupState>(_reportService);
    platform::StartLoggingFailures(
        [state] { return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::Report, state, {}); });
}

}  // namespace Game::MetaUI::Home::HomeSettings
