#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat_world/headless/headless_world_builder.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/enemy_config.h"
#include "config/tables/battle/enemy_pool_config.h"
#include "config/tables/battle/enemy_wave_config.h"
#include "core/state_machine/async_hierarchy_state_machine.h"
#include "platform/frame_loop.h"
#include "platform/tasks/worker_pool.h"
#include "run/combat_model/combat_controller.h"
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

// Installs the current tables with the given waves and pools and every enemy at `maxHealth`
// alone (no other stat), so whole-battle tests know how much a wave can take.
inline void InstallEnemyTables(std::vector<Config::EnemyWaveRecord> waves,
                               std::vector<Config::EnemyPoolRecord> pools, float maxHealth = 30) {
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    std::vector<Config::EnemyRecord> rows;
    for (const auto& [id, record] : set->EnemyConfig->Records()) {
        auto row = record;
        row.stats = {{StatType::MaxHealth, maxHealth}};
        rows.push_back(row);
    }
    auto enemiesTable = std::make_shared<Config::EnemyConfig>();
    EXPECT_FALSE(enemiesTable->SetRecords(rows).IsErr());
    auto wavesTable = std::make_shared<Config::EnemyWaveConfig>();
    EXPECT_FALSE(wavesTable->SetRecords(std::move(waves)).IsErr());
    auto poolsTable = std::make_shared<Config::EnemyPoolConfig>();
    EXPECT_FALSE(poolsTable->SetRecords(std::move(pools)).IsErr());
    set->EnemyConfig = enemiesTable;
    set->EnemyWaveConfig = wavesTable;
    set->EnemyPoolConfig = poolsTable;
    Config::Loader::Install(set);
}

}  // namespace Game::Testing
