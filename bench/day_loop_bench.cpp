#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_bindings.h"
#include "stage_events/headless/day_loop_harness.h"

// Whole runs of chapter 0 headless on the game's day states and stand-in events, battles
// scripted, seeds 1-10: the wall time per day, every save included (goal at most 2 ms).
namespace {

using namespace Game::Gameplay::StageEvents::Headless;

void BM_DayLoopChapterZero(benchmark::State& state) {
    RegisterBenchBindings();
    double wall = 0;
    int64_t days = 0, saves = 0, notWon = 0;
    for (auto _ : state) {
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            DayLoopOptions options;
            options.seed = seed;
            options.logDialogue = state.range(0) != 0;
            const DayLoopReport report = DayLoopHarness::Play(options);
            wall += report.wallSeconds;
            days += static_cast<int64_t>(report.days.size());
            saves += static_cast<int64_t>(report.snapshots.size());
            notWon += report.result != DayLoopResult::Win;
        }
    }
    state.counters["ms_per_day"] = days > 0 ? wall * 1000 / days : 0;
    state.counters["saves_per_day"] = days > 0 ? static_cast<double>(saves) / days : 0;
    state.counters["not_won"] = static_cast<double>(notWon);
}
// Argument: 1 writes each dialogue step to the log as the harness does by default, 0 does not.
BENCHMARK(BM_DayLoopChapterZero)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
