/*
 * Keeps the chosen language id, opens the language popup on it and takes the new choice back as
 * the popup's selector. A saved id is stored first, then reported to the opener by display name,
 * and last the popup is hidden.
 */
#include "meta_ui/home/settings/language_services.h"

#include <utility>

#include "meta_ui/home/settings/supported_languages.h"
#include "platform/tasks/detached.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"

namespace Game::MetaUI::Home::HomeSettings {

using Popups = GameSystem::Port<GameSystem::IPopupController>;

// Takes the first table entry's id, so the table must not be empty.
LanguageServices::LanguageServices() : _currentLanguageId(ListSupportedLanguage().front().first) {}

void LanguageServices::OpenChangeLanguagePopup(std::function<void(const std::string&)> onSave) {
    _onSaveNewLanguage = std::move(onSave);
    auto state = std::make_shared<LanguagePopupState>();
    state->currentLanguageId = _currentLanguageId;
    // The popup state shares ownership of this service, which therefore has to be held by a
    // shared_ptr already.
    state->selectorAsync = shared_from_this();
    platform::StartLoggingFailures(
        [state] { return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::Language, state, {}); });
}

std::string LanguageServices::GetCurrentLanguage() const {
    for (const auto& [id, name] : ListSupportedLanguage())
        if (id == _currentLanguageId) return name;
    // An id that isn't in the table is shown as it is.
    return _currentLanguageId;
}

platform::Task<> LanguageServices::SelectAsync(std::vector<std::string> ids,
                                               platform::CancellationToken token) {
    if (ids.empty() || (ids.size() == 1 && ids.front().empty())) {
        ToastNotification::Show(ToastNotification::State(kNotSelected, 0.5f, ToastStyle::Box));
        co_return;
    }
    _currentLanguageId = ids.front();
    // Copied: the callback may open the popup again, which replaces it.
    if (auto onSave = _onSaveNewLanguage) onSave(GetCurrentLanguage());
    co_await Popups::Get().HidePopupAsync(GameSystem::PopupIndex::Language, std::move(token));
}

}  // namespace Game::MetaUI::Home::HomeSettings
