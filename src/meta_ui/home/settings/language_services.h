#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta_ui/home/settings/supported_languages.h"
#include "platform/tasks.h"
#include "run/services/ports/popup_controller.h"

namespace Game::MetaUI::Home::HomeSettings {

// What the language popup hands its choice to.
class ISelectorAsync {
public:
    virtual ~ISelectorAsync() = default;
    virtual platform::Task<> SelectAsync(std::vector<std::string> ids, platform::CancellationToken token) = 0;
};

// The language popup's opening (Language).
struct LanguagePopupState : GameSystem::IPopupState {
    std::string currentLanguageId;
    const LanguageTable* languages = &ListSupportedLanguage();
    std::shared_ptr<ISelectorAsync> selectorAsync;
};

// The current language choice of the settings screens. It only names the language: the game's
// texts are not switched and the choice is not stored, so every start begins with "en".
class LanguageServices final : public ISelectorAsync, public std::enable_shared_from_this<LanguageServices> {
public:
    static constexpr const char* kNotSelected = "Not selected!";

    LanguageServices();

    // Opens the popup on the current language; `onSave` (replacing any earlier one) later gets the
    // display name of the saved language.
    void OpenChangeLanguagePopup(std::function<void(const std::string&)> onSave);
    std::string GetCurrentLanguage() const;
    const std::string& currentLanguageId() const noexcept { return _currentLanguageId; }

    // The first id is taken; none (or one empty id) only toasts "Not selected!".
    platform::Task<> SelectAsync(std::vector<std::string> ids, platform::CancellationToken token) override;

private:
    std::string _currentLanguageId;
    std::function<void(const std::string&)> _onSaveNewLanguage;
};

}  // namespace Game::MetaUI::Home::HomeSettings
