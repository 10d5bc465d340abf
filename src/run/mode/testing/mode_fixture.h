/*
 * Sets up a run that tests can drive frame by frame without real states, tables or disk storage.
 * SetUp binds the run slot to a memory store and installs the recorders; StartMode then installs
 * the fake state sets, builds the mode and enters it. Tests move time with Frames and read the
 * position with Chain. Much of what it touches is global, so TearDown puts it back for the next
 * test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "platform/frame_loop.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/tasks/worker_pool.h"
#include "run/combat_model/recording_animation_clip_factory.h"
#include "run/combat_model/world/recording_combat_world.h"
#include "run/entities/guid_provider.h"
#include "run/entities/player_entity.h"
#include "run/mode/ports/analytics.h"
#include "run/mode/ports/fake_states.h"
#include "run/mode/ports/run_result_operations.h"
#include "run/mode/rogue_like_gameplay_mode.h"

namespace Game::Testing {

// A run on scripted states: a player, the run slot bound to a memory store, a recording scene,
// recording result and analytics seams, and no tables.
class ModeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        // Worker jobs run inline for the length of a test, so its progress depends on the frames
        // it steps.
        platform::WorkerPool::SetInline(true);
        GuidProvider::Restart();
        BaseGameplayModeApi::Unbind();
        // With an empty table set the mode is built without fixed events and without a battle
        // pool.
        Config::Loader::Install(std::make_shared<Config::TableSet>());
        queue = std::make_unique<platform::SaveQueue>(store);
        // The storage is given the queue by reference, and the queue was built on the store, so
        // the three have to be set up in this order and released in reverse.
        BaseGameplayModeApi::Bind(std::make_shared<Quendar::Core::StoreDataStorage<BaseGameplayModeData>>(
            "GameplayData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
        clips = std::make_shared<RecordingAnimationClipFactory>();
        run = std::make_shared<BaseGameplayModeData>(clips);
        run->player =
            std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1), Categories::None,
                                           Categories::None, std::vector<int32_t>{});
        run->stage = 0;
        BaseGameplayModeApi::Slot::CreateNew(run);
        run->stageEventData->goalStage = 5;
        results = std::make_shared<RecordingRunResultOperations>();
        RunResultOperations::Install(results);
        analytics = std::make_shared<Analytics::RecordingAnalytics>();
        Analytics::API::Install(analytics);
    }
    void TearDown() override {
        // The mode goes first, while the state sets, ports and slot it works with are still in
        // place.
        mode.reset();
        DayLoopStateSet::ResetForTesting();
        BattleStateSet::ResetForTesting();
        RunResultOperations::ResetForTesting();
        Analytics::API::ResetForTesting();
        // Unbinding comes before the queue is released, because the bound storage refers to it.
        BaseGameplayModeApi::Unbind();
        queue.reset();
        Config::Loader::ResetForTesting();
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
    }

    // A fresh run at stage 0 of 5 in the slot, with a player and recorded clips.
    void NewRun() {
        // The old mode refers to the old run, so it is dropped before the run is replaced. Until
        // StartMode is called again there is no mode, and Chain must not be called.
        mode.reset();
        clips = std::make_shared<RecordingAnimationClipFactory>();
        run = std::make_shared<BaseGameplayModeData>(clips);
        run->player =
            std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1), Categories::None,
                                           Categories::None, std::vector<int32_t>{});
        run->randomState = RandomState::New();
        run->stage = 0;
        BaseGameplayModeApi::Slot::CreateNew(run);
        run->stageEventData->goalStage = 5;
    }

    // Builds and enters the mode, then lets it settle.
    void StartMode(std::unordered_map<std::string, FakeStateScript> scripts = {}) {
        // The sets must be installed before the mode is constructed, since its constructor reads
        // them and builds the tree at once.
        log = InstallFakeStateSets(std::move(scripts));
        mode = std::make_unique<RogueLikeGameplayMode>(nullptr, run, world);
        auto init = mode->InitializeTreeAsync();
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        auto enter = mode->EnterAsync(nullptr, {});
        // Entering passes through initializing into the day loop, which may take frames; setting
        // up the tree before it has to finish without any.
        Frames(2);
        ASSERT_TRUE(enter.IsCompleted());
        if (enter.IsFaulted()) enter.Result();
    }

    void Frames(int count) {
        // Steps are a fixed 1/60 second, so 60 frames are one second of game time, however long
        // the test really takes.
        for (int i = 0; i < count; ++i) platform::FrameLoop::Main().Step(1.0 / 60.0);
    }

    // The names down the current chain below the mode: slot names for scripted states.
    std::string Chain() const {
        std::string chain;
        // Starts at the mode's current child, so the mode itself is not named, and follows current
        // sub-states down to the innermost one. A new mode with unscripted states gives
        // StageEventState > SelectingStageEventState.
        for (auto* state = mode->CurrentSubState(); state; state = state->CurrentSubState()) {
            if (!chain.empty()) chain += " > ";
            auto* fake = dynamic_cast<FakeStateBase*>(state);
            chain += fake ? fake->SlotName() : state->ShortName();
        }
        return chain;
    }

    // The stored run text, empty when none was written.
    std::string StoredRun() {
        // Saves pass through the queue, so it is flushed before the store is read.
        queue->Flush();
        return store.Read("GameplayData").value_or(std::string());
    }

    // Declared before the queue that refers to it, because members are destroyed in reverse order.
    // The mode stands last for the same reason: it holds a reference to the world.
    platform::MemorySaveDataStore store;
    std::unique_ptr<platform::SaveQueue> queue;
    std::shared_ptr<RecordingAnimationClipFactory> clips;
    std::shared_ptr<BaseGameplayModeData> run;
    RecordingCombatWorld world;
    std::shared_ptr<RecordingRunResultOperations> results;
    std::shared_ptr<Analytics::RecordingAnalytics> analytics;
    std::shared_ptr<FakeStateLog> log;
    std::unique_ptr<RogueLikeGameplayMode> mode;
};

}  // namespace Game::Testing
