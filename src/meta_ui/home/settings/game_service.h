#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Game::GameSystem {
class IReportService;
}

namespace Game::MetaUI::Home::HomeSettings {

class LanguageServices;

// The game block's service, shared by the home settings and the in-run settings: the volumes of
// the settings record (stored and applied to the mixer at once), the language popup, the report
// popup and the tutorial entry.
class GameService {
public:
    static constexpr const char* kComingSoon = "Coming soon";

    GameService(std::shared_ptr<GameSystem::IReportService> reportService,
                std::shared_ptr<LanguageServices> languageServices);

    // (sound, music)
    static std::pair<float, float> GetVolume();
    static void UpdateVolumeSound(float volume);
    static void UpdateVolumeMusic(float volume);
    void OpenChangeLanguagePopup(std::function<void(const std::string&)> onSave);
    static void OpenTutorialPopup();
    void OpenReportPopup();

    const std::shared_ptr<LanguageServices>& languageServices() const noexcept { return _languageServices; }

private:
    std::shared_ptr<GameSystem::IReportService> _reportService;
    std::shared_ptr<LanguageServices> _languageServices;
};

}  // namespace Game::MetaUI::Home::HomeSettings
