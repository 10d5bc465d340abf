#pragma once

#include <cstdint>
#include <memory>

#include "config/values/resource.h"
#include "navigation/popup/base_popup.h"
#include "platform/particles/particle_system.h"
#include "run/services/ports/run_result_popup_state.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace Quendar::Core::Utils {
class ITooltipProcessor;
}

namespace Game::Widgets {
class ContainerEconomy;
}

namespace Game::RunUI {

class ContainerProgress;

inline constexpr const char* kRunResultPopupAddress = "layouts/popups/run_result_popup";

// The end of a campaign run: won or lost, the chapter, the days against the chapter's record, the
// rewards and the two level bars. It takes the pointer only once it has faded in and both bars
// have filled; "btn_profile" opens the run's record, "btn_back" closes it and runs the state's
// way back to the menu.
class RunResultPopup : public Navigation::Popup::BasePopup {
public:
    using State = GameSystem::RunResultPopupState;
    static constexpr float kFadeDuration = 0.15f;

    struct Settings {
        platform::CanvasGroup* alphaPopup = nullptr;
        platform::Image* imageBackground = nullptr;
        platform::Image* imageOutcome = nullptr;
        platform::Image* imageLabelOutcome = nullptr;
        platform::GameObject* decorWinState = nullptr;
        Widgets::ContainerEconomy* containerEconomy = nullptr;
        ContainerProgress* containerProgress = nullptr;
        platform::Text* textChapter = nullptr;
        platform::Text* textTitleSurvived = nullptr;
        platform::Text* textSurvived = nullptr;
        platform::Text* textTitleRecord = nullptr;
        platform::Text* textRecord = nullptr;
        platform::Button* btnRecord = nullptr;
        platform::Button* btnBack = nullptr;
        platform::ParticleSystem* starEffect = nullptr;
        platform::ParticleSystem* sparksEffect = nullptr;
        platform::ParticleGradient victoryColorGradientMin{{{0, platform::Color(1, 0.9f, 0.5f, 1)}}};
        platform::ParticleGradient victoryColorGradientMax{{{0, platform::Color(1, 0.75f, 0.2f, 1)}}};
        platform::ParticleGradient defeatColorGradientMin{{{0, platform::Color(0.8f, 0.78f, 0.9f, 1)}}};
        platform::ParticleGradient defeatColorGradientMax{{{0, platform::Color(0.55f, 0.5f, 0.7f, 1)}}};
    };
    Settings settings;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::RunResult;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;

    void OnClickRecord();
    void OnClickBack();
    void OnClickReward(int32_t index, Resource resource,
                       Quendar::Core::Utils::ITooltipProcessor* tooltipProcessor);
    void OnClickHideTooltip();
    // Names the reward cells on screen "reward_<n>".
    void NameRewardCells();

    const State& PopupState() const noexcept { return _popupState; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetupLayoutAsync(platform::CancellationToken token);
    platform::Task<> SetupTextAsync(platform::CancellationToken token);

    State _popupState;
};

}  // namespace Game::RunUI
