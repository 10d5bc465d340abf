#pragma once

#include "kit/audio/core_sfx_id.h"
#include "kit/audio/g_audio.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace Game::Widgets {

// A toggle that stands for one enum value: it reports (value, on) and clicks on every press.
template <class T>
class GenericToggle : public platform::Component, public platform::IPointerDownHandler {
public:
    platform::Toggle* toggle = nullptr;
    platform::UiEvent<T, bool> onValueChanged;

    // Binds the value once; later calls keep the first value and leave the listeners alone.
    virtual void Initialize(T value) {
        if (_initialized) return;
        _value = value;
        _initialized = true;
        if (!toggle) return;
        toggle->onToggleChanged.RemoveAllListeners();
        toggle->onToggleChanged.AddListener(this, [this](platform::Toggle& t) { OnToggleChange(t); });
    }

    virtual void OnToggleChange(platform::Toggle& changed) { onValueChanged.Invoke(_value, changed.isOn()); }

    // With isSendCallback the toggle's events fire even when nothing changes; without, never.
    void SetOn(bool value, bool isSendCallback) {
        if (toggle) toggle->ForceSet(value, isSendCallback);
    }

    void OnPointerDown(platform::PointerEventData&) override {
        Quendar::Audio::GAudio::PlayAudio(Quendar::Audio::CoreSfxId::OnButtonClick);
    }

    T value() const noexcept { return _value; }
    bool initialized() const noexcept { return _initialized; }

    // A copy keeps its toggle (remapped into the copy); the value is bound again by Initialize.
    std::shared_ptr<platform::Component> Clone() const override {
        auto copy = std::make_shared<GenericToggle>();
        copy->toggle = toggle;
        return copy;
    }
    void RemapReferences(const platform::CloneMap& map) override { toggle = map.MapComponent(toggle); }

protected:
    T _value{};
    bool _initialized = false;
};

}  // namespace Game::Widgets
