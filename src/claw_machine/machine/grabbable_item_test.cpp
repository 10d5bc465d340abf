#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/testing/no_control_scheme.h"
#include "combat_world/combat_world.h"
#include "combat_world/headless/headless_clip_handler.h"
#include "combat_world/headless/headless_world_builder.h"
#include "config/loader/loader.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "run/combat_model/clips.h"

namespace Game {
namespace {

constexpr double kFrame = 1.0 / 60;

// The combat scene over the real claw machine, one item view lying in the pool.
class TransformedItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Config::Loader::ResetForTesting();
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        Config::Loader::Install(Config::Loader::BuildSet(store));
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        RegisterClawMachineLayoutReaders();
        scene_ = Headless::HeadlessWorldBuilder()
                     .WithClawMachineFactory([this](platform::GameObject& parent) -> IClawMachine* {
                         machine_ = MakeClawMachine(parent, {{ControlScheme::Joystick, &scheme_}});
                         return machine_;
                     })
                     .Build();
        auto init = scene_->world->InitializeAsync({});
        RunUntilDone(init);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        ASSERT_NE(machine_, nullptr);
        machine_->StartCombat();
        item_ = std::make_shared<ItemEntity>(EntityId(100000001), Id(1010), EntityId::Empty, 0);
        item_->temporaryData->position = {0, 2};
        auto spawn = machine_->SpawnItemsIntoPoolAsync({item_}, {});
        RunUntilDone(spawn);
        ASSERT_TRUE(spawn.IsCompletedSuccessfully());
        ASSERT_TRUE(InPool());
    }
    void TearDown() override {
        scene_.reset();
        Config::Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }

    bool InPool() const {
        for (const auto& [id, view] : machine_->Pool())
            if (id == item_->guid) return true;
        return false;
    }
    static void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, kFrame); }
    template <class T>
    static void RunUntilDone(T& task, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Frame();
    }

    Testing::NoControlScheme scheme_;
    ClawMachine* machine_ = nullptr;
    std::unique_ptr<Headless::HeadlessWorld> scene_;
    std::shared_ptr<ItemEntity> item_;
};

// A water change turns a queued item into another while it is being used: its view goes while the
// new sprite loads. The transform still completes, and nothing is logged.
TEST_F(TransformedItemTest, ATransformWhoseViewIsDestroyedMeanwhileCompletes) {
    platform::ConsoleCapture console;
    auto transform = machine_->TransformItemAsync(item_->guid, Id(1012));
    ASSERT_FALSE(transform.IsCompleted());  // the sprite is still loading
    machine_->RemoveItem(item_->guid, false, {});
    RunUntilDone(transform);
    EXPECT_TRUE(transform.IsCompletedSuccessfully());
    if (transform.IsFaulted()) transform.MarkObserved();
    EXPECT_TRUE(console.Entries().empty());
}

// The same through the clip queue, as the use pass plays it: the transform clip and the removal of
// the used item in one group. The play ends, its caller goes on and the queue is idle.
TEST_F(TransformedItemTest, TheUsePassPlayingATransformOfARemovedItemEndsAndLeavesTheQueueIdle) {
    auto transform = std::make_shared<AnimationClip>(AnimationClip::Type::TransformItemInPool);
    transform->data = Clips::TransformItemInPool(item_, Id(1012)).ToData();
    transform->queueMode = AnimationClip::QueueMode::Append;
    auto remove = std::make_shared<AnimationClip>(AnimationClip::Type::RemoveItemFromPool);
    remove->data = Clips::RemoveItemFromPool(item_->guid).ToData();
    remove->queueMode = AnimationClip::QueueMode::Join;
    CombatWorld& world = *scene_->world;
    auto play = world.PlayClipsAsync({transform, remove});
    auto idle = world.WaitTillQueueActionFinishedAsync();
    RunUntilDone(play);
    RunUntilDone(idle);
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    if (play.IsFaulted()) play.MarkObserved();
    EXPECT_TRUE(idle.IsCompletedSuccessfully());
    EXPECT_FALSE(world.IsActiveClip());
    EXPECT_FALSE(InPool());
    for (const auto& played : scene_->clipHandler->PlayedClips()) EXPECT_FALSE(played.failed);
}

}  // namespace
}  // namespace Game
