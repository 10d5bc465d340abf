/*
 * Drives a slider through scripted pointer input and direct calls, then compares its value, its
 * reports and its anchors. The fixture's listeners collect reported values in changes and releases
 * in ups, and each pointer action is followed by a Step before its effect is checked.
 */
#include "platform/ui/slider.h"

#include "platform/ui/image.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

// A 400-pixel track at x 100..500, y 100..140, from 0 to 10, with a fill and a handle.
class SliderTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* o = Node("Slider", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40});
        o->AddComponent<Image>();
        slider = o->AddComponent<Slider>();
        // Both areas stretch over the whole slider, so the handle's parent, which serves as the
        // track, is also 400 wide.
        GameObject* fillArea = Node("FillArea", o, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
        fill = &R(Node("Fill", fillArea, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0}));
        GameObject* handleArea = Node("HandleArea", o, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
        handle = &R(Node("Handle", handleArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}));
        handle->gameObject().AddComponent<Image>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->SetMaxValue(10);
        // Attached after the range is set, so changes starts empty in each test.
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        slider->onPointerUp.AddListener([this](PointerEventData&) { ++ups; });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
    int ups = 0;
    ScriptedPointer pointer;
};

TEST_F(SliderTest, DraggingTheTrackSetsWholeNumbersClampedAndReleasesOnce) {
    slider->SetWholeNumbers(true);
    pointer.Down({213, 120});  // 28 % of the track: 2.8 rounds to 3
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 3);
    // (260 - 100) / 400 = 0.4 of the track, and 0.4 of 10 is 4.
    pointer.MoveTo({260, 120});  // beyond the drag threshold: 4
    Step();
    pointer.MoveTo({900, 120});  // past the end: clamped to 10
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    pointer.MoveTo({950, 120});  // still 10: no report
    Step();
    pointer.Up({950, 120});
    Step();
    EXPECT_EQ(changes, (std::vector<float>{3, 4, 10}));
    EXPECT_EQ(ups, 1);
    // The fill and the handle follow the normalised value.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 1);
}

TEST_F(SliderTest, CodeSetsClampAndReportEveryChangeAndAnInertSliderIgnoresThePointer) {
    // The value starts at 0, so clamping 12.5 to 10 counts as a change.
    slider->SetValue(12.5f);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->SetValue(-1);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.25f);
    slider->SetValueWithoutNotify(5);
    // The silent 5 is absent from the list although the value did become 5.
    EXPECT_EQ(changes, (std::vector<float>{10, 0, 2.5f}));

    // Rebinding a listener by key keeps one binding.
    int bound = 0;
    for (int i = 0; i < 2; ++i) {
        slider->onValueChanged.RemoveListener(this);
        slider->onValueChanged.AddListener(this, [&](float) { ++bound; });
    }
    slider->SetInteractable(false);
    // x = 500 is the end of the track and would set 10 if the slider were interactable.
    pointer.Down({500, 120});
    Step();
    pointer.Up({500, 120});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 5);
    // Setting by code still works while the slider is inert, and fires the keyed listener once.
    slider->SetValue(6);
    EXPECT_EQ(bound, 1);
}

}  // namespace
}  // namespace platform
