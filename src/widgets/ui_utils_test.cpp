/*
 * Pins the text formatters to exact strings, the colour tables and configs to sample values, and
 * the layout, listener and path helpers to results on real scene nodes. Plain tests cover what
 * needs no scene. The others derive from a UI fixture, which gives them a canvas, a node factory
 * and Step to advance time. Tweens and table lookups make progress through Step, so those tests
 * start the work, step, and then read the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <unordered_set>

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/testing/ui_fixture.h"
#include "widgets/base/ui_operations.h"
#include "widgets/color_utils.h"
#include "widgets/ui_utils.h"

namespace Game::Widgets {
namespace {

using platform::Vector2;
using namespace std::chrono_literals;

TEST(WidgetsUIUtilsTest, FormattersToTheCharacter) {
    // Holds the result beside its expected text, so a new formatter case is one more row.
    struct Case {
        std::string got, want;
    };
    // The shortening cuts instead of rounding: 1234567 is 1234.567K and reads 1234.5K, where
    // rounding would give 1234.6K. It starts at 10000, as the 9999 and 10000 rows show, and there
    // is no larger unit than K at this size.
    const Case cases[] = {
        {UIUtils::FormattedStatNumber(StatType::CriticalChance, 0.25f),
         "<sprite name=icon_CriticalChance> 25%"},
        {UIUtils::FormattedStatNumber(StatType::CriticalDamage, 1.5f),
         "<sprite name=icon_CriticalDamage> 150%"},
        {UIUtils::FormattedStatNumber(StatType::Attack, 12345), "<sprite name=icon_Attack> 12.3K"},
        {UIUtils::FormattedStatNumber(StatType::Attack, 9999), "<sprite name=icon_Attack> 9999"},
        {UIUtils::FormattedStatNumber(StatType::Attack, 10000), "<sprite name=icon_Attack> 10K"},
        {UIUtils::FormattedStatNumber(StatType::Attack, 1234567), "<sprite name=icon_Attack> 1234.5K"},
        {UIUtils::FormattedStaminaNumber(25, 30), "25/30"},
        {UIUtils::FormattedStaminaNumberWithColor(25, 12345), "<#69e4f3>25</color>/12.3K"},
        {UIUtils::FormattedCp(123456), "<sprite index=0> 123.4K"},
        {UIUtils::FormattedAvailabilityNumber(3, 5, false), "(<#FF5752>3</color>/5)"},
        {UIUtils::FormattedAvailabilityNumber(5, 5, true), "(<#9CE357>5</color>/5)"},
        {UIUtils::FormattedPercentageNumber(0.12345f), "12.345 %"},
        {UIUtils::FormattedLevelNumberWithPrefix(7), "Lv.7"},
        {UIUtils::FormattedLevelNumber(12), "12"},
        {UIUtils::FormattedProductionRate(3, "h"), "3/h"},
        {UIUtils::FormattedSale("99"), "Value\n<size=46>99"},
        {UIUtils::WithIcon("abc", "gold"), "abc<sprite name=gold>"},
        {UIUtils::WithIcon("abc", 2), "<sprite index=2>abc"},
        {UIUtils::GetEconomyIcon("gem"), "<sprite name=eco_gem>"},
        {UIUtils::WithGradient("x", "fire"), "<gradient=fire>x</gradient>"},
        {UIUtils::WrapInTag("x", "b"), "<b>x</b>"},
        {UIUtils::FormattedChapterPack(5), "pack_chap_005"},
        {UIUtils::FormattedChapterPack(12), "pack_chap_012"},
        {UIUtils::FormattedChapterPack(1234), "pack_chap_1234"},
        {UIUtils::FormattedStatHeader(StatType::Attack), "attack_talent_name"},
        {UIUtils::FormattedStatDescription(StatType::CriticalChance), "criticalchance_talent_des"},
        {UIUtils::FormattedPerkHeader(4), "perk4_talent_name"},
        {UIUtils::FormattedGainPassive(9), "9_passive_des"},
        {UIUtils::FormattedChapterChest(2), "Chapter 2"},
        {UIUtils::FormattedChapterChestSurviveText(10, 2),
         "Survive <#69e4f3>10</color> Days in <#69e4f3>Chapter 2</color> to claim"},
        {UIUtils::FormattedChapterChestCompleteText(3), "Clear <#69e4f3>Chapter 3</color> to claim"},
        {UIUtils::FormattedIdleRewardsTitle(8),
         "Complete higher chapters to earn more rewards.\nIdle Rewards can accumulate for up to 8 hours."},
        {UIUtils::FormattedMaxLevel(40), "<size=40>MAX"},
        {UIUtils::FormattedMailSent(72h + 4h), "Sent 3d ago"},
        {UIUtils::FormattedMailSent(4h + 5min), "Sent 4h ago"},
        {UIUtils::FormattedMailExpired(5min + 3s), "Expired in 5m"},
        {UIUtils::FormattedMailExpired(42s), "Expired in 42s"},
        {UIUtils::FormattedMailSent(0s), "Sent 0s ago"},
        {UIUtils::FormattedSignInButtonText(SignInType::Google, true), "Google Linked"},
        {UIUtils::FormattedSignInButtonText(SignInType::Quendar, false), "Sign in with Quendar"},
        {UIUtils::FormattedSignInButtonText(SignInType::Quendar, true), "Quendar Linked"},
        {UIUtils::FormattedSignInButtonText(SignInType::Apple, false), "Sign in with Apple"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports all the wrong rows; the
    // printed texts tell which they are.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(WidgetsUIUtilsTest, ColourTablesAndConfigValues) {
    // Legendary and Mythic share a colour in this table, while the equipment table below tells
    // Mythic3 from Legendary2.
    EXPECT_EQ(ColorUtils::HexColorTextByRarity().at(Rarity::Legendary), "#FFF8A8");
    EXPECT_EQ(ColorUtils::HexColorTextByRarity().at(Rarity::Mythic), "#FFF8A8");
    EXPECT_EQ(ColorUtils::HexColorTextByEquipmentRarity().at(RetentionLayer::EquipmentRarity::Mythic3),
              "#F68A60");
    EXPECT_EQ(ColorUtils::HexColorTextByEquipmentRarity().at(RetentionLayer::EquipmentRarity::Legendary2),
              "#FFF8A8");
    // The count notices an entry added or dropped that the sampled keys would miss.
    EXPECT_EQ(ColorUtils::HexColorTextByEquipmentRarity().size(), 16u);
    // Texts are compared with their letter case, and this table's entry is in lower case.
    EXPECT_EQ(ColorUtils::HexColorIconSymbolByRarity().at(Rarity::Epic), "#9464c0");
    EXPECT_EQ(ColorUtils::HexColorByModifierType().at(TokenModifierType::Decrease), "#FF5752");
    // 0.7333333 is 187/255, compared as a float because the fraction has no exact binary form.
    EXPECT_FLOAT_EQ(ColorUtils::ColorToggleByActive().at(false).g, 0.7333333f);
    EXPECT_FLOAT_EQ(ColorUtils::WhiteClear.a, 0);

    // Each argument differs from its neighbours, though equality alone would not notice two
    // swapped arguments.
    const UIUtils::ScaleConfig a(1.2f, 0.1f, platform::Ease::OutBack, 1, 0.2f, platform::Ease::Linear, 0.05f);
    UIUtils::ScaleConfig b = a;
    EXPECT_EQ(a, b);
    // Equal configs must hash alike, or a lookup in an unordered container would miss.
    EXPECT_EQ(std::hash<UIUtils::ScaleConfig>{}(a), std::hash<UIUtils::ScaleConfig>{}(b));
    // Changes an ease, not a float, to show that the enum members count in the comparison too.
    b.EaseDown = platform::Ease::OutQuad;
    EXPECT_NE(a, b);
    const UIUtils::FadeConfig zero;
    EXPECT_EQ(zero, (UIUtils::FadeConfig{0, 0, 0, 0, 0}));
    UIUtils::FadeConfig other;
    other.FadeEnd = 1;
    // Unequal values may collide in general; this checks that FadeEnd takes part in the hash for 0
    // against 1.
    EXPECT_NE(std::hash<UIUtils::FadeConfig>{}(zero), std::hash<UIUtils::FadeConfig>{}(other));
}

// Adds nothing to the fixture; it gives the scene tests a suite name of their own.
class WidgetsUIUtilsSceneTest : public platform::testing::UiFixture {};

TEST_F(WidgetsUIUtilsSceneTest, ResizeFitAndListenersBoundOnce) {
    auto* image = Node("image", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 100})
                      ->AddComponent<platform::Image>();
    // 300 x 100 against 200 x 200: the width is over and becomes 200, the height fits and stays
    // 100. The proportions are not kept.
    UIUtils::Resize(*image, {200, 200});
    EXPECT_EQ(platform::AsRect(&image->transform())->size(), Vector2(200, 100));

    auto* scroll =
        Node("scroll", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<platform::ScrollRect>();
    auto& canvasRect = *platform::AsRect(canvasObject);
    // Five cells of 200 with four gaps of 20 take 1080, which still counts as fitting; a sixth
    // brings them to 1300.
    UIUtils::AutoHideHorizontalIfElementsOnScreen(*scroll, canvasRect, 5, 20, 200);
    EXPECT_FALSE(scroll->settings().horizontal);
    // The same scroll view is used again, so this also proves that scrolling is switched back on.
    UIUtils::AutoHideHorizontalIfElementsOnScreen(*scroll, canvasRect, 6, 20, 200);
    EXPECT_TRUE(scroll->settings().horizontal);

    auto* toggle = Node("toggle", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {50, 50})
                       ->AddComponent<platform::Toggle>();
    int calls = 0;
    // Its address is the key. Being static, it keeps one address for all the calls.
    static const int key = 0;
    // Each turn passes a new lambda under the same key; without the removal, one toggle would
    // count three calls.
    for (int i = 0; i < 3; ++i) UIUtils::Inject(*toggle, &key, [&](bool) { ++calls; });
    // Flips the current state instead of setting a fixed one, so the value changes whatever the
    // toggle starts with.
    toggle->SetIsOn(!toggle->isOn());
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Game::Widgets

namespace Game::Widgets {
namespace {

TEST_F(WidgetsUIUtilsSceneTest, CellSizesWithTheirSpacingsAndAPathOfTheAnchoredPosition) {
    auto& rect = R(Node("list", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0}));
    // Each cell counts with its spacing, the last included: 3 * (100 + 10) + 20 = 350, above the
    // minimum of 200.
    UIOperations::SetSizeWithElements(rect, platform::RectAxis::Horizontal, 3, 100, 10, 200, 20);
    EXPECT_FLOAT_EQ(rect.size().x, 350);
    // The same 350 now lies below the minimum, so 400 is used.
    UIOperations::SetSizeWithElements(rect, platform::RectAxis::Horizontal, 3, 100, 10, 400, 20);
    EXPECT_FLOAT_EQ(rect.size().x, 400);
    // A NaN minimum sets no lower limit: 1 * (50 + 5) + 0 = 55.
    UIOperations::SetSizeWithElements(rect, platform::RectAxis::Vertical, 1, 50, 5,
                                      std::numeric_limits<float>::quiet_NaN(), 0);
    EXPECT_FLOAT_EQ(rect.size().y, 55);

    // Two legs of 100 make a path of 200 run in one second, with the corner at exactly half.
    auto tween = UIOperations::TweenAlongPath(rect, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 1,
                                              UIOperations::PathType::Linear, UIOperations::PathMode::Ignore,
                                              10, platform::Color(1, 0, 0, 1));
    // The 10 passed as the resolution does not hold for a linear path, which reports 1.
    EXPECT_EQ(tween->resolution(), 1);
    // With a linear ease, half the time is half the length; another ease would move the corner to
    // a different step.
    tween->SetEase(platform::Ease::Linear);
    Step(30);  // half the length: the corner
    // The tolerance of 4 allows for about one step of travel: 200 units over 60 steps is 3.3 each.
    EXPECT_NEAR(rect.anchoredPosition().x, 100, 4);
    EXPECT_NEAR(rect.anchoredPosition().y, 0, 4);
    // Goes past the end on purpose: 70 steps in all, and the position must rest exactly on the
    // last point.
    Step(40);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(100, 100));
}

}  // namespace
}  // namespace Game::Widgets

namespace Game::Widgets {
namespace {

// The shipped retention table: chapter names and the survival day.
TEST_F(WidgetsUIUtilsSceneTest, LocalisedChapterNamesAndTheSurvivalDay) {
    auto name = UIUtils::LocalizedChapterName(0, {});
    // The name comes from an asynchronous lookup, which needs a few steps to finish.
    Step(3);
    // ASSERT stops here if the task has not succeeded, since Result is read next.
    ASSERT_TRUE(name.IsCompletedSuccessfully());
    EXPECT_EQ(name.Result(), "0. The Prize Arcade");

    platform::CancellationTokenSource source;
    // Cancelled before the call, so the task must already be cancelled on return, without a Step.
    source.Cancel();
    auto cancelled = UIUtils::LocalizedChapterName(1, source.Token());
    ASSERT_TRUE(cancelled.IsCanceled());
    // Nothing awaits this task, so its cancellation is marked as seen here.
    cancelled.MarkObserved();

    EXPECT_EQ(UIUtils::FormattedChapterSurvivalDay(5), "Survive 5 days");
}

}  // namespace
}  // namespace Game::Widgets
