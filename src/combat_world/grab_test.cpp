/*
 * Plays whole grabs through CombatWorld against the scripted claw machine and checks in which
 * frame the spell flag, the board, the item queue and the answer change. A test scripts the next
 * grab first, then calls GrabAsync and either steps single frames or runs until the task ends. A
 * frame lasts a quarter of a second, so a wait of one second is four steps. The focus test drives
 * FocusOnGrabbingZoneAsync alone, without a grab.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat_world/combat_world.h"
#include "combat_world/testing/world_test_support.h"
#include "platform/scene/camera.h"
#include "platform/scene/transform.h"

namespace Game {
namespace {

using Calls = std::vector<std::string>;
using Pick = Headless::ScriptedClawMachine::Pick;
using Script = Headless::ScriptedClawMachine::GrabScript;
using ItemIds = std::vector<int64_t>;

ItemIds Ids(const std::vector<std::shared_ptr<ItemEntity>>& items) {
    ItemIds out;
    for (const auto& item : items) out.push_back(item->guid.value);
    return out;
}
// Copies the deque into a vector so that both overloads share one loop and keep the same order.
ItemIds Ids(const std::deque<std::shared_ptr<ItemEntity>>& items) {
    return Ids(std::vector<std::shared_ptr<ItemEntity>>(items.begin(), items.end()));
}

class GrabTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Items 100 and up are passive-only: queued, never shown.
        BuildInitialized(Headless::HeadlessWorldBuilder().WithUsableItems(
            [](const ItemEntity& item) { return item.guid.value < 100; }));
        world().StartCombat();
    }
    float BoardX() const { return scene->board->transform().position().x; }
};

TEST_F(GrabTest, AGrabThatCollectsNothingAnswersAnEmptyCollectionAfterASecond) {
    auto grab = world().GrabAsync();
    Step(11);  // eleven phases, one a frame
    EXPECT_FALSE(grab.IsCompleted());
    Step(3);
    EXPECT_FALSE(grab.IsCompleted());
    Step();  // 1 s = 4 frames after the stream ended
    ASSERT_TRUE(grab.IsCompletedSuccessfully());
    EXPECT_TRUE(grab.Result().get().empty());
    EXPECT_EQ(&grab.Result().get(), &machine().GetGrabbedItems());  // the live collection
}

// Counted from the call, MovingRight comes at frame 8, the pause ends at frame 12 and the board
// has arrived at x = 5 by frame 16. The board is already off 0 in frame 12, so the move starts in
// the very frame the pause ends.
TEST_F(GrabTest, TheSpellFlagDropsWhenTheCraneWaitsToMoveAndTheBoardMovesAsideAfterMovingRight) {
    auto grab = world().GrabAsync();
    Step();  // MovingDown
    EXPECT_TRUE(world().CanUseSpell());
    Step();  // WaitingToMove
    EXPECT_FALSE(world().CanUseSpell());
    Step(6);  // ... MovingRight, the eighth phase
    EXPECT_EQ(BoardX(), 0);
    Step(3);  // the 1 s pause before the move
    EXPECT_EQ(BoardX(), 0);
    Step();
    EXPECT_GT(BoardX(), 0);
    EXPECT_LT(BoardX(), 5);
    Step(4);  // two seconds after MovingRight
    EXPECT_FLOAT_EQ(BoardX(), 5);
    RunUntil(grab);
    EXPECT_TRUE(grab.IsCompletedSuccessfully());
}

TEST_F(GrabTest, ACraneThatNeverReachesMovingRightLeavesTheBoard) {
    // The script ends the phases at MovedUp, so the one that sets the board moving is not
    // reported.
    machine().ScriptNextGrab(Script{{}, GrabbingState::MovedUp});
    auto grab = world().GrabAsync();
    RunUntil(grab);
    // Twelve frames are three seconds, longer than the two seconds after which a started move
    // would be over, so a late move would show here.
    Step(12);
    EXPECT_TRUE(grab.IsCompletedSuccessfully());
    EXPECT_EQ(BoardX(), 0);
}

TEST_F(GrabTest, CollectedItemsAreQueuedInEntryOrderEachAfterThePreviousPush) {
    // With a push lasting two frames, overlapping pushes would log "PushAsync 2" before "Pushed
    // 1". Item 101 fails the fixture's test for usable items (below 100), so it joins the queue
    // without a push.
    scene->CombatView()->pushFrames = 2;
    machine().ScriptNextGrab(Script{{Pick{Item(1)}, Pick{Item(101)}, Pick{Item(2)}}, {}});
    auto grab = world().GrabAsync();
    RunUntil(grab);
    ASSERT_TRUE(grab.IsCompletedSuccessfully());
    EXPECT_EQ(Ids(world().ItemQueue()), (ItemIds{1, 101, 2}));
    EXPECT_EQ(Ids(scene->CombatView()->ShownItems()), (ItemIds{1, 2}));  // the passive-only item is not shown
    EXPECT_EQ(scene->log->With("ItemQueue."), (Calls{"ItemQueue.PushAsync 1", "ItemQueue.Pushed 1",
                                                     "ItemQueue.PushAsync 2", "ItemQueue.Pushed 2"}));
    EXPECT_EQ(Ids(grab.Result().get()), (ItemIds{1, 101, 2}));
}

// After the item, a Pick says whether it is collected, whether it is counted, and how many frames
// late it comes. Collected items reach the world's queue: 1, 3, 5, then the late 2. Counted ones
// reach the machine's full list: 1, 3, 4, then 2. The answer is that list without item 3, which
// isQueueable turns down, so 1, 4, 2.
TEST_F(GrabTest, TheAnswerIsTheCountersLiveCollection) {
    machine().isQueueable = [](const ItemEntity& item) { return item.guid.value != 3; };
    machine().ScriptNextGrab(
        Script{{
                   Pick{Item(1)}, Pick{Item(2), true, true, 2},  // late: during the 1 s wait
                   Pick{Item(3)},                                // counted, not queueable
                   Pick{Item(4), false, true, 0},                // counted only
                   Pick{Item(5), true, false, 0},                // collected only
               },
               {}});
    auto grab = world().GrabAsync();
    RunUntil(grab);
    ASSERT_TRUE(grab.IsCompletedSuccessfully());
    EXPECT_EQ(Ids(grab.Result().get()), (ItemIds{1, 4, 2}));
    EXPECT_EQ(Ids(machine().GetAllGrabbedItems()), (ItemIds{1, 3, 4, 2}));
    EXPECT_EQ(Ids(world().ItemQueue()), (ItemIds{1, 3, 5, 2}));
    const auto& live = grab.Result().get();
    // The reference was taken before the reset, so finding it empty shows that the answer is the
    // machine's own collection and not a copy.
    machine().ResetItemCounter();
    EXPECT_TRUE(live.empty());
}

TEST_F(GrabTest, FocusTakesTenOverTheBoardsDistanceAndASecondCallJoinsTheFirst) {
    struct Case {
        float x;
        int frames;
    };
    // The length is 10 divided by the distance, in seconds: x = 5 gives 2 s or 8 frames, x = 10
    // gives 1 s or 4 frames, and -5 counts by its size alone. At 0 there is no way to go, and the
    // focus must finish without a frame.
    for (const Case c : {Case{5, 8}, Case{10, 4}, Case{-5, 8}, Case{0, 0}}) {
        SCOPED_TRACE(c.x);
        scene->board->transform().SetPosition({c.x, 0, 0});
        scene->camera->transform().SetPosition({c.x, 3, -10});
        auto focus = world().FocusOnGrabbingZoneAsync();
        auto joined = world().FocusOnGrabbingZoneAsync();
        const int64_t begin = Frame();
        RunUntil(focus);
        EXPECT_TRUE(focus.IsCompletedSuccessfully());
        EXPECT_TRUE(joined.IsCompletedSuccessfully());
        EXPECT_EQ(Frame() - begin, c.frames);
        EXPECT_NEAR(BoardX(), 0, 1e-5);
        const auto camera = scene->camera->transform().position();
        EXPECT_NEAR(camera.x, c.x == 0 ? c.x : 0, 1e-5);
        EXPECT_EQ(camera.y, 3);
    }
}

TEST_F(GrabTest, ACancelledGrabEndsCancelledAndReturnsNothing) {
    platform::CancellationTokenSource source;
    auto grab = world().GrabAsync(source.Token());
    Step(3);
    // No step follows the cancel, so the grab must end inside the Cancel call.
    source.Cancel();
    EXPECT_TRUE(grab.IsCanceled());
    grab.MarkObserved();
}

}  // namespace
}  // namespace Game
