#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/event.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Transform;
}  // namespace platform

// The kit's own UI helpers (the widgets have a different UIUtils of their own).
namespace Quendar::Core::Utils {

class UIUtils {
public:
    UIUtils() = delete;

    enum class BtnFlag : int32_t { None = 0, Async = 1, Debounce = 2, Throttle = 4 };

    // How long a debounced click waits and a throttled one blocks, in scaled seconds.
    static constexpr double kClickWindow = 0.3;

    // A button's click wiring, applied by Inject or InjectAsync.
    struct BtnConfig {
        platform::Button* _button = nullptr;
        std::function<platform::Task<>(platform::CancellationToken)> _asyncTask;
        std::function<void()> _action;
        BtnFlag _flag = BtnFlag::None;

        // Each passing click awaits `onClick`; clicks arriving meanwhile wait their turn.
        [[nodiscard]] platform::Subscription InjectAsync(
            std::function<platform::Task<>(platform::CancellationToken)> onClick);
        // Each passing click calls `onClick`.
        [[nodiscard]] platform::Subscription Inject(std::function<void()> onClick);
    };

    struct ScaleConfig {
        float ScaleUp = 1;
        float ScaleUpDuration = 0;
        platform::Ease EaseUp = platform::Ease::OutQuad;
        float ScaleDown = 1;
        float ScaleDownDuration = 0;
        platform::Ease EaseDown = platform::Ease::OutQuad;
        float WaitTimeBetween = 0;

        ScaleConfig() = default;
        ScaleConfig(float scaleUp, float scaleUpDuration, platform::Ease easeUp, float scaleDown,
                    float scaleDownDuration, platform::Ease easeDown, float waitTimeBetween)
            : ScaleUp(scaleUp),
              ScaleUpDuration(scaleUpDuration),
              EaseUp(easeUp),
              ScaleDown(scaleDown),
              ScaleDownDuration(scaleDownDuration),
              EaseDown(easeDown),
              WaitTimeBetween(waitTimeBetween) {}
    };

    struct FadeConfig {
        float FadeStartAlpha = 1;
        float FadeStartDuration = 0;
        float FadeEnd = 0;
        float FadeEndDuration = 0;
        float WaitTimeBetween = 0;
    };

    // Text formatters.
    static std::string FormattedPercentageNumber(double number);
    static std::string FormattedLevelNumberWithPrefix(int32_t number);
    static std::string FormattedLevelNumber(int32_t number);
    static std::string FormattedDay(int32_t day);
    static std::string FormattedProductionRate(double number, const std::string& timeFormat);
    static std::string FormattedCp(float powerStat);
    static std::string FormattedPerkHeader(int32_t id);
    static std::string FormattedPerkDescription(int32_t id);
    static std::string FormattedGainPassive(int32_t id);
    static std::string FormattedChapter(int32_t chapter);
    static std::string FormattedChapterSurviveText(int32_t day, int32_t chapter);
    static std::string FormattedChapterCompleteText(int32_t chapter);
    static std::string FormattedMailSent(const std::string& hour);
    static std::string FormattedMailExpired(const std::string& hour);
    static std::string GetIcon(const std::string& spriteName);
    // The text, then the sprite tag.
    static std::string WithIcon(const std::string& text, const std::string& spriteName);
    // The sprite tag, then the text.
    static std::string WithIcon(const std::string& text, int32_t index);
    static std::string WrapInTag(const std::string& text, const std::string& tag);
    static std::string WrapInTagWithValue(const std::string& text, const std::string& tag,
                                          const std::string& value);
    static std::string WithColor(const std::string& text, const std::string& colorHex);
    static std::string WithGradient(const std::string& text, const std::string& gradientName);

    // Geometry.
    static platform::Vector2 WorldToUISpacePosition(const platform::Camera& camera,
                                                    const platform::RectTransform& canvasRect,
                                                    platform::Vector3 worldPos);
    static platform::Vector3 GetRectTransformCenterWorldPosition(const platform::RectTransform& rect);
    static platform::Vector3 GetLocalUIPositionFromRect(const platform::RectTransform& rect,
                                                        const platform::Transform& parent);
    // Shrinks only, each axis tested on the size before the call.
    static void Resize(platform::Image& image, platform::Vector2 maxSize);
    // Horizontal scrolling is on exactly when more elements are given than fit the canvas.
    static void AutoHideHorizontalIfElementsOnScreen(platform::ScrollRect& scrollRect,
                                                     const platform::RectTransform& canvasParent,
                                                     int32_t numberElement, float elementSpacing,
                                                     float elementSize);

    // Tweens.
    static platform::SequencePtr ScaleUpAndBackSequence(platform::Transform& rect, const ScaleConfig& config);
    static platform::Task<> ScaleUpAndBackAsync(platform::Transform& rect, ScaleConfig config,
                                                platform::CancellationToken cancellation = {});
    static platform::SequencePtr FadeSequence(platform::CanvasGroup& canvasGroup, const FadeConfig& config);
    static platform::Task<> FadeAsync(platform::CanvasGroup& canvasGroup, FadeConfig config,
                                      platform::CancellationToken cancellation = {});

    // Button wiring. `key` names the handler, as a delegate's identity would: the listener of
    // that key is removed before the handler is added, so it is bound exactly once; others stay.
    static void Inject(platform::Button& button, const void* key, std::function<void()> onClick);
    // The same for a slider's value changes.
    static void Inject(platform::Slider& slider, const void* key, std::function<void(float)> onValueChanged);
    static BtnConfig WithConfig(platform::Button& button);
    static BtnConfig WithDebounce(platform::Button& button);
    static BtnConfig WithThrottle(platform::Button& button);

    // Replaces every click listener of the config's button with the wiring the flags ask for.
    [[nodiscard]] static platform::Subscription Apply(const BtnConfig& config);
};

constexpr UIUtils::BtnFlag operator|(UIUtils::BtnFlag a, UIUtils::BtnFlag b) {
    return static_cast<UIUtils::BtnFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr UIUtils::BtnFlag operator&(UIUtils::BtnFlag a, UIUtils::BtnFlag b) {
    return static_cast<UIUtils::BtnFlag>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr UIUtils::BtnFlag operator~(UIUtils::BtnFlag a) {
    return static_cast<UIUtils::BtnFlag>(~static_cast<int32_t>(a));
}
constexpr bool HasFlag(UIUtils::BtnFlag value, UIUtils::BtnFlag flag) {
    return (value & flag) == flag;
}

}  // namespace Quendar::Core::Utils
