/*
 * Takes one switch through its start, a notifying change and a silent change, advancing the frames
 * by hand. After each change it checks the toggle's lock, and once the slide is over, the knob's
 * position. The recorded changes show which route called the listener.
 */
#include "widgets/switch_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"

namespace Game::Widgets {
namespace {

class SwitchTest : public platform::testing::UiFixture {};

TEST_F(SwitchTest, TheKnobSlidesAndTapsDuringTheSlideAreIgnored) {
    auto* track = Node("track", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {120, 50});
    auto* knob = Node("knob", track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {40, 40});
    auto* label = Node("on", track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* sw = track->AddComponent<Switch>();
    sw->settings.rectIcon = &R(knob);
    sw->settings.rectMove = &R(track);
    sw->settings.imageOns = {track->AddComponent<platform::Image>()};
    sw->settings.textOn = label->AddComponent<platform::Text>();
    sw->settings.toggle = track->AddComponent<platform::Toggle>();
    std::vector<bool> changes;
    sw->Init(false, [&](bool on) { changes.push_back(on); });
    // (120 - 40) / 2, from the track and knob widths above.
    EXPECT_FLOAT_EQ(sw->movePosX, 40);
    EXPECT_FALSE(sw->settings.toggle->interactable());  // sliding to off
    // Six steps make 0.1 s, so 13 make about 0.217 s, just past the 0.2 s slide.
    Step(13);
    EXPECT_TRUE(sw->settings.toggle->interactable());
    EXPECT_FLOAT_EQ(R(knob).anchoredPosition().x, -40);
    EXPECT_FALSE(label->activeSelf());

    sw->UpdateToggleValue(true, true);  // as a tap: the listener, then the slide
    // Checked before a step is taken: the listener runs inside the call, and the label switches
    // when the slide starts, not when it ends. The single entry also shows that Init reported
    // nothing.
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(sw->settings.toggle->interactable());
    Step(6);  // 0.1 s in
    EXPECT_FALSE(sw->settings.toggle->interactable());
    // Together with the six steps before, 13 again.
    Step(7);
    EXPECT_TRUE(sw->settings.toggle->interactable());
    EXPECT_FLOAT_EQ(R(knob).anchoredPosition().x, 40);
    EXPECT_FLOAT_EQ(sw->settings.imageOns[0]->color().a, 1);

    sw->UpdateToggleValue(false, false);  // silent: no listener, still the slide
    EXPECT_EQ(changes.size(), 1u);
    Step(13);
    EXPECT_FLOAT_EQ(R(knob).anchoredPosition().x, -40);
    EXPECT_FLOAT_EQ(sw->settings.imageOns[0]->color().a, 0);
}

}  // namespace
}  // namespace Game::Widgets
