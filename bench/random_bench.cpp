// Run-stream draws and weighted picks against the raw xorshift step.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/random/random_stream.h"
#include "random/random_from_weight_extensions.h"

namespace {

using Quendar::RandomGenerators::RandomFromWeightExtensions;
using Quendar::RandomGenerators::WeightElement;

// With a million draws an iteration, the milliseconds reported read directly as nanoseconds a
// draw.
constexpr int kDraws = 1'000'000;

// Each step takes the previous result, so the steps form a dependent chain that cannot run side by
// side. This is the floor for the stream benchmarks below.
void BM_RawXorshiftStep(benchmark::State& state) {
    // The seed must not be zero: xorshift maps zero to itself.
    uint32_t s = 12345;
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i) {
            s = platform::RandomStream::Step(s);
            benchmark::DoNotOptimize(s);
        }
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_RawXorshiftStep)->Unit(benchmark::kMillisecond);

void BM_StreamNextFloat(benchmark::State& state) {
    // Created outside the timed loop, so the sequence runs on from one iteration to the next and
    // seeding is not measured.
    platform::RandomStream s(12345);
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i) benchmark::DoNotOptimize(s.NextFloat());
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_StreamNextFloat)->Unit(benchmark::kMillisecond);

void BM_StreamNextDouble(benchmark::State& state) {
    platform::RandomStream s(12345);
    for (auto _ : state) {
        // Passing each value to DoNotOptimize keeps the compiler from dropping draws whose results
        // are unused.
        for (int i = 0; i < kDraws; ++i) benchmark::DoNotOptimize(s.NextDouble());
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_StreamNextDouble)->Unit(benchmark::kMillisecond);

void BM_StreamNextInt(benchmark::State& state) {
    platform::RandomStream s(12345);
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i) benchmark::DoNotOptimize(s.NextInt(3, 50));
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_StreamNextInt)->Unit(benchmark::kMillisecond);

// Weights cycle from 1 to 7. Seven full cycles add up to 196 and the fiftieth entry adds 1, for a
// total of 197.
std::vector<float> FiftyWeights() {
    std::vector<float> w;
    for (int i = 0; i < 50; ++i) w.push_back(1.0f + static_cast<float>(i % 7));
    return w;
}

// Row 9: float weights from a stream (two steps), the pick's position as the result.
void BM_WeightedPickFloats50(benchmark::State& state) {
    const auto weights = FiftyWeights();
    platform::RandomStream s(12345);
    // Default-constructed: no conversion function is supplied, as the weights are already floats.
    const RandomFromWeightExtensions<int32_t>::Converter none;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RandomFromWeightExtensions<int32_t>::GetRandomIndexFromListRate(weights, s, none));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WeightedPickFloats50);

// Row 6: weighted entries from a stream, double precision.
void BM_WeightedPickEntries50(benchmark::State& state) {
    std::vector<WeightElement<int32_t>> entries;
    const auto weights = FiftyWeights();
    // Pairs each index with the weight it has in the float benchmark, so the two picks work on the
    // same distribution.
    for (int i = 0; i < 50; ++i) entries.emplace_back(i, weights[static_cast<size_t>(i)]);
    platform::RandomStream s(12345);
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomFromWeightExtensions<int32_t>::GetRandomIndexFromListRate(
            std::span<const WeightElement<int32_t>>(entries), s));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WeightedPickEntries50);

// Row 3: with an exclusion test (the pooled flag list).
void BM_WeightedPickExcluding50(benchmark::State& state) {
    const auto weights = FiftyWeights();
    platform::RandomStream s(12345);
    // Marks the odd indexes, which leaves 25 candidates with a combined weight of 100 out of 197.
    const RandomFromWeightExtensions<int32_t>::Exclusion odd = [](int32_t i) { return (i & 1) != 0; };
    const RandomFromWeightExtensions<int32_t>::Converter none;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RandomFromWeightExtensions<int32_t>::GetRandomIndexFromListRate(weights, s, odd, none));
    // One pick an iteration, unlike the draw benchmarks, so the time reported is that of a single
    // pick.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WeightedPickExcluding50);

}  // namespace
