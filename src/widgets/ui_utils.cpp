/*
 * Builds the display texts of the UI and offers helpers for positions, listeners and tweens. Many
 * methods hand straight over to the kit's UIUtils; the others fill composite patterns with
 * numbers, shortened numbers or enum names. The sequence methods turn a config into a tween
 * sequence, and their Async counterparts build the same sequence and wait for it. The hashes at
 * the end let the two configs serve as keys in unordered containers.
 */
#include "widgets/ui_utils.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "core/utilities/big_number_visualizer.h"
#include "kit/localization/localize_utility.h"
#include "kit/ui/ui_utils.h"
#include "platform/enums/enum.h"
#include "platform/localization/composite_format.h"
#include "platform/scene/camera.h"
#include "platform/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "widgets/color_utils.h"

namespace Game::Widgets {

namespace {

using platform::FormatArgument;
using KitUIUtils = Quendar::Core::Utils::UIUtils;

// The span just points into the braced list, whose array lives until the calling expression ends.
// That is long enough here, since the result is a string of its own.
std::string Format(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    return platform::CompositeFormat(format,
                                     std::span<const FormatArgument>(arguments.begin(), arguments.size()));
}

// The cast to unsigned char is needed because std::tolower is undefined for negative char values,
// which non-ASCII bytes can be. The text is handled byte by byte, so in the default "C" locale
// just A to Z change.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Mixes the value's hash with shifted copies of the running seed, which makes the order count: the
// same two values fed in the other way round generally give another result.
template <class T>
void HashCombine(size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

// The stat, stamina and power texts in this file share this call, so a change here alters them
// together.
std::string UIUtils::Shortened(float value) {
    return Quendar::Core::BigNumberVisualizer::Convert(value, 1);
}

std::string UIUtils::FormattedStatNumber(StatType statType, float number) {
    const std::string name = platform::EnumName(statType);
    // The two critical stats pass the raw number, which leaves its formatting to the pattern.
    // Other stats are shortened to text first, so a number format in STAT_PATTERN would have no
    // number to work on.
    if (statType == StatType::CriticalChance || statType == StatType::CriticalDamage)
        return Format(PERCENTAGE_STAT_PATTERN, {name, number});
    return Format(STAT_PATTERN, {name, Shortened(number)});
}

std::string UIUtils::FormattedPercentageNumber(float number) {
    return KitUIUtils::FormattedPercentageNumber(number);
}
std::string UIUtils::FormattedLevelNumberWithPrefix(float number) {
    return Format(LEVEL_PATTERN, {number});
}
std::string UIUtils::FormattedLevelNumber(int32_t number) {
    return KitUIUtils::FormattedLevelNumber(number);
}
std::string UIUtils::FormattedProductionRate(float number, const std::string& timeUnit) {
    return KitUIUtils::FormattedProductionRate(number, timeUnit);
}
std::string UIUtils::FormattedStaminaNumber(float number, float max) {
    return Format(STAMINA_PATTERN, {Shortened(number), Shortened(max)});
}
std::string UIUtils::FormattedStaminaNumberWithColor(float number, float max) {
    return Format(STAMINA_WITH_COLOR_PATTERN, {Shortened(number), Shortened(max)});
}
std::string UIUtils::FormattedAvailabilityNumber(int32_t number, int32_t max, bool available) {
    // The colour text is argument {0}, which puts number at {1} and max at {2} in the pattern.
    return Format(AVAILABILITY_PATTERN,
                  {ColorUtils::HexColorTextByAvailability().at(available), number, max});
}
std::string UIUtils::FormattedSale(const std::string& text) {
    return Format(SALE_PATTERN, {text});
}

// Chapter 3 looks up "chapter_name_3" and gives "3. " followed by the localized name. The id is
// taken by value and its text is a local, so both live in the coroutine's frame while the look-up
// is awaited.
platform::Task<std::string> UIUtils::LocalizedChapterName(int32_t chapterId,
                                                          platform::CancellationToken cancellationToken) {
    const std::string id = std::to_string(chapterId);
    std::string name = co_await LocalizeUtility::GetLocalizeStringAsync(
        LocalizeUtility::RETENTION_UI, "chapter_name_" + id, std::move(cancellationToken));
    co_return id + ". " + name;
}

std::string UIUtils::FormattedChapterSurvivalDay(int32_t day) {
    const FormatArgument args[] = {day};
    return LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "text_survival_day", args);
}
std::string UIUtils::FormattedIdleRewardsTitle(int32_t hours) {
    // This sentence is fixed English in the code, unlike the survival day text above, which comes
    // from the localization table.
    return Format(
        "Complete higher chapters to earn more rewards.\nIdle Rewards can accumulate for up to {0} hours.",
        {hours});
}
std::string UIUtils::FormattedCp(float power) {
    return "<sprite index=0> " + Shortened(power);
}
std::string UIUtils::FormattedStatHeader(StatType statType) {
    // Lower-casing comes after the formatting, so capitals in the pattern itself are lowered along
    // with the stat's name.
    return Lower(Format(STAT_HEADER_PATTERN, {platform::EnumName(statType)}));
}
std::string UIUtils::FormattedStatDescription(StatType statType) {
    return Lower(Format(STAT_DES_PATTERN, {platform::EnumName(statType)}));
}
std::string UIUtils::FormattedPerkHeader(int32_t id) {
    return KitUIUtils::FormattedPerkHeader(id);
}
std::string UIUtils::FormattedPerkDescription(int32_t id) {
    return KitUIUtils::FormattedPerkDescription(id);
}
std::string UIUtils::FormattedChapterChest(int32_t chapter) {
    return Format(CHAPTER_PATTERN, {chapter});
}
std::string UIUtils::FormattedChapterChestSurviveText(int32_t day, int32_t chapter) {
    // The day is {0} and the chapter {1}; the two are both integers, so swapping them would still
    // compile.
    return Format(CHAPTER_SURVIVE_TEXT_PATTERN, {day, chapter});
}
std::string UIUtils::FormattedChapterChestCompleteText(int32_t chapter) {
    return Format(CHAPTER_CLEAR_TEXT_PATTERN, {chapter});
}

// Shows just the largest unit that is not zero, cut off rather than rounded: 90 minutes read "1h",
// and 1 day 23 hours read "1d".
std::string UIUtils::FormattedTimeSpanShort(Quendar::Core::TickSpan span) {
    using namespace std::chrono;
    const bool negative = span.count() < 0;
    // The units are taken from the magnitude and the sign is put back at the end, so the branches
    // below need not deal with negative counts.
    const auto magnitude = negative ? -span : span;
    // Days are the top unit and are not wrapped, so 400 days read "400d"; the smaller units are
    // reduced to what is left over from the next larger one.
    const auto days = duration_cast<duration<int64_t, std::ratio<86400>>>(magnitude).count();
    const auto hours = duration_cast<std::chrono::hours>(magnitude).count() % 24;
    const auto minutes = duration_cast<std::chrono::minutes>(magnitude).count() % 60;
    const auto seconds = duration_cast<std::chrono::seconds>(magnitude).count() % 60;
    std::string text;
    if (days != 0)
        text = std::to_string(days) + "d";
    else if (hours != 0)
        text = std::to_string(hours) + "h";
    else if (minutes != 0)
        text = std::to_string(minutes) + "m";
    else
        text = std::to_string(seconds) + "s";
    // A span of -90 seconds reads "-1m". One of -0.5 seconds comes out as "0s", where the minus is
    // dropped to avoid "-0s".
    return negative && text != "0s" ? "-" + text : text;
}
std::string UIUtils::FormattedMailSent(Quendar::Core::TickSpan span) {
    return Format(MAIL_SENT_AGO, {FormattedTimeSpanShort(span)});
}
std::string UIUtils::FormattedMailExpired(Quendar::Core::TickSpan span) {
    // A negative span keeps its minus sign inside the message, so a caller that wants none has to
    // pass a positive span.
    return Format(MAIL_EXPIRED, {FormattedTimeSpanShort(span)});
}
std::string UIUtils::FormattedGainPassive(int32_t id) {
    return Format(PASSIVE_DES_PATTERN, {id});
}
std::string UIUtils::FormattedMaxLevel(float textSize) {
    // The size tag stays open, so text appended after this takes the same size.
    return Format("<size={0}>MAX", {textSize});
}
std::string UIUtils::FormattedChapterPack(int32_t chapterId) {
    // D3 pads to at least three digits: chapter 7 gives "pack_chap_007", while 1234 keeps its
    // four.
    return Format("pack_chap_{0:D3}", {chapterId});
}
std::string UIUtils::FormattedSignInButtonText(SignInType type, bool signedIn) {
    return Format(signedIn ? SIGNED_IN_PATTERN : NOT_SIGN_IN_PATTERN, {platform::EnumName(type)});
}

std::string UIUtils::GetIcon(const std::string& spriteName) {
    return KitUIUtils::GetIcon(spriteName);
}
std::string UIUtils::GetEconomyIcon(const std::string& spriteName) {
    // Callers pass the name without its prefix: "coin" gives "<sprite name=eco_coin>", and a name
    // that already starts with "eco_" would get it twice.
    return "<sprite name=eco_" + spriteName + ">";
}
std::string UIUtils::WithIcon(const std::string& text, const std::string& spriteName) {
    return KitUIUtils::WithIcon(text, spriteName);
}
std::string UIUtils::WithIcon(const std::string& text, int32_t index) {
    return KitUIUtils::WithIcon(text, index);
}
std::string UIUtils::WrapInTag(const std::string& text, const std::string& tag) {
    return KitUIUtils::WrapInTag(text, tag);
}
std::string UIUtils::WrapInTagWithValue(const std::string& text, const std::string& tag,
                                        const std::string& value) {
    return KitUIUtils::WrapInTagWithValue(text, tag, value);
}
std::string UIUtils::WithGradient(const std::string& text, const std::string& gradientName) {
    return WrapInTagWithValue(text, "gradient", gradientName);
}

platform::Vector2 UIUtils::WorldToUISpacePosition(const platform::Camera& mainCamera,
                                                  const platform::RectTransform& canvasRect,
                                                  platform::Vector3 worldPos) {
    return KitUIUtils::WorldToUISpacePosition(mainCamera, canvasRect, worldPos);
}
platform::Vector3 UIUtils::GetRectCenterWorldPosition(const platform::RectTransform& rect) {
    return KitUIUtils::GetRectTransformCenterWorldPosition(rect);
}
platform::Vector3 UIUtils::GetLocalUIPositionFromRect(const platform::RectTransform& rect,
                                                      const platform::RectTransform& parentRect) {
    return KitUIUtils::GetLocalUIPositionFromRect(rect, parentRect);
}
// Turns the screen point into a fraction of the screen and scales that to the canvas, with the
// origin at the canvas centre. On a screen 1920 wide, x = 1440 is 0.75, which on a canvas 1000
// wide gives 750 - 500 = 250.
platform::Vector2 UIUtils::WorldSpaceToCanvas(const platform::RectTransform& canvasRect,
                                              const platform::Camera& camera, platform::Vector3 worldPos) {
    const platform::Vector3 screen = camera.WorldToScreenPoint(worldPos);
    const platform::Vector2 screenSize = platform::Screen::Size();
    // A screen without width or height would divide by zero; the fraction is then 0, which puts
    // the point at the left or bottom edge.
    const float vx = screenSize.x > 0 ? screen.x / screenSize.x : 0;
    const float vy = screenSize.y > 0 ? screen.y / screenSize.y : 0;
    const float w = canvasRect.rect().width, h = canvasRect.rect().height;
    return {vx * w - w / 2, vy * h - h / 2};
}
void UIUtils::Resize(platform::Image& image, platform::Vector2 maxSize) {
    KitUIUtils::Resize(image, maxSize);
}
void UIUtils::AutoHideHorizontalIfElementsOnScreen(platform::ScrollRect& scrollRect,
                                                   const platform::RectTransform& canvasParent,
                                                   int32_t numberElement, float elementSpacing,
                                                   float elementSize) {
    KitUIUtils::AutoHideHorizontalIfElementsOnScreen(scrollRect, canvasParent, numberElement, elementSpacing,
                                                     elementSize);
}
void UIUtils::Inject(platform::Slider& slider, const void* key, std::function<void(float)> onValueChanged) {
    KitUIUtils::Inject(slider, key, std::move(onValueChanged));
}
void UIUtils::Inject(platform::Toggle& toggle, const void* key, std::function<void(bool)> onClick) {
    // Removing first makes a repeated call with the same key replace the earlier callback instead
    // of adding a second one. It works only if the caller passes the same key again.
    toggle.onValueChanged.RemoveListener(key);
    toggle.onValueChanged.AddListener(key, std::move(onClick));
}

platform::SequencePtr UIUtils::ScaleUpAndBackSequence(platform::Transform& transform,
                                                      const ScaleConfig& config) {
    // The fields are passed by position, so their order has to match the kit's constructor; two
    // swapped floats would compile unnoticed.
    return KitUIUtils::ScaleUpAndBackSequence(
        transform,
        KitUIUtils::ScaleConfig(config.ScaleUp, config.ScaleUpDuration, config.EaseUp, config.ScaleDown,
                                config.ScaleDownDuration, config.EaseDown, config.WaitTimeBetween));
}
// The config is taken by value because a coroutine keeps its own copy of such parameters, so the
// caller's object may go away. The transform is a reference and has to exist when the body runs.
// The local sequence pointer keeps the sequence held during the wait.
platform::Task<> UIUtils::ScaleUpAndBackAsync(platform::Transform& transform, ScaleConfig config,
                                              platform::CancellationToken cancellationToken) {
    auto sequence = ScaleUpAndBackSequence(transform, config);
    co_await sequence->AwaitCompletion(std::move(cancellationToken));
}
platform::SequencePtr UIUtils::FadeSequence(platform::CanvasGroup& canvasGroup, const FadeConfig& config) {
    // Copied field by field by name, so the order does not matter here, but a field added to
    // FadeConfig needs a line here and one in its hash below.
    KitUIUtils::FadeConfig kit;
    kit.FadeStartAlpha = config.FadeStartAlpha;
    kit.FadeStartDuration = config.FadeStartDuration;
    kit.FadeEnd = config.FadeEnd;
    kit.FadeEndDuration = config.FadeEndDuration;
    kit.WaitTimeBetween = config.WaitTimeBetween;
    return KitUIUtils::FadeSequence(canvasGroup, kit);
}
platform::Task<> UIUtils::FadeAsync(platform::CanvasGroup& canvasGroup, FadeConfig config,
                                    platform::CancellationToken cancellationToken) {
    auto sequence = FadeSequence(canvasGroup, config);
    co_await sequence->AwaitCompletion(std::move(cancellationToken));
}

}  // namespace Game::Widgets

// Equal configs must give equal hashes, so a field that equality ignores must not be mixed in
// here. HashCombine sits in an unnamed namespace, yet within this file it can still be reached
// through Game::Widgets.
size_t std::hash<Game::Widgets::UIUtils::ScaleConfig>::operator()(
    const Game::Widgets::UIUtils::ScaleConfig& c) const noexcept {
    size_t seed = 0;
    Game::Widgets::HashCombine(seed, c.ScaleUp);
    Game::Widgets::HashCombine(seed, c.ScaleUpDuration);
    // Both eases go in as their integer values, in the same way as the floats around them.
    Game::Widgets::HashCombine(seed, static_cast<int>(c.EaseUp));
    Game::Widgets::HashCombine(seed, c.ScaleDown);
    Game::Widgets::HashCombine(seed, c.ScaleDownDuration);
    Game::Widgets::HashCombine(seed, static_cast<int>(c.EaseDown));
    Game::Widgets::HashCombine(seed, c.WaitTimeBetween);
    return seed;
}
// Follows the same scheme as the hash above: start from zero and mix the fields in a fixed order,
// so that swapped start and end durations generally hash differently.
size_t std::hash<Game::Widgets::UIUtils::FadeConfig>::operator()(
    const Game::Widgets::UIUtils::FadeConfig& c) const noexcept {
    size_t seed = 0;
    Game::Widgets::HashCombine(seed, c.FadeStartAlpha);
    Game::Widgets::HashCombine(seed, c.FadeStartDuration);
    Game::Widgets::HashCombine(seed, c.FadeEnd);
    Game::Widgets::HashCombine(seed, c.FadeEndDuration);
    Game::Widgets::HashCombine(seed, c.WaitTimeBetween);
    return seed;
}
