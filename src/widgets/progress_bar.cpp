/*
 * Draws a bar by resizing its fill, at once or with a tween, and writes the optional text. The
 * current value is clamped against the stored maximum when it is set, so SetMaxValue has to come
 * before SetCurrentValueImmediate or TweenCurrentValue; under the initial maximum of 0 they store
 * 0. A new fill movement first kills the one running. Clones take the settings but not the prefix
 * or the values.
 */
#include "widgets/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Game::Widgets {

float ProgressBar::Clamp(float value) const {
    if (std::isnan(value)) return 0;  // std::clamp would hand a NaN back
    // A negative maximum counts as 0, because std::clamp needs an upper bound that is not below
    // the lower.
    return std::clamp(value, 0.0f, std::max(_maxValue, 0.0f));
}

float ProgressBar::FullWidth() const {
    return settings.fillContainer ? settings.fillContainer->size().x : 0.0f;
}

float ProgressBar::TargetWidth(float current) const {
    // A maximum of 0 has no ratio; it draws the minimum.
    if (_maxValue == 0) return kMinimumFillWidth;
    // With a full width of 200, a maximum of 50 and a current of 25 this is 200 / 2 = 100. A
    // current of 0 makes the divisor infinite and the width 0, which the floor lifts to 20.
    const float width = FullWidth() / (_maxValue / current);
    // Caught before std::max, which would return a NaN given as its first argument.
    if (std::isnan(width)) return kMinimumFillWidth;
    return std::max(width, kMinimumFillWidth);
}

void ProgressBar::TweenFillTo(float width) {
    if (!settings.fill) return;
    platform::Tweens::Kill(settings.fill);
    platform::Tweens::SizeDelta(settings.fill, {width, 0}, settings.style.fillDuration)
        ->SetEase(settings.style.easeType);
}

ProgressBar& ProgressBar::SetPrefix(std::string prefix) {
    _prefix = std::move(prefix);
    return *this;
}

ProgressBar& ProgressBar::SetMaxValue(float maxValue) {
    _maxValue = maxValue;
    return *this;
}

// Leaves the text as it was; UpdateValue refreshes it.
ProgressBar& ProgressBar::SetCurrentValueImmediate(float currentValue) {
    _currentValue = Clamp(currentValue);
    if (settings.fill) {
        platform::Tweens::Kill(settings.fill);
        settings.fill->SetSizeDelta({TargetWidth(_currentValue), 0});
    }
    return *this;
}

ProgressBar& ProgressBar::TweenCurrentValue(float currentValue) {
    _currentValue = Clamp(currentValue);
    TweenFillTo(TargetWidth(_currentValue));
    return UpdateValue();
}

ProgressBar& ProgressBar::TweenMaxValue(float maxValue) {
    _maxValue = maxValue;
    TweenFillTo(TargetWidth(_currentValue));
    return UpdateValue();
}

ProgressBar& ProgressBar::UpdateFill(float percent) {
    // `percent` is a fraction: 0.5 of a 200-unit container gives 100. The stored values do not
    // change, and a fraction above 1 overfills.
    TweenFillTo(std::max(FullWidth() * percent, kMinimumFillWidth));
    return *this;
}

ProgressBar& ProgressBar::UpdateValue() {
    return UpdateValue(_currentValue, _maxValue);
}

namespace {

// Rounded up and held inside the integer range: a value beyond it reads as the nearest end,
// one that is not a number as 0 (a cast of either would be undefined).
int32_t ShownValue(float value) {
    if (std::isnan(value)) return 0;
    // 12.1 shows as 13. The limits are compared as doubles, which hold both int32_t ends exactly,
    // while a float cannot hold the maximum.
    const double up = std::ceil(static_cast<double>(value));
    if (up >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (up <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(up);
}

}  // namespace

ProgressBar& ProgressBar::UpdateValue(float currentValue, float maxValue) {
    // The int32_t results select the integer overload; floats would call this one again without
    // end.
    return UpdateValue(ShownValue(currentValue), ShownValue(maxValue));
}

ProgressBar& ProgressBar::UpdateValue(int32_t currentValue, int32_t maxValue) {
    if (!settings.isHasValueText || !settings.valueTxt) return *this;
    // Brings the text back after MaxValue has hidden it.
    settings.valueTxt->gameObject().SetActive(true);
    settings.valueTxt->SetText(_prefix + std::to_string(currentValue) + "/" + std::to_string(maxValue));
    return *this;
}

ProgressBar& ProgressBar::MaxValue() {
    if (settings.valueTxt) settings.valueTxt->gameObject().SetActive(false);
    TweenFillTo(std::max(FullWidth(), kMinimumFillWidth));
    return *this;
}

std::shared_ptr<platform::Component> ProgressBar::Clone() const {
    auto copy = std::make_shared<ProgressBar>();
    copy->settings = settings;
    return copy;
}

void ProgressBar::RemapReferences(const platform::CloneMap& map) {
    // The mapping goes through the game object, so the pointer is dereferenced and has to be
    // checked first.
    if (settings.fillContainer)
        settings.fillContainer = platform::AsRect(map.Map(&settings.fillContainer->gameObject()));
    if (settings.fill) settings.fill = platform::AsRect(map.Map(&settings.fill->gameObject()));
    settings.valueTxt = map.MapComponent(settings.valueTxt);
}

}  // namespace Game::Widgets
