/*
 * Checks that playing a feedback reaches bus subscribers with its values intact, and that the
 * animator logs rebinds and updates in call order.
 */
#include "platform/scene/camera_shake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

TEST(CameraShakeTest, APlayedFeedbackRaisesItsShakeOnTheBus) {
    FrameLoop::ResetForTesting();
    std::vector<CameraShake> heard;
    // The subscription lasts as long as this handle; dropping the result would end the listening
    // before the first Play().
    auto subscription =
        CameraShakeBus::OnShake().Subscribe([&](const CameraShake& s) { heard.push_back(s); });
    auto* feedback = GameObject::Create("Feedback")->AddComponent<FeedbackPlayer>();
    feedback->shake = {0.2f, 0.5f, 30, true, 2};
    feedback->Play();
    feedback->Play();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(heard[0].duration, 0.2f);
    EXPECT_FLOAT_EQ(heard[0].amplitude, 0.5f);
    EXPECT_FLOAT_EQ(heard[0].frequency, 30);
    EXPECT_TRUE(heard[0].infinite);
    EXPECT_EQ(heard[0].channel, 2);
    EXPECT_EQ(feedback->PlayCount(), 2);
    // Assigning an empty handle unsubscribes, so the third Play() still raises but adds nothing to
    // `heard`.
    subscription = {};
    feedback->Play();
    EXPECT_EQ(heard.size(), 2u);  // nobody listens any more
    FrameLoop::ResetForTesting();
}

TEST(AnimatorTest, RebindReturnsToTheEntryStateAndBothCallsAreRecorded) {
    FrameLoop::ResetForTesting();
    auto* animator = GameObject::Create("Attack")->AddComponent<Animator>();
    animator->PlayClip("Slash", 0.5f);
    animator->Rebind();
    animator->Update(0);
    animator->Update(0.25f);
    EXPECT_FALSE(animator->CurrentClip().has_value());
    // Trailing zeros and a bare point are trimmed: 0.25 is formatted as "0.250000" and logged as
    // "0.25", while 0 goes from "0.000000" through "0." to "0".
    const std::vector<std::string> expected = {"Rebind", "Update 0", "Update 0.25"};
    EXPECT_EQ(animator->updates(), expected);
    FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace platform
