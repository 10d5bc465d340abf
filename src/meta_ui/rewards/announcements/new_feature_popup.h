#pragma once

#include <memory>
#include <optional>

#include "navigation/popup/base_popup.h"
#include "platform/tasks/completion_source.h"
#include "platform/tween/tween.h"
#include "run/services/ports/new_feature_popup_state.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class UIEffect;
class UIParticle;
}  // namespace platform

namespace Game::Frontend::UI::Popup {

// Newly unlocked features, one after another: a padlock shakes and vanishes, the feature's icon
// and name come up under the "New Feature" heading, the player taps, and the icon flies to where
// the opener wants it. The opener hears of each step and of the end; the popup then closes itself.
// Game time; opening it again on top changes nothing.
class NewFeaturePopup : public Navigation::Popup::BasePopup {
public:
    using State = GameSystem::NewFeaturePopup::State;
    using Provider = GameSystem::Features::Provider;

    struct Settings {
        platform::CanvasGroup* alphaPopup = nullptr;
        platform::CanvasGroup* alphaContainerInfo = nullptr;
        platform::GameObject* tipObject = nullptr;
        platform::RectTransform* rectIconLock = nullptr;
        platform::RectTransform* rectTextTitle = nullptr;
        platform::Text* textTitle = nullptr;
        platform::RectTransform* rectTextName = nullptr;
        platform::Text* textName = nullptr;
        platform::RectTransform* rectIcon = nullptr;
        platform::Image* imageIcon = nullptr;
        platform::UIEffect* effectIcon = nullptr;
        platform::UIParticle* explosionParticle = nullptr;
        platform::UIParticle* loopParticle = nullptr;
        platform::Button* btnClose = nullptr;
    };
    Settings settings;

    static constexpr const char* kTitle = "New Feature";
    static constexpr const char* kTitleColor = "#FDD478";
    static constexpr float kCloseDelay = 0.085f;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::NewFeature;
    }

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;

    void Setup(const Provider& provider);
    platform::Task<> Show(const Provider& provider, platform::CancellationToken token);
    platform::Task<> AutoHidePopupAsync(float delay, platform::CancellationToken token);
    static void SetActiveParticle(platform::UIParticle* effect, bool on);

    // The tap that continues; counted only while waiting for it.
    void OnClickClose();
    bool IsWaitingForTap() const noexcept { return _tap.has_value(); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::shared_ptr<State> _popupState;
    platform::SequencePtr _sequence;
    // Only while waiting: a tap before the wait is not kept for it.
    std::optional<platform::CompletionSource<void>> _tap;
};

}  // namespace Game::Frontend::UI::Popup
