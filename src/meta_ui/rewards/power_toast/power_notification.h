#pragma once

#include <memory>

#include "core/singletons/mono_singleton.h"
#include "platform/event.h"
#include "platform/math/vector.h"
#include "platform/tween/tween.h"

namespace platform {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Frontend::UI::Popup {

// The combat-power toast: every change of the equipment's power counts the old number to the new
// one under a green or red difference and an arrow, then slides away. It lives in the persistent
// root for the whole run of the program; the boot subscribes it once the meta game has started.
class PowerNotification final : public Quendar::Core::MonoSingleton<PowerNotification> {
public:
    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        platform::Text* textValue = nullptr;
        platform::Text* textBonus = nullptr;
        platform::RectTransform* rectArrow = nullptr;
        platform::CanvasGroup* alphaArrow = nullptr;
        platform::Image* arrowIncrease = nullptr;
        platform::Image* arrowDecrease = nullptr;
    };
    Settings settings;

    static constexpr const char* kIncreaseColor = "#9CE357";
    static constexpr const char* kDecreaseColor = "#FF5752";
    static constexpr float kValueFontSize = 65;
    static constexpr float kValuePeakFontSize = 90;
    static constexpr platform::Vector2 kContentPose{0, -500};
    static constexpr float kContentExitY = -450;
    static constexpr platform::Vector2 kArrowPoseUp{20, -80};
    static constexpr platform::Vector2 kArrowPoseDown{20, 80};
    // The whole motion, entry to exit.
    static constexpr float kSequenceDuration = 2.58f;

    // Subscribes the toast to the equipment's power (which answers at once with the current value)
    // and has the power worked out afresh.
    void InitializeProperty();
    // Plays the toast for a new power value; a value about equal to the last one only hides it.
    void OnValueChange(float value);
    void Dispose();

    // The value the toast last moved to.
    float CurrentValue() const noexcept { return _currentValue; }
    const platform::SequencePtr& Sequence() const noexcept { return _sequence; }
    bool IsShowing() const;
    // The arrow's scale, shared by every toast.
    static platform::Vector3 ScaleArrow() noexcept { return _scaleArrow; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

#ifndef CLAWRUN_RELEASE
    // Forgets the registered toast and the shared arrow scale (tests).
    static void ResetForTesting() noexcept;
#endif

protected:
    void Initialize() override;
    void OnDestroy() override;

private:
    void Hide();
    std::string BonusText(float amount) const;

    float _currentValue = 0;
    std::string _color;
    platform::SequencePtr _sequence;
    platform::Subscription _disposable;
    inline static platform::Vector3 _scaleArrow{1, 1, 1};
};

}  // namespace Game::Frontend::UI::Popup
