#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/headless/run_harness.h"
#include "bench_bindings.h"

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/binding/passive_logic_keys.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/enemy_config.h"
#include "config/tables/battle/item_config.h"
#include "core/json/json_convert_data.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/entity_json.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"

// Every allocation of the process is counted, so a bench can say how many a step made. The
// replaced pair is malloc and free; g++ cannot see that they match once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<size_t> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace Game;
using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;

// A passive that looks at every event and takes none.
class IdleLogic final : public IPassiveLogic {
public:
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext&) override { return false; }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }
};

constexpr int kLogicKeys = 8;

void InstallTables() {
    Binded<IPassiveLogic>::ResetForTesting();
    Binder<IPassiveLogic>::ResetForTesting();
    for (int i = 0; i < kLogicKeys; ++i)
        Binder<IPassiveLogic>::Register(Config::kPassiveLogicKeys[static_cast<size_t>(i)].key,
                                        [] { return std::make_shared<IdleLogic>(); });
    Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());

    auto set = std::make_shared<Config::TableSet>();
    auto items = std::make_shared<Config::ItemConfig>();
    std::vector<Config::ItemRecord> itemRows(4);
    for (int i = 0; i < 4; ++i) itemRows[static_cast<size_t>(i)].id = Id(i + 1);
    (void)items->SetRecords(itemRows);
    set->ItemConfig = items;
    auto enemies = std::make_shared<Config::EnemyConfig>();
    std::vector<Config::EnemyRecord> enemyRows(1);
    enemyRows[0].id = Id(10);
    (void)enemies->SetRecords(enemyRows);
    set->EnemyConfig = enemies;
    Config::Loader::Install(set);
    GuidProvider::Restart();
}

void Give(Entity& entity, int keyIndex) {
    const std::string key = std::string(Config::kPassiveLogicKeys[static_cast<size_t>(keyIndex)].key);
    (void)entity.PassiveManager().TryAddPassive(AddingPassiveRequest(PassiveType::Buff, key, 1, key),
                                                entity.guid);
}

// A run in a battle: `inventory` items, the first `hand` of them in the claw pool, six enemies,
// `passives` passives spread over the player, the hand and the enemies.
std::shared_ptr<BaseGameplayModeData> BattleRun(int inventory, int hand, int passives) {
    InstallTables();
    auto run = std::make_shared<BaseGameplayModeData>();
    run->player = std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1),
                                                 Categories::None, Categories::None, std::vector<int32_t>{});
    run->player->StatManager().SetStat({StatType::CurrentHealth, 50, EventContext()});
    for (int i = 0; i < inventory; ++i)
        (void)run->player->Inventory().AddItem(std::make_shared<ItemEntity>(
            GuidProvider::NewGid(EntityType::Item), Id(1 + i % 4), run->player->guid, i % 3));
    run->randomState = RandomState::WithSeed(11);
    const auto items = run->player->Inventory().Items();
    run->combatData = std::make_shared<CombatStateData>(std::vector<int32_t>{1}, std::map<StatType, float>{},
                                                        run->randomState.Get(RandomType::DrawingCard).value,
                                                        items, BattleDifficulty::Normal);
    run->combatData->hand.assign(items.begin(), items.begin() + hand);
    std::vector<std::shared_ptr<Entity>> owners{run->player};
    owners.insert(owners.end(), run->combatData->hand.begin(), run->combatData->hand.end());
    for (int32_t slot = 0; slot < Formation::MAX_SIZE; ++slot) {
        auto enemy = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(10));
        enemy->index = slot;
        enemy->StatManager().SetStat({StatType::CurrentHealth, 20, EventContext()});
        run->combatData->enemyFormation.Set(slot, enemy);
        owners.push_back(enemy);
    }
    std::vector<int> given(owners.size(), 0);
    for (int i = 0; i < passives; ++i) {
        const size_t owner = static_cast<size_t>(i) % owners.size();
        Give(*owners[owner], given[owner]++);
    }
    run->currentGuid = GuidProvider::CurrentGuid();
    return run;
}

int CountPassives(const BaseGameplayModeData& run) {
    int count = 0;
    for (const auto& entity : run.GetAllEntitiesOfType(EntityType::Player, -1))
        count += static_cast<int>(entity->Passives().size());
    for (const auto& entity : run.GetAllEntitiesOfType(EntityType::Enemy, -1))
        if (entity) count += static_cast<int>(entity->Passives().size());
    return count;
}

// 10,000 events from the player, each offered to 100 passives (player, 20 hand items, 6
// enemies) that do not react. The player's own slot is left out of its side, so every passive
// is offered once per event.
void BM_OfferEventToIdlePassives(benchmark::State& state) {
    constexpr int kEvents = 10000;
    auto run = BattleRun(20, 20, 100);
    const int passives = CountPassives(*run);
    EventContext event(EventType::Attacking, run->player, run->combatData->enemyFormation.entities[0]);
    for (int i = 0; i < 100; ++i)
        BaseGameplayModeData::TriggerEvent(*run->triggerScope, *run, event);  // warm
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = gAllocations.load(std::memory_order_relaxed);
        for (int i = 0; i < kEvents; ++i) BaseGameplayModeData::TriggerEvent(*run->triggerScope, *run, event);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
    }
    const double offers = static_cast<double>(state.iterations()) * kEvents * passives;
    state.counters["passives"] = passives;
    state.counters["ns_per_passive"] =
        benchmark::Counter(offers, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_event"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kEvents);
    if (allocations != 0) state.SkipWithError("a warm offer allocated");
}
BENCHMARK(BM_OfferEventToIdlePassives)->Unit(benchmark::kMillisecond);

// A late run: 60 items, 40 passives, 300 dialogue states and a battle.
std::shared_ptr<BaseGameplayModeData> LateRun() {
    auto run = BattleRun(60, 20, 40);
    Gameplay::StageEvents::DialogueState line;
    line.type = StageEventType::Merchant;
    line.description = "merchant-greeting";
    line.choices = {{Gameplay::StageEvents::DialogueState::DialogueChoiceType::Leave, 1, "leave-button-title",
                     "leave-button-description"}};
    for (int i = 0; i < 300; ++i) {
        line.stage = i / 10;
        run->dialogueStates.push_back(line);
    }
    return run;
}

void BM_WriteLateRunRecord(benchmark::State& state) {
    auto run = LateRun();
    const auto& settings = Quendar::Core::JsonConvertData::Settings();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = EntityRecords::WriteRunRecord(*run, settings);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteLateRunRecord)->Unit(benchmark::kMillisecond);

void BM_ReadLateRunRecord(benchmark::State& state) {
    auto run = LateRun();
    const auto& settings = Quendar::Core::JsonConvertData::Settings();
    const std::string text = EntityRecords::WriteRunRecord(*run, settings);
    for (auto _ : state) {
        BaseGameplayModeData read;
        const bool ok = EntityRecords::ReadRunRecord(text, read, settings);
        if (!ok) state.SkipWithError("the late run did not read back");
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadLateRunRecord)->Unit(benchmark::kMillisecond);

}  // namespace

// Whole runs on the real claw machine, and the simulation of many on worker processes.
// BM_WholeRun: a whole run's real-time multiple (goal at least 1,000x: a run of about 5,000 s of
// game time in at most 5 s on one core), played in this process on the "greedy" policy.
// BM_SimulateScaling: `clawrun --simulate` on J = 1, 2, 4, 8 and the core count (goal at least
// 0.8 x J of the one-process rate at every J up to the cores, on an idle machine).
// BM_SimulatePeakMemory: the peak resident size of `--simulate N --jobs 1` (goal: 100 runs within
// 10 % of 10).
namespace {

using namespace Game::App::Headless;

void BM_WholeRun(benchmark::State& state) {
    RegisterBenchBindings();
    if (auto error = RunHarness::Prepare(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    double game = 0, wall = 0;
    int64_t runs = 0, days = 0;
    for (auto _ : state) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            RunOptions options;
            options.seed = seed;
            options.engineSeed = seed;
            options.chapter = static_cast<int32_t>(state.range(0));
            options.runPolicy = RunPolicyKind::Greedy;
            const RunReport report = RunHarness::Play(options);
            game += report.loop.gameSeconds;
            wall += report.loop.wallSeconds;
            days += report.days;
            ++runs;
        }
    }
    state.counters["realtime_multiple"] = wall > 0 ? game / wall : 0;
    state.counters["game_s_per_run"] = runs > 0 ? game / static_cast<double>(runs) : 0;
    state.counters["wall_s_per_run"] = runs > 0 ? wall / static_cast<double>(runs) : 0;
    state.counters["days_per_run"] = runs > 0 ? static_cast<double>(days) / static_cast<double>(runs) : 0;
}
BENCHMARK(BM_WholeRun)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

struct Simulated {
    double runsPerSecond = 0;
    double gameRate = 0;             // game seconds played a wall second, start-up and report included
    double peakMegabytes = 0;        // the process and the workers it waited for
    double workerPeakMegabytes = 0;  // the largest worker's, as the command says
    double workerMeanPeakMegabytes = 0;
    double busyShare = 0;     // the workers' time inside runs, of their wall time
    double endIdleShare = 0;  // their time idle after their last run, of their wall time
    double cpuSeconds = 0;    // user and system time of the process and its workers
    bool ok = false;
};

// Runs the game's command line with `args`, its output read for the speed line; the peak
// resident size is the largest of the process and the workers it waited for.
Simulated RunSimulation(const std::vector<std::string>& args, int64_t runs) {
    Simulated result;
    int ends[2];
    if (pipe(ends) != 0) return result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        close(ends[0]);
        close(ends[1]);
        std::vector<char*> argv;
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(ends[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(ends[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto at = output.find("speed: ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return result;
    // The whole command's wall time, start-up and report included (the speed line rounds).
    result.runsPerSecond = wall > 0 ? static_cast<double>(runs) / wall : 0;
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (const auto busy = output.find("busy ", at); busy != std::string::npos)
        result.busyShare = std::strtod(output.c_str() + busy + 5, nullptr) / 100.0;
    if (const auto idle = output.find("(idle ", at); idle != std::string::npos)
        result.endIdleShare = std::strtod(output.c_str() + idle + 6, nullptr) / 100.0;
    if (const auto peak = output.find("peak memory ", at); peak != std::string::npos)
        result.workerPeakMegabytes = std::strtod(output.c_str() + peak + 12, nullptr);
    if (const auto mean = output.find("at most (", at); mean != std::string::npos)
        result.workerMeanPeakMegabytes = std::strtod(output.c_str() + mean + 9, nullptr);
    // "..., 8123 s of game time at ...": the game time of every run, over the whole command's wall.
    if (const auto game = output.find(" s of game time", at); game != std::string::npos && wall > 0)
        result.gameRate = std::strtod(output.c_str() + output.rfind(' ', game - 1) + 1, nullptr) / wall;
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    result.ok = true;
    return result;
}

std::vector<std::string> SimulateArgs(int64_t runs, int64_t jobs) {
    return {CLAWRUN_EXE, "--simulate", std::to_string(runs), "--seed", "1", "--class",
            "all",       "--jobs",     std::to_string(jobs)};
}

// Thirty-two runs a worker. The start-up is about 0.07 s (the tables load once, before the fork);
// what a short sweep loses is its end: the runs last 2 to 10 s and more, and the workers that finish
// first wait on the longest last one (end_idle at 15 workers on an idle machine: 14 % on sixteen runs a
// worker, 4 % on thirty-two, so sixteen measured the sweep's tail more than its workers). The one-worker
// rate is the first row's. The runs differ with J (seeds 1 .. runs), and a run that wins plays several times
// as long as one lost early, so the ratio (`scaling`) is of the game time played a wall second: runs_per_s
// and `scaling_runs` carry the mix of run lengths too. What tells the causes apart: busy (the workers' share
// of the wall time inside runs: below 1 they wait, on the parent or at the end) and end_idle (the part of
// that wait after a worker's last run), cpu_ms_per_game_s (rising with J when the workers slow each other,
// through the caches or memory) and cores_had (the CPU the sweep got: below J when the machine is shared).
void BM_SimulateScaling(benchmark::State& state) {
    static double oneProcess = 0, oneProcessRuns = 0;
    const int64_t jobs = state.range(0);
    const int64_t runs = 32 * jobs;
    Simulated simulated;
    for (auto _ : state) simulated = RunSimulation(SimulateArgs(runs, jobs), runs);
    if (!simulated.ok || simulated.gameRate <= 0) {
        state.SkipWithError("the simulation failed");
        return;
    }
    if (jobs == 1) {
        oneProcess = simulated.gameRate;
        oneProcessRuns = simulated.runsPerSecond;
    }
    const double wall = static_cast<double>(runs) / simulated.runsPerSecond;
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["runs_per_s"] = simulated.runsPerSecond;
    state.counters["runs_per_min"] = 60 * simulated.runsPerSecond;
    state.counters["game_x"] = simulated.gameRate;
    // Against J times the one-process rate, once that was measured.
    if (oneProcess > 0) {
        state.counters["scaling"] = simulated.gameRate / (static_cast<double>(jobs) * oneProcess);
        state.counters["scaling_runs"] =
            simulated.runsPerSecond / (static_cast<double>(jobs) * oneProcessRuns);
    }
    state.counters["worker_peak_mb"] = simulated.workerPeakMegabytes;
    state.counters["worker_mean_peak_mb"] = simulated.workerMeanPeakMegabytes;
    state.counters["busy"] = simulated.busyShare;
    state.counters["end_idle"] = simulated.endIdleShare;
    state.counters["cpu_ms_per_game_s"] = 1000 * simulated.cpuSeconds / (simulated.gameRate * wall);
    // The cores the sweep really had: J on an idle machine, fewer when other work shares it.
    state.counters["cores_had"] = simulated.cpuSeconds / wall;
}
int64_t Cores() {
    return std::max<int64_t>(1, static_cast<int64_t>(std::thread::hardware_concurrency()));
}
BENCHMARK(BM_SimulateScaling)
    ->Apply([](benchmark::internal::Benchmark* bench) {
        for (int64_t jobs : {1, 2, 4, 8})
            if (jobs < Cores()) bench->Arg(jobs);
        bench->Arg(Cores());
    })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_SimulatePeakMemory(benchmark::State& state) {
    static double tenRuns = 0;
    const int64_t runs = state.range(0);
    Simulated simulated;
    for (auto _ : state) simulated = RunSimulation(SimulateArgs(runs, 1), runs);
    if (!simulated.ok) {
        state.SkipWithError("the simulation failed");
        return;
    }
    if (runs == 10) tenRuns = simulated.peakMegabytes;
    state.counters["peak_mb"] = simulated.peakMegabytes;
    if (tenRuns > 0) state.counters["vs_10_runs"] = simulated.peakMegabytes / tenRuns;
}
BENCHMARK(BM_SimulatePeakMemory)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
