// The combat-power toast from its shipped layout on the stepped clock, over the real equipment power.
#include "meta_ui/rewards/power_toast/power_notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utilities/big_number_visualizer.h"
#include "meta_ui/rewards/power_toast/testing/power_toast_fixture.h"
#include "platform/scene/game_object.h"

namespace Game::Frontend::UI::Popup {
namespace {

std::string Green(const std::string& text) {
    return "<color=#9CE357>" + text + "</color>";
}
std::string Red(const std::string& text) {
    return "<color=#FF5752>" + text + "</color>";
}

// A text as expected; "~N" inside or without the colour tag is a count on its way, within 2 of N
// (a frame's length either way).
void ExpectText(const std::string& shown, const std::string& expected) {
    const auto tilde = expected.find('~');
    if (tilde == std::string::npos) {
        EXPECT_EQ(shown, expected);
        return;
    }
    EXPECT_EQ(shown.substr(0, tilde), expected.substr(0, tilde));
    const auto open = shown.find('<', tilde);
    const auto close = expected.find('<', tilde);
    EXPECT_EQ(shown.substr(open == std::string::npos ? shown.size() : open),
              expected.substr(close == std::string::npos ? expected.size() : close));
    EXPECT_NEAR(std::stof(shown.substr(tilde)), std::stof(expected.substr(tilde + 1)), 2) << shown;
}

// One moment of the motion, from the change on.
struct Moment {
    double t;
    std::string value;
    std::string bonus;
    float fontSize;
    float contentAlpha;
    float contentScale;
    float contentY;
    float arrowAlpha;
    float arrowY;
};

class PowerNotificationTest : public Testing::PowerToastFixture {
protected:
    void Expect(const std::vector<Moment>& moments) {
        for (const auto& m : moments) {
            RunTo(m.t);
            SCOPED_TRACE("at " + std::to_string(m.t) + " s");
            EXPECT_TRUE(Showing());
            ExpectText(Value(), m.value);
            ExpectText(Bonus(), m.bonus);
            EXPECT_NEAR(FontSize(), m.fontSize, 0.01);
            EXPECT_NEAR(ContentAlpha(), m.contentAlpha, 0.01);
            EXPECT_NEAR(ContentScale(), m.contentScale, 0.01);
            EXPECT_NEAR(ContentY(), m.contentY, 0.1);
            EXPECT_NEAR(ArrowAlpha(), m.arrowAlpha, 0.01);
            EXPECT_NEAR(ArrowPos().y, m.arrowY, 0.1);
        }
    }
};

TEST_F(PowerNotificationTest, ARiseEntersCountsUpSwellsAndLeavesIn258Seconds) {
    EXPECT_FALSE(Showing());  // hidden from its first wake
    Play(1500);
    // The pose, before the first frame: the old value, the whole difference in green, the arrow up
    // and below its place.
    EXPECT_TRUE(IncreaseShown());
    EXPECT_FALSE(DecreaseShown());
    EXPECT_FLOAT_EQ(ArrowScaleY(), 1);
    EXPECT_FLOAT_EQ(PowerNotification::ScaleArrow().y, 1);
    EXPECT_FLOAT_EQ(ArrowPos().x, 20);
    EXPECT_FLOAT_EQ(ArrowPos().y, -80);
    EXPECT_FLOAT_EQ(toast->CurrentValue(), 1500);
    const float peak = PowerNotification::kValuePeakFontSize;
    // Fades and counts take the project's OutQuad: 0.75 of the way at half their time.
    Expect({
        {0.0, "0", Green("1500"), 65, 0, 0.5f, -500, 0, -80},
        // Half of the content's 0.4 s OutBack, two fifths of the arrow's 0.5 s.
        {0.2, "0", Green("1500"), 65, 1, 0.5f + 0.5f * 1.0877f, -500, 0.96f, -80 + 80 * 1.0290f},
        {0.5, "0", Green("1500"), 65, 1, 1, -500, 1, 0},
        {0.69, "0", Green("1500"), 65, 1, 1, -500, 1, 0},
        {0.85, "~1125", Green("~375"), 65, 1, 1, -500, 1, 0},
        {1.0, "1500", Green("0"), 65, 1, 1, -500, 1, 0},
    });
    // The difference fades to transparent in 0.2 s once it has counted down.
    EXPECT_NEAR(BonusAlpha(), 1, 0.05);
    Expect({
        {1.15, "1500", Green("0"), 65, 1, 1, -500, 1, 0},
    });
    EXPECT_NEAR(BonusAlpha(), 0.0625, 0.02);  // three quarters of its time, OutQuad
    RunTo(1.2);
    EXPECT_NEAR(BonusAlpha(), 0, 0.01);
    Expect({
        {1.3, "1500", Green("0"), peak, 1, 1, -500, 1, 0},
        {1.38, "1500", Green("0"), peak, 1, 1, -500, 1, 0},
        {1.58, "1500", Green("0"), 65, 1, 1, -500, 1, 0},
        {2.08, "1500", Green("0"), 65, 1, 1, -500, 1, 0},
        // Half of the 0.5 s exit; the fade 0.15 s into its 0.35 s after its 0.1 s delay.
        {2.33, "1500", Green("0"), 65, 0.3265f, 1, -500 + 50 * 0.75f, 1, 0},
    });
    RunTo(PowerNotification::kSequenceDuration - 0.01);
    EXPECT_TRUE(Showing());
    RunTo(PowerNotification::kSequenceDuration + 0.01);
    EXPECT_FALSE(Showing());
    EXPECT_NEAR(ContentY(), -450, 0.1);
    EXPECT_NEAR(ContentAlpha(), 0, 0.01);
}

TEST_F(PowerNotificationTest, ADropIsRedFlipsTheArrowFromAboveAndCountsDown) {
    Play(1500);
    RunTo(3);
    Play(1200);
    EXPECT_FALSE(IncreaseShown());
    EXPECT_TRUE(DecreaseShown());
    EXPECT_FLOAT_EQ(ArrowScaleY(), -1);
    EXPECT_FLOAT_EQ(PowerNotification::ScaleArrow().y, -1);
    EXPECT_FLOAT_EQ(ArrowPos().x, 20);
    EXPECT_NEAR(BonusAlpha(), 1, 1e-6);  // opaque again after the last fade
    Expect({
        {0.0, "1500", Red("300"), 65, 0, 0.5f, -500, 0, 80},
        {0.5, "1500", Red("300"), 65, 1, 1, -500, 1, 0},
        {0.69, "1500", Red("300"), 65, 1, 1, -500, 1, 0},
        {0.85, "~1275", Red("~75"), 65, 1, 1, -500, 1, 0},
        {1.0, "1200", Red("0"), 65, 1, 1, -500, 1, 0},
        {1.3, "1200", Red("0"), PowerNotification::kValuePeakFontSize, 1, 1, -500, 1, 0},
    });
    RunTo(PowerNotification::kSequenceDuration + 0.01);
    EXPECT_FALSE(Showing());
    // A rise after the drop turns the shared arrow back.
    Play(1300);
    EXPECT_FLOAT_EQ(ArrowScaleY(), 1);
    EXPECT_TRUE(IncreaseShown());
    EXPECT_FALSE(DecreaseShown());
}

TEST_F(PowerNotificationTest, ASecondChangeRestartsFromThePoseCountingFromTheFirstTarget) {
    Play(1500);
    RunTo(0.6);
    Play(1800);
    Expect({
        {0.0, "1500", Green("300"), 65, 0, 0.5f, -500, 0, -80},
        {1.0, "1800", Green("0"), 65, 1, 1, -500, 1, 0},
    });
    // The first motion's end (2.58 s after it began) hides nothing.
    RunTo(PowerNotification::kSequenceDuration - 0.6 + 0.05);
    EXPECT_TRUE(Showing());
    RunTo(PowerNotification::kSequenceDuration + 0.01);
    EXPECT_FALSE(Showing());
}

TEST_F(PowerNotificationTest, TheSameValueOnlyHidesAShowingToastAndKeepsTheValue) {
    // A change of about nothing before anything was shown: still hidden, still 0.
    Play(5e-45f);
    EXPECT_FALSE(Showing());
    EXPECT_FLOAT_EQ(toast->CurrentValue(), 0);

    Play(1500);
    RunTo(1.0);
    for (const float same : {1500.0f, 1500.001f}) {
        SCOPED_TRACE(same);
        toast->OnValueChange(same);
        EXPECT_FALSE(Showing());
        EXPECT_FLOAT_EQ(toast->CurrentValue(), 1500);
    }
    // A real change after it plays again from the value kept.
    Play(1501);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Value(), "1500");
    EXPECT_EQ(Bonus(), Green("1"));
}

TEST_F(PowerNotificationTest, TheOldValueIsWrittenInItsShortestForm) {
    Play(1234.5f);
    RunTo(3);
    Play(1500);
    EXPECT_EQ(Value(), "1234.5");
    EXPECT_EQ(Bonus(), Green("265.5"));
    // The counts write the screen form: whole numbers, and the suffix past four digits.
    RunTo(1.0);
    EXPECT_EQ(Value(), "1500");
    RunTo(3);
    Play(123456);
    RunTo(1.0);
    EXPECT_EQ(Value(), "123.4K");
}

TEST_F(PowerNotificationTest, TheFirstNoticeCountsFromZeroAndEquippingShowsTheNewPower) {
    // The meta start-up has published the power before the boot subscribes the toast.
    Equipments::UpdatePowerProperty();
    const float power = Equipments::PowerProperty().Value();
    ASSERT_GT(power, 0);
    toast->InitializeProperty();
    elapsed = 0;
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Value(), "0");
    RunTo(1.0);
    EXPECT_EQ(Value(), Quendar::Core::BigNumberVisualizer::Convert(power, 1));
    EXPECT_EQ(Equipments::PowerProperty().ObserverCount(), 1u);

    const auto weapon = Equipments::Create(103, RetentionLayer::EquipmentRarity::Common);
    Equipments::Add(weapon);
    ASSERT_FALSE(Equipments::Equip(0, weapon.guid).IsErr());
    const float equipped = Equipments::PowerProperty().Value();
    ASSERT_GT(equipped, power);
    elapsed = 0;
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Value(), Quendar::Core::BigNumberVisualizer::Convert(power, 1));
    EXPECT_EQ(Bonus(), Green(Quendar::Core::BigNumberVisualizer::Convert(equipped - power, 1)));
    RunTo(1.0);
    EXPECT_EQ(Value(), Quendar::Core::BigNumberVisualizer::Convert(equipped, 1));

    // Subscribing again replaces the subscription; the toast's end takes it away.
    toast->InitializeProperty();
    EXPECT_EQ(Equipments::PowerProperty().ObserverCount(), 1u);
    platform::GameObject::Destroy(object);
    object = nullptr;
    Fine();
    EXPECT_EQ(Equipments::PowerProperty().ObserverCount(), 0u);
    EXPECT_FALSE(PowerNotification::IsExist());
    ASSERT_FALSE(Equipments::Unequip(0, weapon.guid).IsErr());
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup
