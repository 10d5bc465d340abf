#pragma once

#include <functional>
#include <memory>

#include "platform/scene/component.h"
#include "platform/tasks.h"
#include "platform/tween/tween.h"

namespace platform {
class Slider;
class UIEffect;
}  // namespace platform

namespace Game::Widgets {
class Switch;
}

namespace Game::MetaUI::Home::HomeSettings {

// One volume row: an on/off switch and a slider over 0..1. Every change is reported at once: a
// flip reports its target before the slider has tweened there, a drag every value it passes, a
// release the last positive value (the one the switch returns to).
class BaseContainerVolume : public platform::Component {
public:
    static constexpr float kTweenDuration = 0.2f;

    struct State {
        float currentVolume = 0;
        std::function<void(float)> onChangeVolume;
        friend bool operator==(const State& a, const State& b) { return a.currentVolume == b.currentVolume; }
    };

    ::Game::Widgets::Switch* switchUI = nullptr;
    platform::Slider* slider = nullptr;
    platform::UIEffect* uiEffect = nullptr;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token = {});
    void OnChangeVolumeToggle(bool isOn);
    void OnSliderValueChanged(float value);
    void OnSliderPointerUp();
    void UpdateVolume(float volume);
    void UpdateSliderUI(bool isOn);

    float volume() const noexcept { return _volume; }
    bool sliderState() const noexcept { return _sliderState; }

    void OnDestroy() override;
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void BindSlider();
    void Report(float volume) const;

    State _state;
    bool _sliderState = false;
    platform::TweenPtr _sliderTweener;
    platform::TweenPtr _valueTweener;
    float _volume = 0;
};

// Two rows set up from one record; no screen of the game sets it up yet.
class ContainerVolumeSetting : public platform::Component {
public:
    struct State {
        float volumeSound = 0;
        float volumeMusic = 0;
        std::function<void(float)> onChangedVolumeSound;
        std::function<void(float)> onChangedVolumeMusic;
    };

    BaseContainerVolume* volumeSound = nullptr;
    BaseContainerVolume* volumeBGM = nullptr;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token = {});

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::MetaUI::Home::HomeSettings
