/*
 * Drives a volume row whose switch and slider keep each other in step, and a pair of such rows.
 * SetupAsync wires both controls, then takes the same path as a flip of the switch: the slider is
 * unbound and locked, tweened to its target, then bound again. _volume holds the level the switch
 * returns to and changes only at setup and on a positive release, while _sliderState remembers
 * which look is shown. Reports go through the callback in _state, so nothing is heard before
 * SetupAsync has stored it.
 */
#include "meta_ui/home/settings/base_container_volume.h"

#include <utility>
#include <vector>

#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_effect.h"
#include "widgets/switch_control.h"

namespace Game::MetaUI::Home::HomeSettings {
namespace {

// The keys the row's slider handlers are bound under.
const char kValueKey = 0;
// Only the addresses of these constants serve as keys; their value is not read.
const char kPointerUpKey = 0;

}  // namespace

platform::Task<> BaseContainerVolume::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    _volume = _state.currentVolume;
    const bool on = _state.currentVolume > 0;
    if (switchUI) switchUI->Init(on, [this](bool isOn) { OnChangeVolumeToggle(isOn); });
    BindSlider();
    if (slider) {
        slider->onPointerUp.RemoveListener(&kPointerUpKey);
        slider->onPointerUp.AddListener(&kPointerUpKey,
                                        [this](platform::PointerEventData&) { OnSliderPointerUp(); });
    }
    // Set to the opposite so that UpdateSliderUI sees a change and runs the look tween. With
    // currentVolume 0.6, on is true, this becomes false, and the call below tweens the slider to
    // 0.6 and reports 0.6 back at once.
    _sliderState = !on;
    OnChangeVolumeToggle(on);
    co_return;
}

void BaseContainerVolume::BindSlider() {
    if (!slider) return;
    // Setup and a finished value tween both come through here; removing first keeps the slider at
    // one value listener.
    slider->onValueChanged.RemoveListener(&kValueKey);
    slider->onValueChanged.AddListener(&kValueKey, [this](float value) { OnSliderValueChanged(value); });
}

void BaseContainerVolume::Report(float volume) const {
    if (_state.onChangeVolume) _state.onChangeVolume(volume);
}

void BaseContainerVolume::OnChangeVolumeToggle(bool isOn) {
    // Switching off leaves _volume alone: from 0.7 it reports 0, and the next flip on targets 0.7
    // again.
    const float target = isOn ? _volume : 0.0f;
    if (slider) {
        // Keeps the user from dragging against the tween; OnComplete undoes both steps.
        slider->onValueChanged.RemoveListener(&kValueKey);
        slider->SetInteractable(false);
    }
    UpdateSliderUI(isOn);
    if (slider) {
        if (_valueTweener) _valueTweener->Kill(false);
        platform::Slider* s = slider;
        std::weak_ptr<platform::Component> alive = weak_from_this();
        _valueTweener =
            platform::Tweens::To([s] { return s->value(); }, [s](float v) { s->SetValueWithoutNotify(v); },
                                 target, kTweenDuration);
        _valueTweener->SetTarget(s);
        _valueTweener->OnComplete([this, alive] {
            // The lock comes before slider is read, because the row may be gone when the tween
            // ends.
            auto self = alive.lock();
            if (!self || !self->IsAlive() || !slider) return;
            BindSlider();
            slider->SetInteractable(true);
        });
    }
    // The stored volume changes before the slider has finished moving.
    Report(target);
}

void BaseContainerVolume::OnSliderValueChanged(float value) {
    if (value > 0) {
        // The switch follows without its callback; otherwise OnChangeVolumeToggle would lock the
        // slider and tween it to _volume in mid-drag.
        if (switchUI) switchUI->UpdateToggleValue(true, false);
        UpdateSliderUI(true);
    } else if (switchUI) {
        // When the switch was on, this flips it off through its callback.
        switchUI->UpdateToggleValue(false, true);
    }
    Report(value);
}

void BaseContainerVolume::OnSliderPointerUp() {
    if (slider) UpdateVolume(slider->value());
}

void BaseContainerVolume::UpdateVolume(float volume) {
    // Letting go at 0 keeps the earlier level: after a release at 0.4 and then one at 0, _volume
    // is still 0.4.
    if (volume <= 0) return;
    _volume = volume;
    Report(volume);
}

void BaseContainerVolume::UpdateSliderUI(bool isOn) {
    // A drag calls this for every positive value, so only a change of state may start a tween.
    if (isOn == _sliderState) return;
    _sliderState = isOn;
    if (_sliderTweener) _sliderTweener->Kill(false);
    platform::UIEffect* effect = uiEffect;
    std::weak_ptr<platform::Component> alive = weak_from_this();
    // Full intensity is the off look; none is the plain slider.
    _sliderTweener = platform::Tweens::Value(isOn ? 1.0f : 0.0f, isOn ? 0.0f : 1.0f, kTweenDuration,
                                             [effect, alive](float v) {
                                                 if (!effect || alive.expired()) return;
                                                 effect->SetToneIntensity(v);
                                                 // Halfway, at v = 0.5, the tone intensity is 0.5 and
                                                 // the color intensity 0.2.
                                                 effect->SetColorIntensity(0.4f * v);
                                             });
}

void BaseContainerVolume::OnDestroy() {
    // The tween lambdas hold raw slider and effect pointers, so both tweens are stopped along with
    // the row.
    if (_sliderTweener) _sliderTweener->Kill(false);
    if (_valueTweener) _valueTweener->Kill(false);
    _sliderTweener.reset();
    _valueTweener.reset();
}

// Copies the widget pointers only, which name the original's widgets until RemapReferences runs.
// Volume, callback and tweens stay behind, so the copy needs its own SetupAsync.
std::shared_ptr<platform::Component> BaseContainerVolume::Clone() const {
    auto copy = std::make_shared<BaseContainerVolume>();
    copy->switchUI = switchUI;
    copy->slider = slider;
    copy->uiEffect = uiEffect;
    return copy;
}

void BaseContainerVolume::RemapReferences(const platform::CloneMap& map) {
    switchUI = map.MapComponent(switchUI);
    slider = map.MapComponent(slider);
    uiEffect = map.MapComponent(uiEffect);
}

// Null rows are skipped; the others are started first and then awaited together. Each callback is
// moved into its own row, while token is copied because both rows take it.
platform::Task<> ContainerVolumeSetting::SetupAsync(State state, platform::CancellationToken token) {
    std::vector<platform::Task<>> started;
    if (volumeSound)
        started.push_back(
            volumeSound->SetupAsync({state.volumeSound, std::move(state.onChangedVolumeSound)}, token));
    if (volumeBGM)
        started.push_back(
            volumeBGM->SetupAsync({state.volumeMusic, std::move(state.onChangedVolumeMusic)}, token));
    co_await platform::WhenAll(std::move(started));
}

std::shared_ptr<platform::Component> ContainerVolumeSetting::Clone() const {
    auto copy = std::make_shared<ContainerVolumeSetting>();
    copy->volumeSound = volumeSound;
    copy->volumeBGM = volumeBGM;
    return copy;
}

void ContainerVolumeSetting::RemapReferences(const platform::CloneMap& map) {
    volumeSound = map.MapComponent(volumeSound);
    volumeBGM = map.MapComponent(volumeBGM);
}

}  // namespace Game::MetaUI::Home::HomeSettings
