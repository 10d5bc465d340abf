#include <benchmark/benchmark.h>

#include <cstdint>
#include <mutex>

#include "app/headless/battle_harness.h"
#include "bench_bindings.h"

// Whole battles headless at the fixed 1/60 s frame: battle 101 and four more rows of the battle
// table, seeds 1-10. Reports battles per second, the real-time multiple (game seconds over wall
// seconds; goal at least 1,000), the fixed step's share of the wall time, the share of it inside
// Box2D's own step (`engine_share`, from timers around the call that a shipping build leaves out),
// and the share of pool items awake (the step is cheap only while the settled heap sleeps).
// `engine_limit_x` is the real-time multiple a battle would reach if nothing but Box2D's step took
// time: the limit for the same motion.
namespace {

using namespace Game::App::Headless;

void Prepare() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterBenchBindings();
        (void)BattleHarness::LoadTables();
    });
}

void BM_Battle(benchmark::State& state) {
    Prepare();
    const auto battle = static_cast<int32_t>(state.range(0));
    double game = 0, wall = 0, fixed = 0, engine = 0;
    int64_t battles = 0, stuck = 0, pool = 0, awake = 0;
    for (auto _ : state) {
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            BattleOptions options;
            options.battleId = battle;
            options.seed = seed;
            const BattleReport report = BattleHarness::Play(options);
            game += report.gameSeconds;
            wall += report.wallSeconds;
            fixed += report.fixedStepSeconds;
            engine += report.engineStepSeconds;
            stuck +=
                report.result == BattleResultKind::Stuck || report.result == BattleResultKind::SetupFailed;
            pool += report.poolItemFrames;
            awake += report.awakeItemFrames;
            ++battles;
        }
    }
    state.counters["battles_per_s"] = wall > 0 ? battles / wall : 0;
    state.counters["realtime_x"] = wall > 0 ? game / wall : 0;
    state.counters["fixed_step_share"] = wall > 0 ? fixed / wall : 0;
    state.counters["engine_share"] = wall > 0 ? engine / wall : 0;
    state.counters["engine_limit_x"] = engine > 0 ? game / engine : 0;
    state.counters["awake_item_share"] = pool > 0 ? static_cast<double>(awake) / pool : 0;
    state.counters["stuck"] = static_cast<double>(stuck);
}
BENCHMARK(BM_Battle)->Arg(101)->Arg(102)->Arg(111)->Arg(151)->Arg(301)->Iterations(1)->Unit(
    benchmark::kSecond);

}  // namespace
