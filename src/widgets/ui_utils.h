/*
 * Gives screens static helpers that turn numbers, ids and time spans into rich text, map world
 * positions to UI positions, bind slider and toggle listeners, and build scale and fade tweens.
 * The text methods fill the pattern constants declared first in the class. A tween is described by
 * a small config value, which goes either to a method returning the sequence or to an awaitable
 * one that takes a cancellation token. The class holds no mutable state, so its calls need no
 * order among themselves. Both configs have equality and a std::hash, so they can serve as keys of
 * unordered containers.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "config/types/sign_in_type.h"
#include "config/types/stat_type.h"
#include "core/time/date_time.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace platform {
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Toggle;
class Transform;
}  // namespace platform

namespace Game::Widgets {

// The screens' shared texts (numbers, labels, rich-text tags), UI positions, the scale and fade
// sequences and listener binding. Not the kit's class of the same name, which it calls where the
// two do the same.
class UIUtils {
public:
    // Members are static, so the deleted constructor keeps an instance from being made by mistake.
    UIUtils() = delete;

    // One scale up and back: a target, a duration and an ease for each half, plus the wait between
    // them. The constructor takes away the default one, so a caller must give all the values.
    struct ScaleConfig {
        float ScaleUp;
        float ScaleUpDuration;
        platform::Ease EaseUp;
        float ScaleDown;
        float ScaleDownDuration;
        platform::Ease EaseDown;
        float WaitTimeBetween;

        // Scales, durations and the wait are plain floats: swapping two of them still compiles.
        // (1.2f, 0.1f, OutBack, 1, 0.2f, Linear, 0.05f) reaches 1.2 in 0.1 and returns to 1 in
        // 0.2.
        ScaleConfig(float scaleUp, float scaleUpDuration, platform::Ease easeUp, float scaleDown,
                    float scaleDownDuration, platform::Ease easeDown, float waitTimeBetween)
            : ScaleUp(scaleUp),
              ScaleUpDuration(scaleUpDuration),
              EaseUp(easeUp),
              ScaleDown(scaleDown),
              ScaleDownDuration(scaleDownDuration),
              EaseDown(easeDown),
              WaitTimeBetween(waitTimeBetween) {}
        // Compares member by member and floats exactly, so a computed value close to 0.1f makes a
        // different config. A new field joins the comparison by itself, but the hash has to be
        // extended by hand.
        friend bool operator==(const ScaleConfig&, const ScaleConfig&) = default;
    };

    // Stays an aggregate: it can be written as FadeConfig{0, 0, 0, 0, 0} in member order, or
    // created as zeros and then filled field by field.
    struct FadeConfig {
        float FadeStartAlpha = 0;
        float FadeStartDuration = 0;
        float FadeEnd = 0;
        float FadeEndDuration = 0;
        float WaitTimeBetween = 0;
        friend bool operator==(const FadeConfig&, const FadeConfig&) = default;
    };

    static constexpr const char* STAT_PATTERN = "<sprite name=icon_{0}> {1}";
    // The 0% format multiplies by 100 and drops the decimals, so the raw 0.25 goes in, not 25.
    static constexpr const char* PERCENTAGE_STAT_PATTERN = "<sprite name=icon_{0}> {1:0%}";
    static constexpr const char* PERCENTAGE_PATTERN = "{0:P3}";
    static constexpr const char* LEVEL_PATTERN = "Lv.{0}";
    // {0} is the whole colour value with its hash sign, {1} the number inside the coloured part,
    // {2} the maximum outside it.
    static constexpr const char* AVAILABILITY_PATTERN = "(<{0}>{1}</color>/{2})";
    static constexpr const char* PRODUCTION_RATE_PATTERN = "{0}/{1}";
    static constexpr const char* STAMINA_PATTERN = "{0}/{1}";
    static constexpr const char* STAMINA_WITH_COLOR_PATTERN = "<#69e4f3>{0}</color>/{1}";
    // The size tag has no closing tag, so text appended to the result falls inside it.
    static constexpr const char* SALE_PATTERN = "Value\n<size=46>{0}";
    static constexpr const char* INACTIVE_TEXT = "<#828A92>Inactive</color>";
    static constexpr const char* ACTIVE_TEXT = "<#9ce357>Active</color>";
    // {0} is the lower-cased stat name, or "perk" with its id.
    static constexpr const char* STAT_HEADER_PATTERN = "{0}_talent_name";
    static constexpr const char* STAT_DES_PATTERN = "{0}_talent_des";
    // Has no placeholder: the id is put after it, and the result fills the talent patterns (4:
    // perk4, then perk4_talent_name).
    static constexpr const char* PERK_PATTERN = "perk";
    static constexpr const char* CHAPTER_PATTERN = "Chapter {0}";
    // The day comes first and the chapter second, the same order as the arguments of
    // FormattedChapterChestSurviveText.
    static constexpr const char* CHAPTER_SURVIVE_TEXT_PATTERN =
        "Survive <#69e4f3>{0}</color> Days in <#69e4f3>Chapter {1}</color> to claim";
    static constexpr const char* CHAPTER_CLEAR_TEXT_PATTERN = "Clear <#69e4f3>Chapter {0}</color> to claim";
    static constexpr const char* MAIL_SENT_AGO = "Sent {0} ago";
    static constexpr const char* MAIL_EXPIRED = "Expired in {0}";
    static constexpr const char* PASSIVE_DES_PATTERN = "{0}_passive_des";
    static constexpr const char* SIGNED_IN_PATTERN = "{0} Linked";
    static constexpr const char* NOT_SIGN_IN_PATTERN = "Sign in with {0}";

    // Numbers are shortened as the big-number text with one decimal (9999, 10K, 12.3K).
    static std::string Shortened(float value);

    // CriticalChance and CriticalDamage as a whole percentage of the raw value (0.25: 25%).
    static std::string FormattedStatNumber(StatType statType, float number);
    // Takes a fraction and keeps three decimals: 0.12345 gives "12.345 %".
    static std::string FormattedPercentageNumber(float number);
    static std::string FormattedLevelNumberWithPrefix(float number);
    static std::string FormattedLevelNumber(int32_t number);
    static std::string FormattedProductionRate(float number, const std::string& timeUnit);
    // Both numbers go through the shortening, so a maximum of 12345 reads 12.3K.
    static std::string FormattedStaminaNumber(float number, float max);
    static std::string FormattedStaminaNumberWithColor(float number, float max);
    // The flag picks the colour of the first number: 3 of 5 with false gives #FF5752, 5 of 5 with
    // true gives #9CE357.
    static std::string FormattedAvailabilityNumber(int32_t number, int32_t max, bool available);
    static std::string FormattedSale(const std::string& text);
    // The id, ". ", then "chapter_name_<id>" of the retention table; the lookup's errors and
    // cancellation end the awaitable.
    static platform::Task<std::string> LocalizedChapterName(int32_t chapterId,
                                                            platform::CancellationToken cancellationToken);
    static std::string FormattedChapterSurvivalDay(int32_t day);
    static std::string FormattedIdleRewardsTitle(int32_t hours);
    // The icon is chosen by sprite index, not by name: 123456 gives "<sprite index=0> 123.4K".
    static std::string FormattedCp(float power);
    static std::string FormattedStatHeader(StatType statType);
    static std::string FormattedStatDescription(StatType statType);
    static std::string FormattedPerkHeader(int32_t id);
    static std::string FormattedPerkDescription(int32_t id);
    static std::string FormattedChapterChest(int32_t chapter);
    static std::string FormattedChapterChestSurviveText(int32_t day, int32_t chapter);
    static std::string FormattedChapterChestCompleteText(int32_t chapter);
    // The span's largest non-zero unit: "3d", "4h", "5m", "6s"; a zero span "0s".
    static std::string FormattedTimeSpanShort(Quendar::Core::TickSpan span);
    // Smaller units are dropped, so 76 hours read "Sent 3d ago".
    static std::string FormattedMailSent(Quendar::Core::TickSpan span);
    static std::string FormattedMailExpired(Quendar::Core::TickSpan span);
    static std::string FormattedGainPassive(int32_t id);
    // textSize goes into an opening size tag that is not closed: 40 gives "<size=40>MAX".
    static std::string FormattedMaxLevel(float textSize);
    // Padded to three digits only: 5 gives pack_chap_005, 1234 pack_chap_1234.
    static std::string FormattedChapterPack(int32_t chapterId);
    // signedIn chooses between the two sign-in patterns: "Google Linked" or "Sign in with Google".
    static std::string FormattedSignInButtonText(SignInType type, bool signedIn);

    static std::string GetIcon(const std::string& spriteName);
    // Puts eco_ before the name, so pass "gem" and not "eco_gem".
    static std::string GetEconomyIcon(const std::string& spriteName);
    // The icon after the text.
    static std::string WithIcon(const std::string& text, const std::string& spriteName);
    // The icon before the text.
    static std::string WithIcon(const std::string& text, int32_t index);
    // The tag is given without brackets: "x" and "b" give "<b>x</b>".
    static std::string WrapInTag(const std::string& text, const std::string& tag);
    static std::string WrapInTagWithValue(const std::string& text, const std::string& tag,
                                          const std::string& value);
    // The name goes into the opening tag alone: "x" and "fire" give "<gradient=fire>x</gradient>".
    static std::string WithGradient(const std::string& text, const std::string& gradientName);

    // Takes the camera first, while WorldSpaceToCanvas takes the canvas first; the types differ,
    // so a mixed-up call does not compile.
    static platform::Vector2 WorldToUISpacePosition(const platform::Camera& mainCamera,
                                                    const platform::RectTransform& canvasRect,
                                                    platform::Vector3 worldPos);
    static platform::Vector3 GetRectCenterWorldPosition(const platform::RectTransform& rect);
    static platform::Vector3 GetLocalUIPositionFromRect(const platform::RectTransform& rect,
                                                        const platform::RectTransform& parentRect);
    static platform::Vector2 WorldSpaceToCanvas(const platform::RectTransform& canvasRect,
                                                const platform::Camera& camera, platform::Vector3 worldPos);
    // Shrinks only; each axis is tested on the size read before the call.
    static void Resize(platform::Image& image, platform::Vector2 maxSize);
    // Sets horizontal scrolling both ways, so it can be called again when the number of elements
    // changes.
    static void AutoHideHorizontalIfElementsOnScreen(platform::ScrollRect& scrollRect,
                                                     const platform::RectTransform& canvasParent,
                                                     int32_t numberElement, float elementSpacing,
                                                     float elementSize);
    // The listener of `key` is removed before it is added, so repeated calls bind it once.
    static void Inject(platform::Slider& slider, const void* key, std::function<void(float)> onValueChanged);
    // A std::function cannot be compared with another, so the key is what identifies the listener;
    // pass the same pointer on each call for the same binding.
    static void Inject(platform::Toggle& toggle, const void* key, std::function<void(bool)> onClick);

    // The awaitable forms kill their sequence when the token is cancelled.
    static platform::SequencePtr ScaleUpAndBackSequence(platform::Transform& transform,
                                                        const ScaleConfig& config);
    // The config is taken by value, so the task does not depend on the caller's copy. The
    // transform is a reference and has to outlive the task.
    static platform::Task<> ScaleUpAndBackAsync(platform::Transform& transform, ScaleConfig config,
                                                platform::CancellationToken cancellationToken = {});
    static platform::SequencePtr FadeSequence(platform::CanvasGroup& canvasGroup, const FadeConfig& config);
    // As with the scale form, the config is copied and the canvas group must live until the task
    // ends.
    static platform::Task<> FadeAsync(platform::CanvasGroup& canvasGroup, FadeConfig config,
                                      platform::CancellationToken cancellationToken = {});
};

}  // namespace Game::Widgets

// Declared beside the class so that it is seen before an unordered container is first used with
// the config; a specialisation declared after such a use is ill-formed.
template <>
struct std::hash<Game::Widgets::UIUtils::ScaleConfig> {
    // Equal configs must give equal hashes, and 0.0f equals -0.0f, so hashing raw float bytes
    // would break the rule.
    size_t operator()(const Game::Widgets::UIUtils::ScaleConfig& c) const noexcept;
};
template <>
struct std::hash<Game::Widgets::UIUtils::FadeConfig> {
    // Bound by the same rule as the scale hash: whatever operator== treats as equal has to hash
    // alike.
    size_t operator()(const Game::Widgets::UIUtils::FadeConfig& c) const noexcept;
};
