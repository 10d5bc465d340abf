#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "combat_world/action_sequence.h"
#include "combat_world/combat_world.h"
#include "combat_world/testing/world_test_support.h"
#include "platform/console.h"
#include "platform/tasks/cancellation.h"

namespace Game {
namespace {

class ClipQueueTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        BuildInitialized();
    }
    // The start and end frames of the clip played `index`-th.
    int64_t StartOf(size_t index) const { return handler().PlayedClips().at(index).startFrame; }
    int64_t EndOf(size_t index) const { return handler().PlayedClips().at(index).endFrame; }
};

TEST_F(ClipQueueTest, EmptyListCompletesAtOnceAndStartsNoLoop) {
    auto task = world().PlayClipsAsync({});
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(world().IsActiveClip());
    EXPECT_EQ(world().QueuedSequenceCount(), 0u);
}

TEST_F(ClipQueueTest, SequencesPlayOneAtATimeAndOnlyTheStarterWaits) {
    auto a = world().PlayClipsAsync({Interval(.5f), Interval(.5f)});
    auto b = world().PlayClipsAsync({Interval(.5f)});
    EXPECT_TRUE(b.IsCompletedSuccessfully());  // a loop was already running
    EXPECT_TRUE(world().IsActiveClip());
    RunUntil(a);
    ASSERT_TRUE(a.IsCompletedSuccessfully());
    ASSERT_EQ(handler().PlayedClips().size(), 3u);
    EXPECT_EQ(StartOf(2), EndOf(1));  // B starts when A's last group is done
    EXPECT_EQ(Frame(), EndOf(2));     // A's task ends with B
    EXPECT_FALSE(world().IsActiveClip());
}

TEST_F(ClipQueueTest, TheTokenCountsOnlyAtTheCall) {
    platform::CancellationTokenSource early;
    early.Cancel();
    auto cancelled = world().PlayClipsAsync({Interval(.5f)}, early.Token());
    Step();
    // Queued and played, under a token that was already cancelled.
    ASSERT_EQ(handler().PlayedClips().size(), 1u);
    EXPECT_TRUE(cancelled.IsCanceled());
    cancelled.MarkObserved();
    EXPECT_FALSE(world().IsActiveClip());

    platform::CancellationTokenSource late;
    auto played = world().PlayClipsAsync({Interval(1)}, late.Token());
    Step();
    late.Cancel();
    RunUntil(played);
    EXPECT_TRUE(played.IsCompletedSuccessfully());
    EXPECT_EQ(EndOf(1) - StartOf(1), 4);
}

TEST_F(ClipQueueTest, WaitTillQueueActionFinishedLooksOnceAFrame) {
    auto idle = world().WaitTillQueueActionFinishedAsync();
    EXPECT_FALSE(idle.IsCompleted());  // every wait is first looked at in the next frame
    Step();
    EXPECT_TRUE(idle.IsCompletedSuccessfully());

    auto play = world().PlayClipsAsync({Interval(.5f)});
    auto wait = world().WaitTillQueueActionFinishedAsync();
    Step();
    EXPECT_FALSE(wait.IsCompleted());
    RunUntil(play);
    // Looked at in the scheduler's phase, after the delays of that frame: the frame the loop ends.
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

// A world that goes while its clips play finished nothing: the wait ends cancelled, so a day
// waiting on it does not go on after its scene (and perhaps its own state) went.
TEST_F(ClipQueueTest, AWaitOnAWorldThatGoesEndsCancelled) {
    auto play = world().PlayClipsAsync({Interval(2)});
    auto wait = world().WaitTillQueueActionFinishedAsync();
    Step();
    ASSERT_FALSE(wait.IsCompleted());
    scene.reset();
    Step(2);
    EXPECT_TRUE(wait.IsCanceled());
    wait.MarkObserved();
    if (play.IsFaulted() || play.IsCanceled()) play.MarkObserved();
}

TEST_F(ClipQueueTest, DisposeCombatDropsTheWaitingSequencesAndClearsTheFlag) {
    auto first = world().PlayClipsAsync({Interval(1)});
    for (int i = 0; i < 3; ++i) world().PlayClipsAsync({Interval(.25f)}).Forget();
    EXPECT_EQ(world().QueuedSequenceCount(), 3u);
    world().DisposeCombat().Forget();
    EXPECT_EQ(world().QueuedSequenceCount(), 0u);
    EXPECT_FALSE(world().IsActiveClip());
    auto next = world().PlayClipsAsync({Interval(.25f)});
    EXPECT_TRUE(world().IsActiveClip());  // a new loop
    RunUntil(first);
    RunUntil(next);
    EXPECT_TRUE(first.IsCompletedSuccessfully());  // the sequence in flight was not stopped
    EXPECT_EQ(handler().PlayedClips().size(), 2u);
}

// A loop left playing by DisposeCombat ends after its sequence without taking another, so the
// world still plays one sequence at a time.
TEST_F(ClipQueueTest, AnOrphanedLoopNeverPlaysBesideTheNewOne) {
    auto orphan = world().PlayClipsAsync({Interval(1)});
    Step(2);
    world().DisposeCombat().Forget();
    auto fresh = world().PlayClipsAsync({Interval(1)});
    world().PlayClipsAsync({Interval(.25f)}).Forget();  // behind the fresh one
    RunUntil(fresh);
    ASSERT_EQ(handler().PlayedClips().size(), 3u);
    EXPECT_LT(EndOf(0), EndOf(1));
    EXPECT_EQ(StartOf(2), EndOf(1));  // taken by the new loop, not when the orphan ended
    EXPECT_TRUE(orphan.IsCompletedSuccessfully());
    EXPECT_FALSE(world().IsActiveClip());
}

TEST_F(ClipQueueTest, AFailedSequenceFailsItsStarterAndTheQueueGoesOn) {
    platform::ConsoleCapture console;
    auto starter = world().PlayClipsAsync({Interval(.25f), Broken()});
    world().PlayClipsAsync({Interval(.25f)}).Forget();
    world().PlayClipsAsync({Interval(.25f)}).Forget();
    auto wait = world().WaitTillQueueActionFinishedAsync();
    RunUntil(starter);
    EXPECT_TRUE(starter.IsFaulted());
    starter.MarkObserved();
    RunUntil(wait);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(handler().PlayedClips().size(), 4u);  // both waiting sequences played
    EXPECT_FALSE(world().IsActiveClip());
    // And the queue takes new work as before.
    auto later = world().PlayClipsAsync({Interval(.25f)});
    EXPECT_TRUE(world().IsActiveClip());
    RunUntil(later);
    EXPECT_TRUE(later.IsCompletedSuccessfully());
}

TEST(ActionRecordsTest, EqualityAndHash) {
    const ActionStateContext a{true, 3}, b{false, 3}, c{true, 4};
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_NE(a, c);
    EXPECT_EQ(ActionStateContext::Empty().baseContext, -1);
    EXPECT_FALSE(ActionStateContext::Empty().isTemporary);

    auto sequence = std::make_shared<Sequence>();
    platform::CancellationTokenSource source;
    const ActionSequence x{sequence, source.Token()}, y{sequence, source.Token()};
    EXPECT_EQ(x, y);
    EXPECT_EQ(x.Hash(), y.Hash());
    EXPECT_NE(x, (ActionSequence{sequence, {}}));
    EXPECT_NE(x, (ActionSequence{std::make_shared<Sequence>(), source.Token()}));
}

}  // namespace
}  // namespace Game
