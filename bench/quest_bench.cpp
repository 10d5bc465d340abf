/*
 * Measures the time and heap allocations of sending one quest event to a full set of registered
 * quests. The setup goes from the bottom up: config table, in-memory store and save queue, user
 * counters, quest API, then the quests themselves. Each timed pass triggers the same prebuilt
 * filter, and the static state is reset at the end.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_bindings.h"
#include "config/binding/binded.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/meta/quest_config.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "malloc_count.h"
#include "meta/economy/user_data_collections.h"
#include "meta/quests/quest_systems_api.h"
#include "platform/console.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"

namespace {

namespace Quests = Game::RetentionLayer::QuestSystems;

// Completes at once without storing anything, so no save work enters the dispatch time.
class NoSave final : public Game::IQuestProvider {
public:
    platform::Task<> SaveAsync(const Quests::Quest&, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
};

// One accepted event over the fifteen days' 45 live quests (three a day), none completing: the
// energy quests, whose goal the counter never reaches here. Budget 2 us a dispatch; the retire
// list takes nothing from the heap when nothing retires.
void BM_QuestDispatch(benchmark::State& state) {
    RegisterBenchBindings();
    auto table = std::make_shared<Game::Config::QuestConfig>();
    // The format is set before Import, which is handed CSV text; decltype names the enum through
    // the field itself.
    table->serializerType = decltype(table->serializerType)::Csv;
    std::string rows = "id,logic,stackingType,goal,parameters\n";
    for (int id = 1; id <= 45; ++id)
        rows += std::to_string(id) + ",quest_consume_x_stamina_energy,Add,1000000\n";
    table->Import(rows);
    auto set = std::make_shared<Game::Config::TableSet>();
    set->Quests.Config = table;
    Game::Config::Loader::Install(set);
    platform::MemorySaveDataStore store;
    // Declared after the store it uses, so it is destroyed first.
    platform::SaveQueue queue(store);
    using Counters = Game::RetentionLayer::UserDataCollections::API;
    // The slot gets its storage before Counters::Initialize runs.
    Counters::Slot::Initialize(
        std::make_shared<Quendar::Core::StoreDataStorage<Game::RetentionLayer::UserDataCollections::Data>>(
            "UserDataCollections", std::make_shared<Quendar::Core::JsonConvertData>(), queue));
    Counters::Initialize();
    Quests::API::Initialize();
    std::vector<Quests::QuestDataRecord> records;
    records.reserve(45);
    auto provider = std::make_shared<NoSave>();
    // The first argument cycles 0, 1, 2 as the ids rise: id 4 gets 0 again.
    for (int id = 1; id <= 45; ++id) records.push_back(Quests::API::CreateNewQuestData((id - 1) % 3, id));
    for (auto& record : records) Quests::API::Register(Quests::Quest::Create(record, provider));
    const Quests::QuestUpdateFilter filter(Quests::QuestType::ConsumeStamina, 0.0f, {5});
    // One untimed dispatch takes the first-use costs out of the measured loop.
    Quests::API::Trigger(filter);
    size_t allocations = 0;
    for (auto _ : state) {
        // Read right around the trigger, so allocations made elsewhere in the loop are not
        // counted.
        const size_t before = BenchMallocCount();
        Quests::API::Trigger(filter);
        allocations += BenchMallocCount() - before;
    }
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // These resets run while the queue and store, both locals, still exist; the counters' storage
    // was built on that queue.
    Quests::API::ResetForTesting();
    Counters::Slot::ResetForTesting();
    Game::Config::Loader::ResetForTesting();
}
BENCHMARK(BM_QuestDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace
