#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "claw_machine/machine/item_spawner_component.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/item_physic_config.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"

// The drop's circle placement over the shipped item mix: the heap of 20, 60 and 120 items placed
// with one seeded stream. Goal: 60 items in at most 1 ms, since the frame waits for the job.
namespace {

using namespace Game;

void BM_GetRandomPositionsInPool(benchmark::State& state) {
    platform::FrameLoop::ResetForTesting();
    platform::FileAssetStore store(platform::FileAssetStore::FindDefaultRoot());
    Config::Loader::Install(Config::Loader::BuildSet(store));
    auto table = Config::Loader::ItemPhysicConfig();
    std::vector<Id> mix;
    for (const auto& [id, row] : table->Records()) mix.push_back(id);
    ItemList items;
    for (int64_t i = 0; i < state.range(0); ++i)
        items.push_back(std::make_shared<ItemEntity>(
            EntityId(i + 1), mix[static_cast<size_t>(i) % mix.size()], EntityId::Empty, 0));
    auto* host = platform::GameObject::Create("Spawner");
    auto spawner = ItemSpawner::AddTo(*host);
    const platform::RandomStream stream(2463534242u);
    size_t placed = 0;
    for (auto _ : state) {
        auto centres = spawner->GetRandomPositionsInPool(items, stream);
        placed = centres.size();
        benchmark::DoNotOptimize(centres.data());
    }
    state.counters["placed"] = static_cast<double>(placed);
    platform::FrameLoop::ResetForTesting();
}
BENCHMARK(BM_GetRandomPositionsInPool)->Arg(20)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
