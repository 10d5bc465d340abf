/*
 * Checks the UI helpers against exact results: text formatters, hex colours, flat bounds, row and
 * grid layouts, template copies, tweens and the click wiring of buttons. The first three tests are
 * plain calls; the others share a fixture that builds nodes and advances the frame loop by hand.
 * The click tests press a button, run a stretch of simulated time and compare what was called and
 * when, so the order of presses and runs is part of what they check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/ui/bound_2d.h"
#include "kit/ui/color_extensions.h"
#include "kit/ui/roman_number_utility.h"
#include "kit/ui/ui_behavior_extensions.h"
#include "kit/ui/ui_operation_helper.h"
#include "kit/ui/ui_utils.h"
#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Quendar::Core::Utils {
namespace {

using platform::Vector2;
using platform::Vector3;

class UiHelpersTest : public platform::testing::UiFixture {
protected:
    platform::Image* MakeImage(const std::string& name, Vector2 size = {100, 100}) {
        return Node(name, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size)
            ->AddComponent<platform::Image>();
    }
    platform::Button* MakeButton() {
        return Node("button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100})
            ->AddComponent<platform::Button>();
    }
    // Frames of 0.05 s until the clock has run `seconds` further.
    void Run(double seconds) {
        // Rounds instead of truncating, because 0.15 / 0.05 comes out just below 3 in doubles and
        // a plain cast would run two frames.
        const int frames = static_cast<int>(std::lround(seconds / 0.05));
        platform::FrameLoop::Main().RunFrames(frames, 0.05);
    }
    // Reads the same clock that the throttle in UIUtils reads, so call times can be compared with
    // press times exactly.
    static double Now() { return platform::FrameLoop::Main().Time(); }
};

TEST(RomanNumberUtilityTest, WalksTheTableLargestFirst) {
    struct Case {
        int32_t number;
        std::string numeral;
    };
    // 1994 is taken apart as M, CM, XC and IV. Past 3999 the numeral simply gains more Ms, so 6000
    // is six of them.
    for (const auto& c : std::vector<Case>{{0, ""},
                                           {4, "IV"},
                                           {1994, "MCMXCIV"},
                                           {3999, "MMMCMXCIX"},
                                           {4000, "MMMM"},
                                           {6000, "MMMMMM"},
                                           {-3, ""}})
        EXPECT_EQ(RomanNumberUtility::IntToRoman(c.number), c.numeral) << c.number;
}

TEST(UIUtilsTextTest, FormattersToTheCharacter) {
    EXPECT_EQ(UIUtils::FormattedPercentageNumber(0.12345), "12.345 %");
    EXPECT_EQ(UIUtils::FormattedLevelNumberWithPrefix(7), "Lv.7");
    EXPECT_EQ(UIUtils::FormattedProductionRate(2.5, "h"), "2.5/h");
    // 12345 is shortened to thousands with no decimals, which drops the 345.
    EXPECT_EQ(UIUtils::FormattedCp(12345), "<sprite index=0> 12K");
    EXPECT_EQ(UIUtils::FormattedPerkHeader(3), "perk3_talent_name");
    EXPECT_EQ(UIUtils::FormattedGainPassive(3), "3_passive_des");
    EXPECT_EQ(UIUtils::FormattedChapterSurviveText(5, 2),
              "Survive <#69e4f3>5</color> Days in <#69e4f3>Chapter 2</color> to claim");
    EXPECT_EQ(UIUtils::FormattedChapterCompleteText(2), "Clear <#69e4f3>Chapter 2</color> to claim");
    EXPECT_EQ(UIUtils::FormattedMailSent("2h"), "Sent 2h ago");
    // The two overloads put the icon on opposite sides: a sprite name goes after the text, an
    // index before it.
    EXPECT_EQ(UIUtils::WithIcon("gold", "coin"), "gold<sprite name=coin>");
    EXPECT_EQ(UIUtils::WithIcon("gold", 3), "<sprite index=3>gold");
    EXPECT_EQ(UIUtils::WithColor("hot", "#FF0000"), "<color=#FF0000>hot</color>");
    EXPECT_EQ(UIUtils::WithGradient("cool", "Ice"), "<gradient=Ice>cool</gradient>");
    EXPECT_EQ(UIUtils::WrapInTag("b", "i"), "<i>b</i>");
}

TEST(ColorAndBoundsTest, HexDigitsAndEdgesInside) {
    const platform::Color c{1, 0.5f, 0, 0.25f};
    // 0.5 * 255 is 127.5 and rounds up to 128, hex 80; an alpha of 0.25 gives 63.75, which becomes
    // 64, hex 40.
    EXPECT_EQ(ColorExtensions::ToHexRGB(c, true), "#FF8000");
    EXPECT_EQ(ColorExtensions::ToHexRGBA(c, false), "FF800040");
    // Channels outside 0 to 1 are clamped before conversion, so 2 gives FF and -1 gives 00.
    EXPECT_EQ(ColorExtensions::ToHexRGBA(platform::Color{2, -1, 0.0f, 1}, true), "#FF0000FF");

    // A single number is the full side of the square, so 2 reaches 1 each way from the centre, and
    // the edge itself counts as inside.
    const Bound2D square({0, 0, 0}, 2.0f);
    EXPECT_TRUE(square.Contains({1, 1, 0}));
    EXPECT_FALSE(square.Contains({1.01f, 0, 0}));
    // A Vector2 is taken as half extents instead: {2, 1} reaches x = 2 and y = -1. The z of 5
    // plays no part.
    const Bound2D halves({0, 0, 0}, Vector2{2, 1});
    EXPECT_TRUE(halves.Contains({2, -1, 5}));

    const Bounds box{{0, 0, 10}, {2, 2, 0.5f}};
    // The point lies far from the box in depth, so the flat check accepts it while the box's own
    // Contains refuses it.
    EXPECT_TRUE(Physic2DUtility::Contains2D(box, {1, -1, -40}));
    EXPECT_FALSE(box.Contains({1, -1, -40}));
}

TEST_F(UiHelpersTest, LayoutsAndSizes) {
    std::vector<platform::Image*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(MakeImage("cell" + std::to_string(i)));
    UIOperationHelper::CenterLayout(cells, platform::RectAxis::Horizontal, 3, 100, 0.5f, 10);
    // The first centre is 100 / 2 - (3 * 100 + 3 * 10) / 2 = -115, and each further one is 110
    // along. The cell scale of 0.5 does not change the spacing.
    const float want[] = {-115, -5, 105};
    for (int i = 0; i < 3; ++i) {
        auto& rect = *platform::AsRect(&cells[i]->transform());
        EXPECT_FLOAT_EQ(rect.anchoredPosition().x, want[i]);
        EXPECT_EQ(rect.pivot(), Vector2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(rect.localScale().x, 0.5f);
        EXPECT_TRUE(cells[i]->gameObject().activeSelf());
    }
    // Only three elements were asked for, so the fourth is hidden. The grid below has to switch it
    // on again.
    EXPECT_FALSE(cells[3]->gameObject().activeSelf());

    // A grid of two rows of two: anchors and pivots stay.
    auto& first = *platform::AsRect(&cells[0]->transform());
    // CenterLayout left this pivot at the centre; a different value shows that the grid does not
    // touch it.
    first.SetPivot({0, 1});
    UIOperationHelper::SetupCellElements(cells, 2, 2, 100, 1, Vector2{10, 20}, 50);
    EXPECT_EQ(first.pivot(), Vector2(0, 1));
    // Index 3 is row 1, column 1: x = 100 + 10 = 110 and y = 50 - 100 - 20 = -70.
    EXPECT_EQ(platform::AsRect(&cells[3]->transform())->anchoredPosition(), Vector2(110, -70));
    EXPECT_TRUE(cells[3]->gameObject().activeSelf());

    auto& parent =
        *platform::AsRect(Node("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0}));
    // Four cells need 4 * 50 + 4 * 10 = 240, so a minimum of 300 wins here and one of 100 loses
    // below. The scale of 3 is ignored.
    UIOperationHelper::SetSizeWithElements(parent, platform::RectAxis::Horizontal, 4, 50, 3, 10, 300);
    EXPECT_FLOAT_EQ(parent.size().x, 300);
    UIOperationHelper::SetSizeWithElements(parent, platform::RectAxis::Horizontal, 4, 50, 3, 10, 100);
    EXPECT_FLOAT_EQ(parent.size().x, 240);
    UIOperationHelper::SetSizeWithElements(parent, platform::RectAxis::Vertical, 1, 50, 3, 10);
    EXPECT_FLOAT_EQ(parent.size().y, 60);

    auto* image = MakeImage("big", {400, 50});
    UIUtils::Resize(*image, {200, 100});
    // Each axis is limited separately, so the width is cut to 200 while the height stays at 50 and
    // the proportions change.
    EXPECT_EQ(platform::AsRect(&image->transform())->size(), Vector2(200, 50));

    // The canvas is 1080 wide: five elements of 200 with 20 between fit.
    auto* scroll =
        Node("scroll", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<platform::ScrollRect>();
    auto& canvasRect = *platform::AsRect(canvasObject);
    UIUtils::AutoHideHorizontalIfElementsOnScreen(*scroll, canvasRect, 5, 20, 200);
    EXPECT_FALSE(scroll->settings().horizontal);
    UIUtils::AutoHideHorizontalIfElementsOnScreen(*scroll, canvasRect, 6, 20, 200);
    EXPECT_TRUE(scroll->settings().horizontal);

    EXPECT_EQ(UIBehaviorExtensions::GetParentCanvas(*image), platform::AsRect(&image->transform()));
}

TEST_F(UiHelpersTest, InstantiatedElementsTakeTheAnchorAsAnchorsAndPivot) {
    auto* content = platform::AsRect(Node("content", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}));
    auto* templateImage = MakeImage("template");
    EXPECT_TRUE(
        UIOperationHelper::InstantiateElements(platform::TextAnchor::UpperLeft, *templateImage, *content, 0)
            .empty());
    auto copies = UIOperationHelper::InstantiateElements(platform::TextAnchor::LowerCenter, *templateImage,
                                                         *content, 3);
    ASSERT_EQ(copies.size(), 3u);
    for (auto* copy : copies) {
        auto& rect = *platform::AsRect(&copy->transform());
        // LowerCenter stands for the point (0.5, 0), which becomes the pivot and both anchors of
        // each copy.
        EXPECT_EQ(rect.pivot(), Vector2(0.5f, 0));
        EXPECT_EQ(rect.anchorMin(), Vector2(0.5f, 0));
        EXPECT_EQ(rect.parent(), content);
    }

    auto later = UIOperationHelper::InstantiateElementsAsync(platform::TextAnchor::UpperRight, *templateImage,
                                                             *content, 2);
    // The copies need frames to be made, so the task is still pending straight after the call.
    EXPECT_FALSE(later.IsCompleted());
    Step(3);
    ASSERT_TRUE(later.IsCompletedSuccessfully());
    const auto made = later.Result();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(platform::AsRect(&made[1]->transform())->anchorMax(), Vector2(1, 1));
}

TEST_F(UiHelpersTest, DebounceLetsTheLastClickOfABurstPassLateAndThrottleTheFirst) {
    auto* button = MakeButton();
    std::vector<double> calls;
    auto debounced = UIUtils::WithDebounce(*button).Inject([&] { calls.push_back(Now()); });
    const double start = Now();
    button->Press();
    Run(0.1);
    button->Press();
    Run(0.1);
    button->Press();  // the third click, 0.2 s after the first
    Run(0.25);
    // 0.45 s after the first click there is still no call, since each click restarted the wait. A
    // wait counted from the first click would have ended by now.
    EXPECT_TRUE(calls.empty());
    Run(0.1);
    ASSERT_EQ(calls.size(), 1u);
    // The call is due about 0.3 s after the third click, so 0.5 s from the start; the tolerance
    // allows for one frame of 0.05 s.
    EXPECT_NEAR(calls[0] - start, 0.5, 0.051);
    Run(1);
    EXPECT_EQ(calls.size(), 1u);

    calls.clear();
    // Applying a new config clears the button's listeners, so the presses below no longer reach
    // the debounced handler.
    auto throttled = UIUtils::WithThrottle(*button).Inject([&] { calls.push_back(Now()); });
    const double first = Now();
    button->Press();
    Run(0.1);
    button->Press();
    Run(0.1);
    button->Press();
    // The presses at 0.1 s and 0.2 s are dropped outright and not kept for later.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_DOUBLE_EQ(calls[0], first);
    Run(0.2);
    button->Press();  // the window has passed
    EXPECT_EQ(calls.size(), 2u);

    // Debounce wins when both are set.
    calls.clear();
    auto both = UIUtils::WithThrottle(*button);
    // The factories set one flag each, so the second is added by hand.
    both._flag = both._flag | UIUtils::BtnFlag::Debounce;
    auto bothWired = both.Inject([&] { calls.push_back(Now()); });
    button->Press();
    EXPECT_TRUE(calls.empty());
    Run(0.35);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(UiHelpersTest, ApplyReplacesEveryListenerAndInjectBindsOnce) {
    auto* button = MakeButton();
    int injected = 0, other = 0, wired = 0;
    // Only the address of this variable matters: it is the identity under which the listeners are
    // registered.
    const int key = 0;
    UIUtils::Inject(*button, &key, [&] { ++injected; });
    UIUtils::Inject(*button, &key, [&] { ++injected; });
    button->onClick.AddListener([&] { ++other; });
    button->Press();
    // The second Inject with the same key replaced the first, so one press counts once.
    EXPECT_EQ(injected, 1);
    EXPECT_EQ(other, 1);

    // Applying a config removes both the keyed and the plain listener, which is why their counts
    // stay at 1 below.
    auto subscription = UIUtils::WithConfig(*button).Inject([&] { ++wired; });
    button->Press();
    EXPECT_EQ(injected, 1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(wired, 1);
    subscription.Dispose();
    button->Press();
    EXPECT_EQ(wired, 1);
    EXPECT_EQ(button->onClick.listenerCount(), 0u);

    auto* slider = Node("slider", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 20})
                       ->AddComponent<platform::Slider>();
    std::vector<float> values;
    UIUtils::Inject(*slider, &key, [&](float v) { values.push_back(v); });
    UIUtils::Inject(*slider, &key, [&](float v) { values.push_back(v); });
    slider->SetValue(0.5f);
    // SetValue notifies once, although the handler was injected twice under one key.
    EXPECT_EQ(values, std::vector<float>{0.5f});
}

TEST_F(UiHelpersTest, AsyncClicksRunOneAfterAnotherInArrivalOrderUntilTheButtonGoes) {
    auto* button = MakeButton();
    std::vector<std::string> log;
    int n = 0;
    auto subscription =
        UIUtils::WithConfig(*button).InjectAsync([&](platform::CancellationToken token) -> platform::Task<> {
            // Numbers the runs in the order they start; the count carries on into the second half,
            // whose first run is therefore 4.
            const int mine = ++n;
            log.push_back("start " + std::to_string(mine));
            co_await platform::Delay(0.1, token);
            log.push_back("end " + std::to_string(mine));
        });
    // All three presses come before any frame runs, so the second and third find the first handler
    // still waiting in its delay.
    button->Press();
    button->Press();
    button->Press();
    Run(0.5);
    // Strictly paired starts and ends show that no two handlers overlap. Three runs of 0.1 s fit
    // well within the 0.5 s.
    EXPECT_EQ(log, (std::vector<std::string>{"start 1", "end 1", "start 2", "end 2", "start 3", "end 3"}));

    // Destroying the button cancels the running handler and drops the waiting clicks.
    log.clear();
    button->Press();
    button->Press();
    platform::GameObject::Destroy(&button->gameObject());
    Run(0.5);
    // Run 4 had started and was cancelled inside its delay, so it logs no end; the click behind it
    // never starts.
    EXPECT_EQ(log, (std::vector<std::string>{"start 4"}));
}

TEST_F(UiHelpersTest, TweenRecipes) {
    auto* image = MakeImage("pulse");
    auto& transform = image->transform();
    UIUtils::ScaleConfig config(2, 0.1f, platform::Ease::Linear, 1, 0.1f, platform::Ease::Linear, 0.1f);
    auto pulse = UIUtils::ScaleUpAndBackAsync(transform, config);
    // Up takes 0.1 s, the hold 0.1 s and down 0.1 s, so 0.15 s falls in the hold, at full scale.
    Run(0.15);
    EXPECT_FLOAT_EQ(transform.localScale().x, 2);
    Run(0.2);
    ASSERT_TRUE(pulse.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(transform.localScale().x, 1);

    auto* group = image->gameObject().AddComponent<platform::CanvasGroup>();
    platform::CancellationTokenSource source;
    auto fade = UIUtils::FadeAsync(*group, UIUtils::FadeConfig{1, 0.1f, 0, 0.1f, 0.1f}, source.Token());
    Run(0.05);
    // Cancelled halfway through the first fade, the task must end as cancelled and not as
    // completed.
    source.Cancel();
    Run(0.05);
    EXPECT_TRUE(fade.IsCanceled());
    // No code awaits this task, so its outcome is marked as seen by hand.
    fade.MarkObserved();
}

}  // namespace
}  // namespace Quendar::Core::Utils
