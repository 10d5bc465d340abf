/*
 * Times two costs of the task system: a result handed up through nested coroutines, and a large
 * batch of delays resumed by stepping the frame loop by hand.
 */
#include <benchmark/benchmark.h>

#include "platform/frame_loop.h"
#include "platform/tasks.h"

namespace {

using platform::Task;

Task<int> Leaf(platform::CompletionSource<int>& source) {
    co_return co_await source;
}
Task<int> Middle(platform::CompletionSource<int>& source) {
    co_return 1 + co_await Leaf(source);
}
Task<int> Top(platform::CompletionSource<int>& source) {
    co_return 1 + co_await Middle(source);
}

// Three awaited tasks and a completion source: the cost of one asynchronous call chain.
void BM_AwaitedTaskChain(benchmark::State& state) {
    for (auto _ : state) {
        platform::CompletionSource<int> source;
        Task<int> t = Top(source);
        // Set only after the chain is built, so the value travels up through it: Leaf gives 1,
        // Middle 2 and Top 3.
        source.SetResult(1);
        benchmark::DoNotOptimize(t.Result());
    }
}
BENCHMARK(BM_AwaitedTaskChain);

// 10,000 tasks suspended in delays, resumed over the frames that follow.
void BM_TenThousandDelays(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        platform::FrameLoop::ResetForTesting();
        auto& loop = platform::FrameLoop::Main();
        state.ResumeTiming();
        std::vector<Task<>> tasks;
        tasks.reserve(10000);
        for (int i = 0; i < 10000; ++i) tasks.push_back(platform::DelayTask(0.01 * (i % 100)));
        // The delays run from 0 to 0.99 s and 62 frames cover about 1.03 s, so the longest falls
        // due before the last step.
        for (int f = 0; f < 62; ++f) loop.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(tasks.back().IsCompleted());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandDelays)->Unit(benchmark::kMillisecond);

}  // namespace
