/*
 * Checks easing, tweens, sequences and the UI and pause helpers, mostly by stepping the main frame
 * loop and comparing values with hand-worked ones. Most tests use a 1 s tween and 0.1 s steps, so
 * five steps are its half and ten its end. Linear ease is set where a test is about timing, which
 * makes the halfway value the plain midpoint. Checks partway use a tolerance, while many end
 * values are compared more tightly because a finished tween should land on its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

class TweenTest : public ::testing::Test {
protected:
    // Tests register tweens through the shared main loop and change its time scale, so it is reset
    // on both sides of each test.
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }
    // Steps of 0.1 s, so times are exact multiples.
    void Run(int frames) { FrameLoop::Main().RunFrames(frames, 0.1); }
    // A fixture member outlives TearDown, so lambdas that captured `this` still point at a live
    // float while the loop is reset.
    float value = 0;
};

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The middle values follow from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},  {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},  {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InSine, 1, 1},          {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InExpo, 0, 0},          {Ease::OutExpo, 1, 1},
        {Ease::OutBounce, 1, 1},       {Ease::InBack, 0, 0},
        {Ease::OutBack, 1, 1},         {Ease::OutElastic, 1, 1},
        {Ease::InOutSine, 0.5f, 0.5f},

    };
    for (auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    // With one flash the whole range is a single rise, so 0.5 maps to itself. With two, the second
    // half is the way down, and 0.75 is its middle.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f, 1), 0.5f, 1e-5f);
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0);  // overshoots backwards
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1);
    // Two flashes go up and back down.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.75f, 2), 0.5f, 1e-5f);
    auto curve = MakeCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(curve(0.5f), 0.5f, 1e-5f);
}

TEST_F(TweenTest, ReadsTheStartWhenItStartsAndEndsExactly) {
    auto t = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 10, 1);
    t->SetEase(Ease::Linear).SetDelay(0.5f);
    value = 2;  // changed before the tween starts: that is its start
    // Five steps use up just the 0.5 s delay, so the setter has not moved anything yet.
    Run(5);
    EXPECT_FLOAT_EQ(value, 2);
    Run(5);
    EXPECT_NEAR(value, 2 + 8 * 0.5f, 1e-4);
    bool completed = false;
    t->OnComplete([&] { completed = true; });
    // Half a second is left; the extra steps show that the value stops at 10 and does not run past
    // it.
    Run(10);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t->IsActive());  // auto-killed

    auto zero = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 0, 0);
    EXPECT_FLOAT_EQ(value, 10);  // applied at the first update, not on creation
    Run(1);
    EXPECT_FLOAT_EQ(value, 0);
}

// The water's surface tween: redirected mid-way, it plays from its original start to the new end
// over the new duration, and only the completion action set last runs.
TEST_F(TweenTest, ChangeEndValueRestartsFromTheOriginalStartWithTheNewEndAndDuration) {
    value = 2;
    auto t = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 10, 1);
    t->SetEase(Ease::Linear);
    bool oldRan = false, newRan = false;
    t->OnComplete([&] { oldRan = true; });
    Run(5);
    EXPECT_NEAR(value, 6, 1e-4);
    // The restart writes the start value at once, so the next check needs no frame in between.
    t->ChangeEndValue(-6, 2);
    t->OnComplete([&] { newRan = true; });
    EXPECT_FLOAT_EQ(value, 2);  // back at the start it first read, not re-based on 6
    EXPECT_FLOAT_EQ(t->startValue(), 2);
    // One second of the new two: the change is -6 - 2 = -8, and half of it brings the value to -2.
    Run(10);
    EXPECT_NEAR(value, 2 - 8 * 0.5f, 1e-4);  // half of the new 2 s
    EXPECT_TRUE(t->IsActive());
    Run(10);
    EXPECT_FLOAT_EQ(value, -6);
    EXPECT_TRUE(newRan);
    EXPECT_FALSE(oldRan);
    EXPECT_FALSE(t->IsActive());
    // Completion auto-killed the tween, so `active_` is false and the call returns before changing
    // anything.
    t->ChangeEndValue(100, 1);  // killed: nothing moves
    Run(5);
    EXPECT_FLOAT_EQ(value, -6);
}

TEST_F(TweenTest, SequencesPlaceAppendJoinInsertIntervalsAndCallbacks) {
    float a = 0, b = 0;
    std::vector<std::string> log;
    auto s = Tweens::Sequence();
    auto ta = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1, 1);
    ta->SetEase(Ease::Linear);
    auto tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, 0.5f);
    tb->SetEase(Ease::Linear);
    // Shares `b` with `tb` on purpose. Its start is read at 1.5 s, when `tb` has left 1 there, so
    // it runs from 1 to 3; a start read on creation would be 0.
    auto tc = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 3, 1);
    tc->SetEase(Ease::Linear);
    // The timeline is `ta` 0 to 1 s, `tb` 0 to 0.5 s beside it, the interval to 1.5 s, the
    // callback there, then `tc` to 2.5 s.
    s->Append(ta).Join(tb).AppendInterval(0.5f).AppendCallback([&] { log.push_back("cb"); }).Append(tc);
    // Placed by time, not by the order of calls: it is added last but runs first.
    s->InsertCallback(0.2f, [&] { log.push_back("at0.2"); });
    s->OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s->duration(), 2.5f);
    // `tb` lasts 0.5 s, so 0.3 s is 0.6 of its way while `ta` is at 0.3.
    Run(3);  // 0.3 s
    EXPECT_NEAR(a, 0.3f, 1e-4);
    EXPECT_NEAR(b, 0.6f, 1e-4);
    EXPECT_EQ(log, (std::vector<std::string>{"at0.2"}));
    Run(12);  // 1.5 s: the interval is over, the callback ran, tc starts from b = 1
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_NEAR(b, 1, 1e-4);
    EXPECT_EQ(log.size(), 2u);
    Run(5);  // 2.0 s
    EXPECT_NEAR(b, 2, 1e-4);
    Run(10);
    EXPECT_FLOAT_EQ(b, 3);
    EXPECT_EQ(log.back(), "done");
}

TEST_F(TweenTest, LoopsYoyoAndIncremental) {
    auto t = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1, 1);
    t->SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    int steps = 0;
    t->OnStepComplete([&] { ++steps; });
    // 1.5 s is halfway through the second loop, which plays backwards from 1 to 0.
    Run(15);
    EXPECT_NEAR(value, 0.5f, 1e-4);  // on the way back
    // The third loop runs forwards again, so the tween rests at 1. An even number of loops would
    // end at 0.
    Run(15);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(steps, 3);

    value = 0;
    auto inc = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 10, 1);
    inc->SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    // 2.5 s is loop index 2 at half: the base has moved by two changes of 10 to 20, and half of
    // the third adds 5. With endless loops it stays active.
    Run(25);
    EXPECT_NEAR(value, 25, 1e-3);
    EXPECT_TRUE(inc->IsActive());
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    GameObject* o = CreateUiObject("Panel");
    auto* group = o->AddComponent<CanvasGroup>();
    auto fade = Tweens::Fade(group, 0, 1);
    auto move = Tweens::AnchorPos(AsRect(o), {100, 0}, 1);
    Run(5);
    // The fade's target is the group and the move's is the rect, so this kill reaches one of the
    // two tweens on the node.
    EXPECT_EQ(Tweens::Kill(group, false), 1);
    // No ease was set on the fade, so the manager's default OutQuad applies: 1 - 0.75 leaves an
    // alpha of 0.25.
    EXPECT_NEAR(group->alpha(), 1 - EvaluateEase(Ease::OutQuad, 0.5f), 1e-4);  // stays where it was
    EXPECT_TRUE(move->IsActive());
    bool completed = false;
    move->OnComplete([&] { completed = true; });
    EXPECT_EQ(Tweens::Kill(AsRect(o), true), 1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(AsRect(o)->anchoredPosition(), Vector2(100, 0));

    // Killed with the node.
    auto again = Tweens::Fade(group, 0, 1);
    // No frame runs before the next check, so the kill has to happen within Destroy itself.
    GameObject::Destroy(o);
    EXPECT_FALSE(again->IsActive());
}

TEST_F(TweenTest, TimeScalesEngineAndLibraryAndUnscaledUpdates) {
    auto scaled = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 10, 1);
    scaled->SetEase(Ease::Linear);
    float other = 0;
    auto unscaled = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 10, 1);
    unscaled->SetEase(Ease::Linear).SetUpdate(true);
    FrameLoop::Main().SetTimeScale(0);   // paused game
    TweenManager::Main().timeScale = 2;  // menus tween faster
    // 0.2 s of unscaled time at library speed 2 counts as 0.4 s, which is 4 of 10. The scaled
    // tween gets a delta of 0.
    Run(2);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_NEAR(other, 4, 1e-4);
    FrameLoop::Main().SetTimeScale(0.5);
    // Both scales multiply: 0.2 s * 0.5 * 2 is 0.2 s, so the value reaches 2 of 10.
    Run(2);
    EXPECT_NEAR(value, 2, 1e-4);
}

TEST_F(TweenTest, AwaitEndsOnCompleteOrKillAndFailsOnCancel) {
    auto t = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1, 0.3f);
    bool done = false;
    // The coroutine reaches `done` through the lambda object, so the lambda is a named local that
    // outlives the task. The tween and token are taken by value and live in the coroutine's frame.
    auto waiter = [&](TweenPtr tw, CancellationToken tok) -> Task<> {
        co_await tw->AwaitCompletion(tok);
        done = true;
    };
    auto task = waiter(t, {});
    Run(4);
    EXPECT_TRUE(done);

    CancellationTokenSource cts;
    auto t2 = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 5, 1);
    bool canceled = false;
    auto waiter2 = [&](TweenPtr tw, CancellationToken tok) -> Task<> {
        try {
            co_await tw->AwaitCompletion(tok);
        } catch (const OperationCanceled&) {
            canceled = true;
        }
    };
    auto task2 = waiter2(t2, cts.Token());
    Run(2);
    float mid = value;
    // Cancelling resumes the waiter inside this call; the checks below run without another frame.
    cts.Cancel();
    EXPECT_TRUE(canceled);
    EXPECT_FALSE(t2->IsActive());
    // Long enough for the tween to have reached 5 had it survived, so an unchanged value shows
    // that it was killed where it stood.
    Run(10);
    EXPECT_FLOAT_EQ(value, mid);  // killed, not completed
}

}  // namespace
}  // namespace platform

#include "platform/pause_tween.h"
#include "platform/tween/pause_tween_impl.h"

namespace platform {
namespace {

TEST_F(TweenTest, PauseTweenRunsInQuadOnUnscaledTimeAndReplays) {
    InstallPauseTween();
    float scale = 1;
    // The getter is a constant 1, so a replay starts from 1 again even though `scale` has reached
    // 0 by then.
    auto tween = CreatePauseTween({[] { return 1.0f; }, [&](float v) { scale = v; }, 0.0f, 1.0});
    ASSERT_NE(tween, nullptr);
    Run(3);
    EXPECT_FLOAT_EQ(scale, 1);  // waits for Restart
    tween->Restart();
    FrameLoop::Main().SetTimeScale(0);  // the clock it drives does not slow it
    // Half of the 1 s under InQuad is 0.25 of the way from 1 to 0, hence 0.75.
    Run(5);
    EXPECT_NEAR(scale, 1 - 0.25f, 1e-4);
    Run(10);
    EXPECT_FLOAT_EQ(scale, 0);
    // Reaching the end must not kill this tween, or the Restart below would have nothing to
    // replay.
    EXPECT_TRUE(tween->IsAlive());
    tween->Restart();
    Run(5);
    EXPECT_NEAR(scale, 0.75f, 1e-4);
    tween->Pause();
    Run(5);
    EXPECT_NEAR(scale, 0.75f, 1e-4);
    tween->Kill();
    EXPECT_FALSE(tween->IsAlive());
    // TearDown resets the frame loop alone, so the installed factory is taken out by hand.
    SetPauseTweenFactory(nullptr);
}

class UiTweenTest : public testing::UiFixture {};

TEST_F(UiTweenTest, VerticalNormalizedPosDrivesTheScrollViewSetter) {
    GameObject* view = Node("View", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->settings().horizontal = false;
    RectTransform& content = R(Node("Content", view, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 1200}));
    scroll->SetContent(&content);
    // The returned pointer is dropped; the manager's list keeps the tween alive while it plays.
    Tweens::VerticalNormalizedPos(scroll, 0, 0.5f);
    Step(40);
    // Content 1200 high in a view of 400 leaves 800 to scroll, and a normalised position of 0 is
    // the very bottom.
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 800);  // the content's bottom edge on the viewport's
}

TEST_F(TweenTest, RotateZPicksItsWayRoundByMode) {
    GameObject* node = GameObject::Create("Wheel");
    // From 350 to 10 the plain difference is -340. Shortest takes the equal turn of +20 and ends
    // at 370, while Fast goes back the long way through 180.
    struct Case {
        RotateMode mode;
        float from, to;
        float halfway, end;
    } cases[] = {
        {RotateMode::Shortest, 350, 10, 360, 370},      // across zero, forwards
        {RotateMode::Shortest, 10, 350, 0, -10},        // and backwards
        {RotateMode::Shortest, 0, 180, 90, 180},        // a half turn goes forwards
        {RotateMode::Fast, 350, 10, 180, 10},           // within one turn, never past it
        {RotateMode::Fast, 0, 720, 0, 0},               // whole turns are no turn
        {RotateMode::FastBeyond360, 0, 720, 360, 720},  // raw: two turns
        {RotateMode::FastBeyond360, 350, 10, 180, 10},
    };
    for (const Case& c : cases) {
        node->transform().SetLocalEulerAngles({0, 0, c.from});
        Tweens::RotateZ(&node->transform(), c.to, 1, c.mode)->SetEase(Ease::Linear);
        Run(5);
        // Angles are expected as they were set, not wrapped into one turn: 370 and 10 look alike
        // on screen but tell the two ways round apart.
        EXPECT_NEAR(node->transform().localEulerAngles().z, c.halfway, 1e-3f) << c.from << " to " << c.to;
        Run(5);
        EXPECT_NEAR(node->transform().localEulerAngles().z, c.end, 1e-3f) << c.from << " to " << c.to;
    }
    // The way round is taken from where the node is when the tween starts, after its delay.
    node->transform().SetLocalEulerAngles({0, 0, 0});
    Tweens::RotateZ(&node->transform(), 10, 1, RotateMode::Shortest)->SetEase(Ease::Linear).SetDelay(0.5f);
    // Moved during the delay. From 350 the shortest way to 10 ends at 370; a way worked out on
    // creation, from 0, would end at 10.
    node->transform().SetLocalEulerAngles({0, 0, 350});
    Run(15);
    EXPECT_NEAR(node->transform().localEulerAngles().z, 370, 1e-3f);
}

TEST_F(TweenTest, ARotationShakeStaysWithinItsStrengthRepeatsByItsSeedAndEndsWhereItStarted) {
    GameObject* node = GameObject::Create("Portrait");
    auto shake = [&](ShakeRandomnessMode mode, bool fadeOut) {
        node->transform().SetLocalEulerAngles({0, 0, 5});
        // Seeded anew before each shake, so that two runs with the same settings draw the same
        // numbers.
        Tweens::SetShakeSeed(7);
        Tweens::ShakeRotation(&node->transform(), 1.5f, 40, 10, 90, fadeOut, mode);
        std::vector<float> seen;
        // Sixteen steps make 1.6 s against a shake of 1.5 s, so the last sample is taken after it
        // has ended.
        for (int i = 0; i < 16; ++i) {  // one step past its end
            Run(1);
            seen.push_back(node->transform().localEulerAngles().z);
        }
        return seen;
    };
    for (auto mode : {ShakeRandomnessMode::Full, ShakeRandomnessMode::Harmonic}) {
        const auto first = shake(mode, true);
        // Compared exactly, without a tolerance: a repeat has to match float for float.
        EXPECT_EQ(shake(mode, true), first);  // the same seed, the same shake
        float widest = 0;
        for (float z : first) widest = std::max(widest, std::abs(z - 5));
        // Rules out a shake that barely moves, which would meet the upper bound and the return to
        // 5 just as well.
        EXPECT_GT(widest, 1);
        EXPECT_LE(widest, 40);
        EXPECT_NEAR(first.back(), 5, 1e-4f);
        // Fading out, the last swings are smaller than the first ones.
        EXPECT_LT(std::abs(first[13] - 5), 40 * 0.2f);
    }
    // Without the fade the swings do not die down, so the return to 5 has to come from the ending
    // itself.
    EXPECT_NEAR(shake(ShakeRandomnessMode::Full, false).back(), 5, 1e-4f);
}

TEST_F(TweenTest, LocalEulerAnglesTurnAllThreeAxesStraight) {
    GameObject* node = GameObject::Create("Card");
    node->transform().SetLocalEulerAngles({0, -90, 0});
    // The turn from -90 to 0 passes through -45; the negative angle is neither wrapped to 270 nor
    // sent the long way round.
    Tweens::LocalEulerAngles(&node->transform(), {0, 0, 0}, 1)->SetEase(Ease::Linear);
    Run(5);
    EXPECT_NEAR(node->transform().localEulerAngles().y, -45, 1e-3f);
    Run(5);
    EXPECT_NEAR(node->transform().localEulerAngles().y, 0, 1e-3f);
}

}  // namespace
}  // namespace platform
