#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/model/combat_controller.h"
#include "combat/world/headless/headless_world_builder.h"
#include "core/state_machine/async_hierarchy_state_machine.h"
#include "platform/frame_loop.h"
#include "platform/tasks/worker_pool.h"
#include "run/operations/testing/operations_fixture.h"

namespace Game::Testing {

// Names every state of a test tree enters, in order.
struct EntryLog {
    std::vector<std::string> entered;
};

// A state that only records its entry: where a tested state's trigger leads.
template <int N>
class StubState final : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    StubState(AsyncHierarchyStateMachine* root, std::string name, std::shared_ptr<EntryLog> log)
        : AsyncHierarchyStateMachine(root), name_(std::move(name)), log_(std::move(log)) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext*, platform::CancellationToken) override {
        log_->entered.push_back(name_);
        return platform::CompletedTask();
    }

private:
    std::string name_;
    std::shared_ptr<EntryLog> log_;
};

// The operations fixture's battle on an initialised headless combat scene, with debuffs 304, 306
// and 313 in the tables, stepped a quarter second a frame.
class CombatFixture : public OperationsFixture {
protected:
    void SetUp() override {
        OperationsFixture::SetUp();
        platform::FrameLoop::ResetForTesting();
        using namespace Quendar::Core::TypeBinder;
        for (const char* key : {"debuff_304", "debuff_306", "debuff_313"})
            Binder<IPassiveLogic>::Register(key, [] { return std::make_shared<CountingPassiveLogic>(0); });
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        std::vector<Config::PassiveRecord> debuffs;
        for (const auto& [id, record] : set->Passive.DebuffConfig->Records()) debuffs.push_back(record);
        for (int32_t id : {304, 306, 313})
            debuffs.push_back(Config::PassiveRecord{id, ClassType::None, Categories::None, 0, false,
                                                    Rarity::Common, UsageScope::Battle, 1,
                                                    "debuff_" + std::to_string(id), ""});
        auto table = std::make_shared<Config::PassiveConfig>();
        EXPECT_FALSE(table->SetRecords(std::move(debuffs)).IsErr());
        set->Passive.DebuffConfig = table;
        Config::Loader::Install(set);

        scene = Headless::HeadlessWorldBuilder().Build();
        auto init = scene->world->InitializeAsync({});
        RunUntil(init);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    void TearDown() override {
        scene.reset();
        platform::FrameLoop::ResetForTesting();
        OperationsFixture::TearDown();
    }

    // Each frame first lets the worker pool finish what it runs (the intent display works there),
    // so a frame count means the same on a busy machine.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            platform::WorkerPool::WaitSharedIdle();
            platform::FrameLoop::Main().RunFrames(1, 0.25);
        }
    }
    template <class T>
    void RunUntil(const platform::Task<T>& task, int limit = 2000) {
        while (!task.IsCompleted() && limit-- > 0) Step();
    }
    template <class T>
    void Finish(const platform::Task<T>& task) {
        RunUntil(task);
        ASSERT_TRUE(task.IsCompleted());
        if (task.IsFaulted()) std::rethrow_exception(task.Error());
    }

    static void Kill(Entity& entity) { SetStat(entity, StatType::CurrentHealth, 0); }

    CombatWorld& world() const { return *scene->world; }

    std::unique_ptr<Headless::HeadlessWorld> scene;
};

}  // namespace Game::Testing
