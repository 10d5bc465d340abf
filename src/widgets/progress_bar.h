#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/tween/ease.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {

// A horizontal bar whose fill follows current ÷ maximum with a tween, with an optional
// "current/maximum" text. The fill is never narrower than 20 units, also at 0 (and with a
// maximum of 0, where the ratio means nothing). Setters return the bar for chaining.
class ProgressBar : public platform::Component {
public:
    struct Style {
        float fillDuration = 0.2f;
        platform::Ease easeType = platform::Ease::Linear;
        friend bool operator==(const Style&, const Style&) = default;
    };

    struct Settings {
        platform::RectTransform* fillContainer = nullptr;  // its present width is a full bar
        platform::RectTransform* fill = nullptr;
        bool isHasValueText = false;
        platform::Text* valueTxt = nullptr;
        Style style;
    };
    Settings settings;

    static constexpr const char* PATTERN = "{0}/{1}";
    static constexpr float kMinimumFillWidth = 20;

    ProgressBar& SetPrefix(std::string prefix);
    ProgressBar& SetMaxValue(float maxValue);
    ProgressBar& SetCurrentValueImmediate(float currentValue);
    ProgressBar& TweenCurrentValue(float currentValue);
    // The stored current value is not re-clamped: lowering the maximum under it reads "50/40"
    // and overfills until the next current-value update.
    ProgressBar& TweenMaxValue(float maxValue);
    ProgressBar& UpdateFill(float percent);
    ProgressBar& UpdateValue();
    ProgressBar& UpdateValue(float currentValue, float maxValue);
    ProgressBar& UpdateValue(int32_t currentValue, int32_t maxValue);
    ProgressBar& MaxValue();

    float CurrentValueStored() const noexcept { return _currentValue; }
    float MaxValueStored() const noexcept { return _maxValue; }
    const std::string& Prefix() const noexcept { return _prefix; }
    // The fill width for `current` under the stored maximum, the 20-unit floor applied.
    float TargetWidth(float current) const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    float Clamp(float value) const;
    float FullWidth() const;
    void TweenFillTo(float width);

    std::string _prefix;
    float _maxValue = 0;
    float _currentValue = 0;
};

}  // namespace Game::Widgets
