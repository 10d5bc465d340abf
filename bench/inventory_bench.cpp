#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/item_config.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"

namespace {

// A class's starting list goes into the hero's inventory one item at a time; the time per item
// must not grow with the list (it did: each insertion looked the list through).
void BM_InventoryFill(benchmark::State& state) {
    auto set = std::make_shared<Game::Config::TableSet>();
    auto table = std::make_shared<Game::Config::ItemConfig>();
    Game::Config::ItemRecord record;
    record.id = Game::Id(1020);
    (void)table->SetRecords({record});
    set->ItemConfig = table;
    Game::Config::Loader::Install(set);
    const auto count = static_cast<int64_t>(state.range(0));
    std::vector<std::shared_ptr<Game::ItemEntity>> items;
    items.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        items.push_back(std::make_shared<Game::ItemEntity>(Game::EntityId(100000001 + i), Game::Id(1020),
                                                           Game::EntityId(200000001), 0));
    for (auto _ : state) {
        Game::Inventory inventory;
        for (const auto& item : items) (void)inventory.AddItem(item);
        benchmark::DoNotOptimize(inventory.Count());
    }
    state.SetItemsProcessed(state.iterations() * count);
    Game::Config::Loader::ResetForTesting();
}
BENCHMARK(BM_InventoryFill)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
