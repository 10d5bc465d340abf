#include "combat_world/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat_world/testing/world_test_support.h"
#include "platform/console.h"

namespace Game {
namespace {

using Mode = AnimationClip::QueueMode;
constexpr Mode J = Mode::Join;
constexpr Mode A = Mode::Append;

class SequenceTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Build();
    }
    // Start frame of each clip relative to the first clip's start.
    std::vector<int64_t> RelativeStarts() const {
        std::vector<int64_t> out;
        for (const auto& p : handler().PlayedClips())
            out.push_back(p.startFrame - handler().PlayedClips()[0].startFrame);
        return out;
    }
};

struct SequenceCase {
    std::string name;
    std::vector<Mode> modes;
    std::vector<bool> awaits;
    std::vector<float> seconds;  // Interval length
    std::vector<float> delays;
    std::vector<int32_t> groups;
    std::vector<int64_t> starts;  // frames after the first clip's start (0.25 s a frame)
    int64_t framesToDone;
};

TEST_F(SequenceTest, PlaysGroupByGroupAsTheModesAndAwaitFlagsSay) {
    const std::vector<SequenceCase> cases = {
        // Leading Join clips play with group 0: two passes.
        {"join-append-join-append",
         {J, A, J, A},
         {1, 1, 1, 1},
         {.5f, .5f, .5f, .5f},
         {},
         {-1, 0, 0, 1},
         {0, 0, 0, 2},
         4},
        {"appends one after another", {A, A, A}, {1, 1, 1}, {.5f, .5f, .5f}, {}, {0, 1, 2}, {0, 2, 4}, 6},
        {"only joins in one pass", {J, J, J}, {1, 1, 1}, {.5f, 1, .25f}, {}, {-1, -1, -1}, {0, 0, 0}, 4},
        // Nothing waits for a clip started without awaiting.
        {"unawaited first group", {A, A}, {0, 1}, {2, .5f}, {}, {0, 1}, {0, 0}, 2},
        // A delayed awaited clip lengthens its group: 0.5 s delay, then its 0.5 s.
        {"delay lengthens its group",
         {A, J, A},
         {1, 1, 1},
         {.5f, .25f, .25f},
         {.5f, 0, 0},
         {0, 0, 1},
         {0, 0, 4},
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        handler().Clear();
        std::vector<AnimationClipPtr> clips;
        for (size_t i = 0; i < c.modes.size(); ++i)
            clips.push_back(
                Interval(c.seconds[i], c.modes[i], c.awaits[i], c.delays.empty() ? 0 : c.delays[i]));
        Sequence sequence(clips);
        const int64_t begin = Frame();
        auto play = sequence.Play(world(), {});
        EXPECT_TRUE(sequence.IsActive());
        EXPECT_FALSE(sequence.isDone);
        RunUntil(play);
        ASSERT_TRUE(play.IsCompletedSuccessfully());
        EXPECT_EQ(Frame() - begin, c.framesToDone);
        EXPECT_EQ(sequence.Groups(), c.groups);
        EXPECT_EQ(RelativeStarts(), c.starts);
        EXPECT_TRUE(sequence.isDone);
        EXPECT_FALSE(sequence.IsActive());
        Step(10);  // let unawaited clips finish
    }
}

TEST_F(SequenceTest, EmptyAndRepeatedPlaysChangeNothing) {
    Sequence empty;
    auto none = empty.Play(world(), {});
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_FALSE(empty.isDone);
    EXPECT_FALSE(empty.IsActive());
    empty.Dispose();  // before any play: nothing

    Sequence sequence({Interval(.5f)});
    auto first = sequence.Play(world(), {});
    auto second = sequence.Play(world(), {});  // while the first runs
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    RunUntil(first);
    EXPECT_EQ(handler().PlayedClips().size(), 1u);
    // A finished sequence may play again.
    auto again = sequence.Play(world(), {});
    RunUntil(again);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(handler().PlayedClips().size(), 2u);
}

TEST_F(SequenceTest, DisposeMidPlayCancelsTheClipsInFlight) {
    Sequence sequence({Interval(2), Interval(2, J, false), Interval(1)});
    auto play = sequence.Play(world(), {});
    Step(2);
    // A second play while this one runs must not take the running clips out of Dispose's reach.
    EXPECT_TRUE(sequence.Play(world(), {}).IsCompletedSuccessfully());
    sequence.Dispose();
    EXPECT_TRUE(play.IsCanceled());
    play.MarkObserved();
    ASSERT_EQ(handler().PlayedClips().size(), 2u);  // the last group never started
    EXPECT_TRUE(handler().PlayedClips()[0].failed);
    EXPECT_TRUE(handler().PlayedClips()[1].failed);
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_FALSE(sequence.isDone);
}

TEST_F(SequenceTest, AFailingAwaitedClipStopsThePlayAndAnUnawaitedOneIsOnlyLogged) {
    Sequence failing({Interval(.25f), Broken(), Interval(.25f)});
    auto play = failing.Play(world(), {});
    RunUntil(play);
    EXPECT_TRUE(play.IsFaulted());
    play.MarkObserved();
    EXPECT_EQ(handler().PlayedClips().size(), 2u);  // the third never started
    EXPECT_TRUE(failing.IsActive());
    EXPECT_FALSE(failing.isDone);

    platform::ConsoleCapture console;
    auto unawaited = Broken();
    unawaited->isAwait = false;
    Sequence goesOn({unawaited, Interval(.25f)});
    auto onward = goesOn.Play(world(), {});
    RunUntil(onward);
    EXPECT_TRUE(onward.IsCompletedSuccessfully());
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Exception), 1u);
}

}  // namespace
}  // namespace Game
