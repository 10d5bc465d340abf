/*
 * Builds rich-text strings, converts and limits UI rectangles, assembles scale and fade tweens,
 * and wires click handlers to buttons. The formatters and geometry helpers keep no state; the
 * button part does. A BtnConfig gathers flags and a handler, and Apply turns it into a Wiring that
 * filters clicks by debounce or throttle, then runs the handler directly or through a queue. That
 * wiring ends when the returned subscription is disposed or the button is destroyed, whichever
 * comes first.
 */
#include "kit/ui/ui_utils.h"

#include <cmath>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

#include "core/utilities/big_number_visualizer.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/localization/composite_format.h"
#include "platform/scene/camera.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"

namespace Quendar::Core::Utils {

namespace {

using platform::FormatArgument;

// Lets callers pass arguments in braces. The span only views the list, which lives until the call
// returns.
std::string Format(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    return platform::CompositeFormat(format,
                                     std::span<const FormatArgument>(arguments.begin(), arguments.size()));
}

double Now() {
    return platform::FrameLoop::Main().Time();
}

// The running wiring of one button: clicks pass the debounce or throttle filter, then run the
// plain handler at once or join the queue of the asynchronous one.
struct Wiring : std::enable_shared_from_this<Wiring> {
    // A copy made by Apply, so later changes to the caller's BtnConfig do not reach a wiring
    // already in place.
    UIUtils::BtnConfig config;
    // One source covers both the debounce waits and the asynchronous handler, so a single Cancel
    // in Dispose stops them all.
    platform::CancellationTokenSource source;
    platform::CancellationRegistration onDestroy;
    // The number of the newest click. Each wait remembers its own number, so after clicks 1, 2 and
    // 3 only the wait holding 3 still matches.
    uint64_t debounceGeneration = 0;
    // Clicks before this time are dropped. Starting at -1 lets a first click through even when the
    // clock reads 0.
    double throttleUntil = -1;
    // Clicks that wait for their turn; the one being handled has already been taken off.
    int32_t queued = 0;
    bool running = false;
    bool disposed = false;

    // Debounce is tested first and returns, so a config with both flags never reaches the
    // throttle.
    void Click() {
        if (disposed) return;
        using F = UIUtils::BtnFlag;
        if (HasFlag(config._flag, F::Debounce)) {
            const uint64_t generation = ++debounceGeneration;
            // Older waits are not cancelled by a new click; they run out and find that their
            // number is no longer the newest.
            platform::LogFailures(PassAfterQuiet(shared_from_this(), generation)).Forget();
            return;
        }
        if (HasFlag(config._flag, F::Throttle)) {
            const double now = Now();
            if (now < throttleUntil) return;
            // Only a click that passes opens a window. Dropped clicks do not extend it, so steady
            // clicking still gets through once per window.
            throttleUntil = now + UIUtils::kClickWindow;
        }
        Pass();
    }

    // The last click of a burst passes once the button has been quiet for the window.
    static platform::Task<> PassAfterQuiet(std::shared_ptr<Wiring> self, uint64_t generation) {
        // The shared pointer keeps the wiring alive during the wait, and Dispose ends the wait
        // through the token.
        co_await platform::Delay(UIUtils::kClickWindow, self->source.Token());
        if (!self->disposed && self->debounceGeneration == generation) self->Pass();
    }

    // A plain handler runs inside this call. For an asynchronous one the click is only counted,
    // and a pump is started if none is running: of three quick clicks the first starts the pump
    // and the other two leave queued at 2.
    void Pass() {
        if (!HasFlag(config._flag, UIUtils::BtnFlag::Async)) {
            if (config._action) config._action();
            return;
        }
        ++queued;
        if (!running) platform::LogFailures(Pump(shared_from_this())).Forget();
    }

    // One asynchronous handler at a time, in the order the clicks passed.
    static platform::Task<> Pump(std::shared_ptr<Wiring> self) {
        // Set before the first suspension, so clicks that arrive while a handler waits see it and
        // do not start a second pump.
        self->running = true;
        while (!self->disposed && self->queued > 0) {
            // Taken off before the handler runs, so clicks made during the run add to a count of
            // waiting ones only.
            --self->queued;
            try {
                if (self->config._asyncTask) {
                    auto run = self->config._asyncTask(self->source.Token());
                    co_await run;
                }
            } catch (...) {
                // A failing handler is reported here and the loop goes on to the next click. A
                // cancellation is silent only after Dispose, where it is expected; at other times
                // it is logged like an error.
                auto error = std::current_exception();
                if (!(self->disposed && platform::IsCancellation(error))) platform::Console::Exception(error);
            }
        }
        // Nothing suspends between the loop's last test and this line, so a click on the same
        // thread either is seen by the loop or starts a new pump.
        self->running = false;
    }

    // Can be reached from both the button's destruction and the subscription, so a second call
    // does nothing. The flag is set before Cancel because cancelling may resume the handler at
    // once, and Pump then reads the flag to tell an expected cancellation from an error.
    void Dispose() {
        if (disposed) return;
        disposed = true;
        queued = 0;
        source.Cancel();
    }
};

}  // namespace

// --- Formatters ---

std::string UIUtils::FormattedPercentageNumber(double number) {
    // P3 multiplies by 100 and keeps three decimals: 0.12345 becomes "12.345 %".
    return Format("{0:P3}", {number});
}
std::string UIUtils::FormattedLevelNumberWithPrefix(int32_t number) {
    return "Lv." + std::to_string(number);
}
std::string UIUtils::FormattedLevelNumber(int32_t number) {
    return std::to_string(number);
}
std::string UIUtils::FormattedDay(int32_t day) {
    return std::to_string(day);
}
std::string UIUtils::FormattedProductionRate(double number, const std::string& timeFormat) {
    return Format("{0}/{1}", {number, timeFormat});
}
std::string UIUtils::FormattedCp(float powerStat) {
    return "<sprite index=0> " + BigNumberVisualizer::Convert(powerStat, 0);
}
std::string UIUtils::FormattedPerkHeader(int32_t id) {
    return "perk" + std::to_string(id) + "_talent_name";
}
std::string UIUtils::FormattedPerkDescription(int32_t id) {
    return "perk" + std::to_string(id) + "_talent_des";
}
std::string UIUtils::FormattedGainPassive(int32_t id) {
    return std::to_string(id) + "_passive_des";
}
std::string UIUtils::FormattedChapter(int32_t chapter) {
    return "Chapter " + std::to_string(chapter);
}
std::string UIUtils::FormattedChapterSurviveText(int32_t day, int32_t chapter) {
    // The first coloured span holds just the number of days, the second the word Chapter together
    // with its number.
    return "Survive <#69e4f3>" + std::to_string(day) + "</color> Days in <#69e4f3>Chapter " +
           std::to_string(chapter) + "</color> to claim";
}
std::string UIUtils::FormattedChapterCompleteText(int32_t chapter) {
    return "Clear <#69e4f3>Chapter " + std::to_string(chapter) + "</color> to claim";
}
std::string UIUtils::FormattedMailSent(const std::string& hour) {
    return "Sent " + hour + " ago";
}
std::string UIUtils::FormattedMailExpired(const std::string& hour) {
    return "Expired in " + hour;
}
std::string UIUtils::GetIcon(const std::string& spriteName) {
    return "<sprite name=" + spriteName + ">";
}
std::string UIUtils::WithIcon(const std::string& text, const std::string& spriteName) {
    return text + GetIcon(spriteName);
}
std::string UIUtils::WithIcon(const std::string& text, int32_t index) {
    return "<sprite index=" + std::to_string(index) + ">" + text;
}
std::string UIUtils::WrapInTag(const std::string& text, const std::string& tag) {
    return "<" + tag + ">" + text + "</" + tag + ">";
}
std::string UIUtils::WrapInTagWithValue(const std::string& text, const std::string& tag,
                                        const std::string& value) {
    // The value belongs to the opening tag alone; the closing tag repeats only the name, as in
    // <color=#FF0000>hot</color>.
    return "<" + tag + "=" + value + ">" + text + "</" + tag + ">";
}
std::string UIUtils::WithColor(const std::string& text, const std::string& colorHex) {
    // The colour is inserted as given, so the caller supplies the leading # as well.
    return WrapInTagWithValue(text, "color", colorHex);
}
std::string UIUtils::WithGradient(const std::string& text, const std::string& gradientName) {
    return WrapInTagWithValue(text, "gradient", gradientName);
}

// --- Geometry ---

platform::Vector2 UIUtils::WorldToUISpacePosition(const platform::Camera& camera,
                                                  const platform::RectTransform& canvasRect,
                                                  platform::Vector3 worldPos) {
    // A canvas drawn without a camera has its world units in screen pixels.
    const platform::Vector3 screen = camera.WorldToScreenPoint(worldPos);
    return canvasRect.WorldToLocalPoint({screen.x, screen.y});
}

platform::Vector3 UIUtils::GetRectTransformCenterWorldPosition(const platform::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre whatever the pivot
    // or rotation.
    return (corners[0] + corners[2]) * 0.5f;
}

platform::Vector3 UIUtils::GetLocalUIPositionFromRect(const platform::RectTransform& rect,
                                                      const platform::Transform& parent) {
    // Going through world space makes this work for a rectangle that is not a child of the given
    // parent.
    return parent.InverseTransformPoint(GetRectTransformCenterWorldPosition(rect));
}

void UIUtils::Resize(platform::Image& image, platform::Vector2 maxSize) {
    auto* rect = platform::AsRect(&image.transform());
    if (!rect) return;
    // Read once before either change. Each axis is then only ever reduced, and separately, so the
    // aspect ratio is not kept: 400 x 50 limited to 200 x 100 becomes 200 x 50.
    const platform::Vector2 size = rect->size();
    if (size.x > maxSize.x) rect->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, maxSize.x);
    if (size.y > maxSize.y) rect->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, maxSize.y);
}

void UIUtils::AutoHideHorizontalIfElementsOnScreen(platform::ScrollRect& scrollRect,
                                                   const platform::RectTransform& canvasParent,
                                                   int32_t numberElement, float elementSpacing,
                                                   float elementSize) {
    const float width = canvasParent.rect().width;
    // n elements take n sizes and n - 1 gaps, so adding one gap to the width makes the division
    // exact: (1080 + 20) / (20 + 200) = 5. Size plus spacing must be above zero.
    const auto fit =
        static_cast<int32_t>(std::floor((width + elementSpacing) / (elementSpacing + elementSize)));
    // Written on each call, so scrolling comes back when the number of elements grows past the
    // fit.
    scrollRect.settings().horizontal = numberElement > fit;
}

// --- Tweens ---

platform::SequencePtr UIUtils::ScaleUpAndBackSequence(platform::Transform& rect, const ScaleConfig& config) {
    // The steps run one after another, so the total time is both durations plus the wait. The last
    // scale is config.ScaleDown, not the scale the transform had before.
    auto sequence = platform::Tweens::Sequence();
    auto up = platform::Tweens::Scale(&rect, config.ScaleUp, config.ScaleUpDuration);
    up->SetEase(config.EaseUp);
    auto down = platform::Tweens::Scale(&rect, config.ScaleDown, config.ScaleDownDuration);
    down->SetEase(config.EaseDown);
    sequence->Append(up).AppendInterval(config.WaitTimeBetween).Append(down);
    return sequence;
}

platform::Task<> UIUtils::ScaleUpAndBackAsync(platform::Transform& rect, ScaleConfig config,
                                              platform::CancellationToken cancellation) {
    // The config is taken by value because the coroutine outlives the call; the transform is a
    // reference and has to last until the tween ends.
    auto sequence = ScaleUpAndBackSequence(rect, config);
    auto done = sequence->AwaitCompletion(std::move(cancellation));
    co_await done;
}

platform::SequencePtr UIUtils::FadeSequence(platform::CanvasGroup& canvasGroup, const FadeConfig& config) {
    auto sequence = platform::Tweens::Sequence();
    // Despite its name, FadeStartAlpha is where the first fade ends; it starts from the alpha the
    // group has at that time.
    auto in = platform::Tweens::Fade(&canvasGroup, config.FadeStartAlpha, config.FadeStartDuration);
    in->SetEase(platform::Ease::InBounce);
    // The second fade keeps the default ease new tweens are given.
    auto out = platform::Tweens::Fade(&canvasGroup, config.FadeEnd, config.FadeEndDuration);
    sequence->Append(in).AppendInterval(config.WaitTimeBetween).Append(out);
    return sequence;
}

platform::Task<> UIUtils::FadeAsync(platform::CanvasGroup& canvasGroup, FadeConfig config,
                                    platform::CancellationToken cancellation) {
    auto sequence = FadeSequence(canvasGroup, config);
    auto done = sequence->AwaitCompletion(std::move(cancellation));
    co_await done;
}

// --- Button wiring ---

void UIUtils::Inject(platform::Button& button, const void* key, std::function<void()> onClick) {
    // Removing by key first leaves at most one listener per key, so repeated calls do not stack
    // up. Listeners under other keys stay.
    button.onClick.RemoveListener(key);
    button.onClick.AddListener(key, std::move(onClick));
}

void UIUtils::Inject(platform::Slider& slider, const void* key, std::function<void(float)> onValueChanged) {
    slider.onValueChanged.RemoveListener(key);
    slider.onValueChanged.AddListener(key, std::move(onValueChanged));
}

UIUtils::BtnConfig UIUtils::WithConfig(platform::Button& button) {
    // Nothing changes on the button yet; that happens when Inject or InjectAsync applies the
    // config.
    return BtnConfig{&button, nullptr, nullptr, BtnFlag::None};
}
UIUtils::BtnConfig UIUtils::WithDebounce(platform::Button& button) {
    return BtnConfig{&button, nullptr, nullptr, BtnFlag::Debounce};
}
UIUtils::BtnConfig UIUtils::WithThrottle(platform::Button& button) {
    return BtnConfig{&button, nullptr, nullptr, BtnFlag::Throttle};
}

platform::Subscription UIUtils::BtnConfig::InjectAsync(
    std::function<platform::Task<>(platform::CancellationToken)> onClick) {
    _asyncTask = std::move(onClick);
    _flag = _flag | BtnFlag::Async;
    return Apply(*this);
}

platform::Subscription UIUtils::BtnConfig::Inject(std::function<void()> onClick) {
    _action = std::move(onClick);
    // Clearing the flag lets a config that was used with InjectAsync go back to a plain handler;
    // the stored task function is then ignored.
    _flag = _flag & ~BtnFlag::Async;
    return Apply(*this);
}

platform::Subscription UIUtils::Apply(const BtnConfig& config) {
    if (!config._button)
        platform::Throw(platform::ExceptionKind::ArgumentNull, "Value cannot be null. (Parameter 'button')");
    platform::Button* button = config._button;
    // Drops listeners added by other code too, so a keyed Inject meant to work alongside a wiring
    // has to come after it.
    button->onClick.RemoveAllListeners();

    auto wiring = std::make_shared<Wiring>();
    wiring->config = config;
    // The listener holds the wiring weakly, so the button does not keep it alive; the lasting
    // owner is the subscription returned below.
    const uint64_t listener = button->onClick.AddListener([weak = std::weak_ptr<Wiring>(wiring)] {
        if (auto w = weak.lock()) w->Click();
    });
    // The wiring ends with its button.
    wiring->onDestroy =
        button->GetDestroyCancellationToken().Register([weak = std::weak_ptr<Wiring>(wiring)] {
            if (auto w = weak.lock()) w->Dispose();
        });
    // The closure below also holds a raw button pointer, which may outlive the button. This weak
    // pointer tells whether it can still be used.
    auto watch = std::weak_ptr<platform::Component>(button->shared_from_this());
    return platform::Subscription([wiring, watch, button, listener] {
        wiring->Dispose();
        // Removes by this wiring's own listener number, so disposing an old subscription leaves a
        // newer wiring on the same button in place.
        if (auto held = watch.lock(); held && held->IsAlive()) button->onClick.RemoveListener(listener);
    });
}

}  // namespace Quendar::Core::Utils
