#pragma once

#include <memory>

#include "navigation/popup/base_popup.h"
#include "run/services/ports/level_up_popup_state.h"

namespace platform {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
class UIEffect;
class UIParticle;
}  // namespace platform

namespace Game::Frontend::UI::Popup {

// The celebration of a new account level: the portrait fades in, glows, shakes and bursts upward,
// then the new level grows into view under a glow; only then can the player close it. On game
// time, with no skip; opening it again while it is on top changes nothing.
class LevelUpPopup : public Navigation::Popup::BasePopup {
public:
    using State = GameSystem::LevelUpPopup::State;

    struct Settings {
        platform::CanvasGroup* canvasGroup = nullptr;
        platform::Button* btnClose = nullptr;
        platform::Text* textLevel = nullptr;
        platform::RectTransform* rectTextLevel = nullptr;
        platform::CanvasGroup* alphaTextLevel = nullptr;
        platform::CanvasGroup* alphaGlow = nullptr;
        platform::RectTransform* rectPortrait = nullptr;
        platform::CanvasGroup* alphaPortrait = nullptr;
        platform::UIEffect* portraitEffect = nullptr;
        platform::UIParticle* holdingEffect = nullptr;
        platform::UIParticle* explodeEffect = nullptr;
        platform::UIParticle* arrowUpEffect = nullptr;
        platform::UIParticle* glowBackPortrait = nullptr;
    };
    Settings settings;

    static constexpr float kStartEffectDuration = 1.8f;
    static constexpr float kEndEffectDuration = 0.8f;
    static constexpr float kTextHeight = 320;
    static constexpr float kRiseY = 240;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::LevelUp;
    }

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickClose();
    void SetupEffect();
    void StopAllParticles();
    platform::Task<> ShowStartEffect(platform::CancellationToken token);
    platform::Task<> ShowEndEffect(platform::CancellationToken token);

    const State& PopupState() const noexcept { return _popupState; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    // A value tween of the portrait's colour intensity.
    void TintPortrait(float from, float to, float duration, bool inQuint);

    State _popupState;
};

}  // namespace Game::Frontend::UI::Popup
