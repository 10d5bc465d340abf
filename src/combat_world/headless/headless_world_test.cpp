/*
 * Sends clip lists through CombatWorld's queue in headless scenes and reads the outcome from the
 * scripted machine, the call logs and the handlers' records. Play runs a list to its end and
 * demands success, so tests that expect a failure call PlayClipsAsync themselves and mark the
 * faulted task as observed. Two tests pass in parts made by factories and check that the world
 * uses them instead of the defaults. Lengths are checked in frames, each a quarter of a second of
 * scaled time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <limits>
#include "combat_world/combat_world.h"
#include "combat_world/headless/headless_world_builder.h"
#include "combat_world/headless/recording_clip_handler.h"
#include "combat_world/headless/recording_combat_world_presentation.h"
#include "combat_world/testing/world_test_support.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "run/combat_model/animation_clip_factory.h"

namespace Game {
namespace {

using Calls = std::vector<std::string>;

class HeadlessWorldTest : public Testing::WorldTest {
protected:
    // What the rules record for: drop three items, take one out, raise the water to 1.
    std::vector<AnimationClipPtr> RecordedList() {
        // Kept in the fixture so that the items outlast this function while the clips play.
        items = {Item(1), Item(2), Item(3)};
        // The fixed seed gives each run the same random stream.
        auto random =
            std::make_shared<Quendar::Core::Wrapper<platform::RandomStream>>(platform::RandomStream(7));
        // Item 2 is dropped first and then taken out, so the pool must end with items 1 and 3.
        // Another order would remove an item that is not there yet.
        return {factory.CreateDropItemsToPool(items, random),
                factory.CreateRemoveItemFromPool(*items[1], false), factory.AddWaterToPool(1)};
    }
    void Play(std::vector<AnimationClipPtr> clips) {
        auto play = world().PlayClipsAsync(std::move(clips));
        RunUntil(play);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(play.IsCompletedSuccessfully());
    }

    AnimationClipFactory factory;
    ItemList items;
};

TEST_F(HeadlessWorldTest, ARecordedListChangesTheScriptedPool) {
    BuildInitialized();
    Play(RecordedList());
    ASSERT_EQ(machine().Pool().size(), 2u);
    EXPECT_TRUE(machine().InPool(EntityId(1)));
    EXPECT_TRUE(machine().InPool(EntityId(3)));
    EXPECT_EQ(machine().WaterLevel(), 1);
    // Types are listed in start order, so this also shows that the queue kept the order of the
    // list.
    EXPECT_EQ(handler().PlayedTypes(),
              (std::vector<AnimationClip::Type>{AnimationClip::Type::DropItemToPool,
                                                AnimationClip::Type::RemoveItemFromPool,
                                                AnimationClip::Type::AddWaterToPool}));
}

TEST_F(HeadlessWorldTest, TheBuilderRunsTheSameListOnAFactoryMadeMachine) {
    Headless::ScriptedClawMachine* made = nullptr;
    platform::GameObject* parent = nullptr;
    BuildInitialized(Headless::HeadlessWorldBuilder().WithClawMachineFactory([&](platform::GameObject& node) {
        parent = &node;
        made = node.AddComponent<Headless::ScriptedClawMachine>();
        return made;
    }));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(scene->scriptedMachine, nullptr);
    EXPECT_EQ(world().ClawMachine(), made);
    // The factory is handed the machine's own node, so the scene root is that node's parent.
    EXPECT_EQ(parent->parent(), scene->root);
    Play(RecordedList());
    EXPECT_EQ(made->Pool().size(), 2u);
    EXPECT_EQ(made->WaterLevel(), 1);
}

// A presented scene hands in its own board, HUD, screens and drawing services: the world uses
// those, and the recording defaults are not made.
TEST_F(HeadlessWorldTest, FactoryMadeViewsReplaceTheRecordingOnes) {
    Headless::RecordingBoard* board = nullptr;
    std::shared_ptr<Headless::RecordingIngameUIController> hud;
    Headless::RecordingCombatView* view = nullptr;
    Headless::RecordingStageEventScreen* screen = nullptr;
    std::shared_ptr<Headless::RecordingCombatWorldPresentation> drawing;
    platform::GameObject* boardParent = nullptr;
    // Kept apart from the scene's log, so a default made by mistake would give itself away by
    // writing to scene->log, which must stay empty.
    auto ownLog = std::make_shared<Headless::CallLog>();
    BuildInitialized(
        Headless::HeadlessWorldBuilder()
            .WithBoardFactory([&](platform::GameObject& parent) -> IBoard* {
                boardParent = &parent;
                board = platform::GameObject::Create("Board", &parent)
                            ->AddComponent<Headless::RecordingBoard>(ownLog);
                return board;
            })
            .WithHudFactory([&](platform::GameObject&) {
                hud = std::make_shared<Headless::RecordingIngameUIController>(ownLog);
                return hud;
            })
            .WithCombatViewFactory([&](platform::GameObject& parent) -> ICombatView* {
                view = platform::GameObject::Create("View", &parent)
                           ->AddComponent<Headless::RecordingCombatView>(ownLog);
                return view;
            })
            .WithStageEventScreenFactory([&](platform::GameObject& parent) -> IStageEventScreen* {
                screen = platform::GameObject::Create("Events", &parent)
                             ->AddComponent<Headless::RecordingStageEventScreen>(ownLog);
                return screen;
            })
            .WithPresentationFactory([&](Headless::HeadlessWorld& built) {
                EXPECT_NE(built.camera, nullptr);  // the scene's references exist by then
                drawing = std::make_shared<Headless::RecordingCombatWorldPresentation>(ownLog);
                return drawing;
            }));
    EXPECT_EQ(scene->board, nullptr);
    EXPECT_EQ(scene->hud, nullptr);
    EXPECT_EQ(boardParent, scene->root);
    EXPECT_EQ(world().EnemyBoard(), board);
    EXPECT_EQ(scene->enemyBoard, board);
    EXPECT_EQ(world().GameUIController(), hud.get());
    EXPECT_EQ(scene->gameUI, hud.get());
    // The screen factories run only when the world initialises, so view and screen are set by now
    // because BuildInitialized does that too.
    EXPECT_EQ(world().CombatView(), view);
    EXPECT_EQ(world().StageEventScreen(), screen);
    EXPECT_EQ(scene->presentation, drawing);
    EXPECT_TRUE(scene->log->Calls().empty());  // nothing of the defaults recorded
    EXPECT_FALSE(ownLog->Calls().empty());
}

// The decorator around a presented scene's handler keeps the headless handler's records.
TEST_F(HeadlessWorldTest, ARecordingDecoratorKeepsTheClipsTheInnerHandlerPlays) {
    // The test keeps both pointers, so it can compare the decorator's records with those of the
    // handler inside it.
    auto inner = std::make_shared<Headless::HeadlessClipHandler>();
    auto recording = std::make_shared<Headless::RecordingClipHandler>(inner);
    BuildInitialized(Headless::HeadlessWorldBuilder().WithClipHandler(recording));
    const int64_t start = Frame();
    Play({Interval(1)});
    // The failing clip stands between two good ones: its own record must stay open at -1, and the
    // list after it must still play.
    auto failed = world().PlayClipsAsync({Broken()});
    RunUntil(failed);
    EXPECT_TRUE(failed.IsFaulted());
    failed.MarkObserved();
    Play({Interval(0.5f)});
    ASSERT_EQ(recording->PlayedClips().size(), 3u);
    EXPECT_EQ(inner->PlayedClips().size(), 3u);
    const auto& played = recording->PlayedClips();
    EXPECT_GE(played[0].startFrame, start);
    EXPECT_GE(played[0].endFrame - played[0].startFrame, 4);  // a second at a quarter second a frame
    EXPECT_TRUE(played[1].failed);
    EXPECT_EQ(played[1].endFrame, -1);
    EXPECT_FALSE(played[2].failed);
    // Half a second at a quarter of a second a frame is two frames.
    EXPECT_GE(played[2].endFrame, played[2].startFrame + 2);
}

TEST_F(HeadlessWorldTest, ClawClipsReachTheMachineAndTheQueues) {
    BuildInitialized();
    // Drops what building and initialising logged, so the exact comparison below covers only the
    // three clips.
    scene->log->Clear();
    // The UseItem clip is made without a payload, which is enough because its case in Dispatch
    // only pops the item queue.
    Play({factory.CreatePrepareGrabber(2, 1.5f), factory.CreateActiveControlGrabber(true),
          std::make_shared<AnimationClip>(AnimationClip::Type::UseItem)});
    // The token is popped before the machine prepares the grabber, as both belong to one
    // PrepareGrabber clip. The scale of 1.5 is logged with six decimals.
    EXPECT_EQ(scene->log->Calls(), (Calls{"TokenQueue.PopAsync", "Machine.PrepareNextGrabberAsync 2 1.500000",
                                          "Machine.SetActiveControlGrabber on", "ItemQueue.PopAsync"}));
    EXPECT_TRUE(machine().HasGrabber());
}

TEST_F(HeadlessWorldTest, AClipWhosePayloadDoesNotUnpackFailsAndTheQueueGoesOn) {
    BuildInitialized();
    auto broken = std::make_shared<AnimationClip>(AnimationClip::Type::DropItemToPool);
    // The payload is present, so it gets past the handler's check for a missing one and fails only
    // when the drop clip unpacks it.
    broken->data = AnimationClip::Data{};  // no items, no random
    auto failed = world().PlayClipsAsync({broken, factory.AddWaterToPool(3)});
    auto next = world().PlayClipsAsync({factory.AddWaterToPool(2)});
    RunUntil(failed);
    EXPECT_TRUE(failed.IsFaulted());
    failed.MarkObserved();
    // Only the failed list was run to its end, yet this one is complete too: a failure must not
    // leave later lists waiting.
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    RunUntil(world().WaitTillQueueActionFinishedAsync());
    // Level 3 stood behind the broken clip in the same list and is never set; level 2 comes from
    // the second list.
    EXPECT_EQ(machine().WaterLevel(), 2);  // the failed sequence stopped before its water clip
}

TEST_F(HeadlessWorldTest, DelaysAndIntervalsRunOnScaledTime) {
    BuildInitialized();
    auto water = factory.AddWaterToPool(1);
    water->delay = 0.5f;
    auto nan = factory.AddWaterToPool(2);
    // Comparing NaN with 0 gives false, so the handler skips the delay instead of waiting for a
    // time that is not a number.
    nan->delay = std::numeric_limits<float>::quiet_NaN();
    loop().SetTimeScale(2);
    auto play = world().PlayClipsAsync({water, factory.CreateIntervalClip(1), nan});
    // Each step is 0.125 s of real time, doubled by the scale. The limit of 20 frames ends the
    // loop if the list never completes.
    for (int i = 0; i < 20 && !play.IsCompleted(); ++i) loop().Step(0.125);  // 0.25 s of scaled time a frame
    ASSERT_TRUE(play.IsCompletedSuccessfully());
    const auto& played = handler().PlayedClips();
    ASSERT_EQ(played.size(), 3u);
    // The delay counts scaled time; the 1 s interval is divided by the scale, then counted in scaled time.
    EXPECT_EQ(played[0].endFrame - played[0].startFrame, 2);
    // The first clip waits 0.5 s, two frames of 0.25 s. The interval becomes 1 / 2 = 0.5 s and so
    // also takes two; undivided it would take four.
    EXPECT_EQ(played[1].endFrame - played[1].startFrame, 2);
    EXPECT_EQ(played[2].endFrame, played[2].startFrame);  // NaN is no delay
    // The clip with the NaN delay ran last, so its level replaces the 1 set by the first.
    EXPECT_EQ(machine().WaterLevel(), 2);
}

}  // namespace
}  // namespace Game
