/*
 * Gives combat-world tests a fixture that builds a headless scene, starts it and advances it by
 * hand through the main frame loop. A test calls Build or BuildInitialized, then moves time with
 * Step or RunUntil; the accessors dereference the scene, so they need one built first. The static
 * helpers make clips and items to feed it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat_world/headless/headless_world_builder.h"
#include "platform/frame_loop.h"
#include "platform/tasks/task.h"
#include "run/combat_model/animation_clip.h"
#include "run/combat_model/clips.h"
#include "run/entities/item_entity.h"

namespace Game::Testing {

// A headless combat scene on a fresh frame loop, stepped a quarter second a frame.
class WorldTest : public ::testing::Test {
protected:
    static constexpr double kDelta = 0.25;

    void SetUp() override { platform::FrameLoop::ResetForTesting(); }
    void TearDown() override {
        // The scene goes before the loop is reset, so its destructors run while the loop it was
        // stepped on is still in place.
        scene.reset();
        platform::FrameLoop::ResetForTesting();
    }

    void Build(Headless::HeadlessWorldBuilder builder = {}) { scene = builder.Build(); }
    // Builds (unless built) and initialises the world.
    void BuildInitialized(Headless::HeadlessWorldBuilder builder = {}) {
        // A builder passed after Build has no effect, since the existing scene is kept.
        if (!scene) Build(std::move(builder));
        auto init = world().InitializeAsync({});
        RunUntil(init);
        // A fatal assertion leaves only this function; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }

    CombatWorld& world() const { return *scene->world; }
    Headless::ScriptedClawMachine& machine() const { return *scene->scriptedMachine; }
    Headless::HeadlessClipHandler& handler() const { return *scene->clipHandler; }
    platform::FrameLoop& loop() const { return platform::FrameLoop::Main(); }
    int64_t Frame() const { return loop().FrameCount(); }

    void Step(int frames = 1) { loop().RunFrames(frames, kDelta); }
    // Checks before each step, so a finished task costs no frame. At the default limit it gives up
    // after 400 frames, or 400 * 0.25 = 100 simulated seconds, without failing; the caller must
    // check the task.
    template <class T>
    void RunUntil(const platform::Task<T>& task, int limit = 400) {
        while (!task.IsCompleted() && limit-- > 0) Step();
    }

    static AnimationClipPtr Interval(float seconds,
                                     AnimationClip::QueueMode mode = AnimationClip::QueueMode::Append,
                                     bool isAwait = true, float delay = 0) {
        auto clip = std::make_shared<AnimationClip>(AnimationClip::Type::Interval);
        clip->data = Clips::IntervalClip(seconds).ToData();
        clip->queueMode = mode;
        clip->isAwait = isAwait;
        clip->delay = delay;
        return clip;
    }
    // A clip whose payload does not unpack.
    static AnimationClipPtr Broken() {
        return std::make_shared<AnimationClip>(AnimationClip::Type::Interval);
    }

    static std::shared_ptr<ItemEntity> Item(int64_t id) {
        auto item = std::make_shared<ItemEntity>();
        item->guid = EntityId(id);
        return item;
    }

    std::unique_ptr<Headless::HeadlessWorld> scene;
};

}  // namespace Game::Testing
