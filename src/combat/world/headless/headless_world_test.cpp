/*
 * Checks that clips played through the combat world reach the headless machine, the queues and the
 * clip handler, in order and with the right timing. Each test builds an initialised scene, makes
 * clips with the fixture's factory and plays them by stepping frames. It then looks at what the
 * scene recorded: the machine's pool and water level, the call log, or the handler's list of
 * played clips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <limits>
#include "combat/model/animation_clip_factory.h"
#include "combat/world/combat_world.h"
#include "combat/world/headless/headless_world_builder.h"
#include "combat/world/testing/world_test_support.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"

namespace Game {
namespace {

using Calls = std::vector<std::string>;

class HeadlessWorldTest : public Testing::WorldTest {
protected:
    // What the rules record for: drop three items, take one out, raise the water to 1.
    std::vector<AnimationClipPtr> RecordedList() {
        // Kept in the fixture so the items outlive this call; items[1] is the one with id 2.
        items = {Item(1), Item(2), Item(3)};
        // A fixed seed makes the drop draw the same numbers on every run.
        auto random =
            std::make_shared<Quendar::Core::Wrapper<platform::RandomStream>>(platform::RandomStream(7));
        return {factory.CreateDropItemsToPool(items, random),
                factory.CreateRemoveItemFromPool(*items[1], false), factory.AddWaterToPool(1)};
    }
    void Play(std::vector<AnimationClipPtr> clips) {
        auto play = world().PlayClipsAsync(std::move(clips));
        RunUntil(play);
        // A failed ASSERT leaves only this helper, so the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(play.IsCompletedSuccessfully());
    }

    AnimationClipFactory factory;
    ItemList items;
};

TEST_F(HeadlessWorldTest, ARecordedListChangesTheScriptedPool) {
    BuildInitialized();
    Play(RecordedList());
    // Three items dropped and id 2 taken out leave ids 1 and 3.
    ASSERT_EQ(machine().Pool().size(), 2u);
    EXPECT_TRUE(machine().InPool(EntityId(1)));
    EXPECT_TRUE(machine().InPool(EntityId(3)));
    EXPECT_EQ(machine().WaterLevel(), 1);
    EXPECT_EQ(handler().PlayedTypes(),
              (std::vector<AnimationClip::Type>{AnimationClip::Type::DropItemToPool,
                                                AnimationClip::Type::RemoveItemFromPool,
                                                AnimationClip::Type::AddWaterToPool}));
}

TEST_F(HeadlessWorldTest, TheBuilderRunsTheSameListOnAFactoryMadeMachine) {
    Headless::ScriptedClawMachine* made = nullptr;
    platform::GameObject* parent = nullptr;
    // Capturing locals by reference works because the factory runs while the scene is being built,
    // within this test.
    BuildInitialized(Headless::HeadlessWorldBuilder().WithClawMachineFactory([&](platform::GameObject& node) {
        parent = &node;
        made = node.AddComponent<Headless::ScriptedClawMachine>();
        return made;
    }));
    ASSERT_NE(made, nullptr);
    // The scene knows a factory's machine only by its interface, so the checks below go through
    // `made`.
    EXPECT_EQ(scene->scriptedMachine, nullptr);
    EXPECT_EQ(world().ClawMachine(), made);
    // The factory gets a child node of the scene root, not the root itself.
    EXPECT_EQ(parent->parent(), scene->root);
    Play(RecordedList());
    EXPECT_EQ(made->Pool().size(), 2u);
    EXPECT_EQ(made->WaterLevel(), 1);
}

TEST_F(HeadlessWorldTest, ClawClipsReachTheMachineAndTheQueues) {
    BuildInitialized();
    // Drops the calls logged while the scene was built and initialised, so the exact comparison
    // below sees only those of the clips.
    scene->log->Clear();
    Play({factory.CreatePrepareGrabber(2, 1.5f), factory.CreateActiveControlGrabber(true),
          std::make_shared<AnimationClip>(AnimationClip::Type::UseItem)});
    // Three clips make four calls: preparing a grabber takes a token from its queue before it
    // turns to the machine. The 1.5f appears with six decimals.
    EXPECT_EQ(scene->log->Calls(), (Calls{"TokenQueue.PopAsync", "Machine.PrepareNextGrabberAsync 2 1.500000",
                                          "Machine.SetActiveControlGrabber on", "ItemQueue.PopAsync"}));
    EXPECT_TRUE(machine().HasGrabber());
}

TEST_F(HeadlessWorldTest, AClipWhosePayloadDoesNotUnpackFailsAndTheQueueGoesOn) {
    BuildInitialized();
    auto broken = std::make_shared<AnimationClip>(AnimationClip::Type::DropItemToPool);
    broken->data = AnimationClip::Data{};  // no items, no random
    auto failed = world().PlayClipsAsync({broken, factory.AddWaterToPool(3)});
    // Queued before the broken sequence has been waited for, so this shows that a failure does not
    // hold up what stands behind it.
    auto next = world().PlayClipsAsync({factory.AddWaterToPool(2)});
    RunUntil(failed);
    EXPECT_TRUE(failed.IsFaulted());
    failed.MarkObserved();
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    RunUntil(world().WaitTillQueueActionFinishedAsync());
    EXPECT_EQ(machine().WaterLevel(), 2);  // the failed sequence stopped before its water clip
}

TEST_F(HeadlessWorldTest, DelaysAndIntervalsRunOnScaledTime) {
    BuildInitialized();
    auto water = factory.AddWaterToPool(1);
    water->delay = 0.5f;
    auto nan = factory.AddWaterToPool(2);
    nan->delay = std::numeric_limits<float>::quiet_NaN();
    loop().SetTimeScale(2);
    auto play = world().PlayClipsAsync({water, factory.CreateIntervalClip(1), nan});
    // The cap stops a play that never ends from hanging the test; the two waits need about four
    // frames.
    for (int i = 0; i < 20 && !play.IsCompleted(); ++i) loop().Step(0.125);  // 0.25 s of scaled time a frame
    ASSERT_TRUE(play.IsCompletedSuccessfully());
    const auto& played = handler().PlayedClips();
    ASSERT_EQ(played.size(), 3u);
    // The delay counts scaled time; the 1 s interval is divided by the scale, then counted in scaled time.
    EXPECT_EQ(played[0].endFrame - played[0].startFrame, 2);
    // 1 s divided by the scale 2 is 0.5 s, which at 0.25 s a frame takes 2 frames. The delay of
    // 0.5 s above takes 2 frames as well, without being divided.
    EXPECT_EQ(played[1].endFrame - played[1].startFrame, 2);
    EXPECT_EQ(played[2].endFrame, played[2].startFrame);  // NaN is no delay
    // The clip with the NaN delay was still carried out: its level 2 replaced the 1 of the first
    // clip.
    EXPECT_EQ(machine().WaterLevel(), 2);
}

}  // namespace
}  // namespace Game
