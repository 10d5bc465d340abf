/*
 * Measures how long the shipped tables take to become a TableSet, by a direct BuildSet and by
 * LoadConfigAsync with the frame loop stepped until it ends. Both cases pass a load's report to
 * SetCounters, so their rows, bytes and throughput can be compared. The asynchronous case works on
 * the process-wide loop and loader, so it resets the loop first and both at the end.
 */
#include <benchmark/benchmark.h>

#include <thread>

#include "config/loader/loader.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/tasks/run_until_complete.h"
#include "platform/tasks/scheduler.h"

// Loading every shipped configuration table from disk into records: once on the calling thread
// (the raw cost), and as start-up does it, one file at a time through a worker and the frame loop.
namespace {

using Game::Config::Loader;

void SetCounters(benchmark::State& state, const Game::Config::LoadReport& report) {
    size_t rows = 0;
    for (const auto& table : report.tables) rows += table.rows;
    state.counters["tables"] = static_cast<double>(report.tables.size());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["bytes_read"] = static_cast<double>(report.bytes);
    // The report covers one load, hence the multiplication: 10 iterations of 2,000 bytes count as
    // 20,000 bytes processed.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * report.bytes));
}

void BM_BuildAllTables(benchmark::State& state) {
    platform::FileAssetStore store(platform::FileAssetStore::FindDefaultRoot());
    std::shared_ptr<const Game::Config::TableSet> set;
    for (auto _ : state) {
        set = Loader::BuildSet(store);
        benchmark::DoNotOptimize(set.get());
    }
    SetCounters(state, set->report);
}
BENCHMARK(BM_BuildAllTables)->Unit(benchmark::kMillisecond);

void BM_LoadConfigAsync(benchmark::State& state) {
    platform::FrameLoop::ResetForTesting();
    auto& loop = platform::FrameLoop::Main();
    platform::FileAssetStore store(platform::FileAssetStore::FindDefaultRoot());
    int64_t frames = 0;
    for (auto _ : state) {
        auto load = Loader::LoadConfigAsync(store);
        // Read once the load has been started, so the difference holds the frames stepped while
        // waiting for it.
        const int64_t before = loop.FrameCount();
        platform::RunUntilComplete(loop, load);
        frames += loop.FrameCount() - before;
        load.Result();
    }
    SetCounters(state, Loader::Current()->report);
    // kAvgIterations divides the sum by the iterations: 40 frames over 10 loads show as 4.
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    Loader::ResetForTesting();
    platform::FrameLoop::ResetForTesting();
}
BENCHMARK(BM_LoadConfigAsync)->Unit(benchmark::kMillisecond);

}  // namespace
