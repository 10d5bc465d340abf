#pragma once

#include "platform/ui/selectable.h"

namespace platform {

class RectTransform;

// A horizontal value control: a value between min and max (whole numbers when asked), a fill
// and a handle that follow its normalised value, and a track that sets it from the pointer on
// press and drag. Every change of the value is reported; the pointer-up of Selectable tells the
// release (where the volume settings save).
class Slider : public Selectable, public IDragHandler {
public:
    struct Settings {
        float minValue = 0;
        float maxValue = 1;
        bool wholeNumbers = false;
        float value = 0;
        RectTransform* fillRect = nullptr;
        RectTransform* handleRect = nullptr;
    };
    const Settings& settings() const noexcept { return settings_; }

    float minValue() const noexcept { return settings_.minValue; }
    float maxValue() const noexcept { return settings_.maxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const noexcept { return settings_.wholeNumbers; }
    void SetWholeNumbers(bool on);

    float value() const noexcept { return settings_.value; }
    // Clamped (and rounded with whole numbers); reports the change.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    RectTransform* fillRect() const noexcept { return settings_.fillRect; }
    void SetFillRect(RectTransform* rt);
    RectTransform* handleRect() const noexcept { return settings_.handleRect; }
    void SetHandleRect(RectTransform* rt);

    UiEvent<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    std::shared_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals() const;
    void SetFromPointer(Vector2 screen);

    Settings settings_;
};

}  // namespace platform
