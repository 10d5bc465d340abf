#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/time/device_clock.h"
#include "malloc_count.h"
#include "meta/time/timer.h"

namespace {

using Game::RetentionLayer::Timers::IntervalTask;
using Game::RetentionLayer::Timers::Timer;
using Quendar::Core::TickSpan;

// One tick of the meta clock with the countdowns and interval tasks a busy home screen holds:
// budget 10 us, and no allocation once the first tick has run.
void BM_MetaClockTick(benchmark::State& state) {
    Quendar::Core::ManualDeviceClock device(Quendar::Core::DateTime::FromUtc(2025, 6, 1, 10));
    Timer::ResetForTesting();
    auto& timer = Timer::Instance();
    // Far-off rollovers, so the bench measures the countdowns and tasks (the record stays unbound).
    timer.NewDayTime = std::chrono::hours(24 * 365 * 100);
    timer.NewWeekTime = timer.NewDayTime;
    int64_t work = 0;
    for (int i = 0; i < 50; ++i)
        timer.RegisterListener("shop_daily_offer_countdown_" + std::to_string(i),
                               {std::chrono::hours(24 * 365 * 100), [] {}});
    for (int i = 0; i < 20; ++i) {
        const std::string key = "feature_daily_refresh_task_" + std::to_string(i);
        timer.RegisterIntervalTask(key, std::make_shared<IntervalTask>(
                                            key, std::chrono::seconds(60 + i), [&work](TickSpan) { ++work; },
                                            [&work] { work += 100; }));
    }
    timer.Tick(Timer::TickInterval);
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = BenchMallocCount();
        timer.Tick(Timer::TickInterval);
        allocations += BenchMallocCount() - before;
    }
    benchmark::DoNotOptimize(work);
    state.counters["allocs_per_tick"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("a warm tick allocated");
    Timer::ResetForTesting();
}
BENCHMARK(BM_MetaClockTick)->Unit(benchmark::kMicrosecond);

}  // namespace
