#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/grabbable_item.h"
#include "config/loader/loader.h"
#include "config/tables/battle/item_physic_config.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/random/shared_random.h"
#include "platform/scene/game_object.h"

// The claw machine's fixed step: the pool filled with the shipped item rows (tables loaded, rows in
// table order) in batches until the settled heap reaches y 1.5 (the right wall's top), the water
// at level 4, and a claw closing in the heap. Goal: a mean step of at most 1 ms (5 % of the 0.02 s
// step).
namespace {

using namespace Game;

constexpr double kStep = platform::FrameLoop::kFixedDeltaTime;

template <class T>
void Drive(T& task) {
    for (int i = 0; i < 3000 && !task.IsCompleted(); ++i) platform::FrameLoop::Main().RunFrames(1, kStep);
}

float HeapTop(const ClawMachine& machine) {
    float top = -100;
    for (const auto& [id, view] : machine.Pool()) top = std::max(top, view->transform().position().y);
    return top;
}

// A fresh machine whose pool is filled in batches of three shipped rows until the heap reaches
// `top`; returns how many items were dropped.
ClawMachine* FilledMachine(float top, int64_t& dropped) {
    platform::FrameLoop::ResetForTesting();
    platform::SharedRandom::InitState(1);  // the same drop whichever bench ran before
    auto& loop = platform::FrameLoop::Main();
    platform::FileAssetStore store(platform::FileAssetStore::FindDefaultRoot());
    Config::Loader::Install(Config::Loader::BuildSet(store));
    std::vector<Id> rows;
    for (const auto& [id, row] : Config::Loader::ItemPhysicConfig()->Records()) rows.push_back(id);
    RegisterClawMachineLayoutReaders();
    auto* host = platform::GameObject::Create("Battle");
    ClawMachine* machine = MakeClawMachine(*host, {});
    loop.RunFrames(1, kStep);
    machine->StartCombat();
    int64_t next = 1;
    while (HeapTop(*machine) < top && next < 400) {
        ItemList batch;
        for (int i = 0; i < 3; ++i, ++next)
            batch.push_back(std::make_shared<ItemEntity>(
                EntityId(next), rows[static_cast<size_t>(next - 1) % rows.size()], EntityId::Empty, 0));
        auto drop = machine->DropItemsIntoPoolAsync(batch, nullptr, {});
        Drive(drop);
        loop.RunFrames(50, kStep);
    }
    dropped = next - 1;
    return machine;
}

void BM_ClawMachineStep(benchmark::State& state) {
    int64_t dropped = 0;
    ClawMachine* machine = FilledMachine(ClawMachineLayout::kWallTopY, dropped);
    auto& loop = platform::FrameLoop::Main();
    std::printf("claw machine bench: %lld items reach y %.1f\n", static_cast<long long>(dropped),
                ClawMachineLayout::kWallTopY);
    machine->WaterController().SetWaterLevel(4);
    auto prepare = machine->PrepareNextGrabberAsync(1, 1, {});
    Drive(prepare);
    machine->GetCrane().Grab();  // down into the heap
    loop.RunFrames(40, kStep);
    if (IGrabber* claw = machine->GetCrane().Grabber()) {
        claw->Stop();
        claw->GrabAsync().Forget();
    }
    std::vector<double> steps;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        loop.RunFrames(1, kStep);
        steps.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(steps.begin(), steps.end());
    double mean = 0;
    for (double s : steps) mean += s;
    mean /= static_cast<double>(std::max<size_t>(1, steps.size()));
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = steps.empty() ? 0 : steps[steps.size() * 99 / 100];
    state.counters["items"] = static_cast<double>(machine->Pool().size());
    platform::FrameLoop::ResetForTesting();
    Config::Loader::ResetForTesting();
}

}  // namespace

BENCHMARK(BM_ClawMachineStep)->Iterations(300)->Unit(benchmark::kMillisecond);

namespace {

// The limit of the battle's speed: one frame of the real machine with a settled pool (no claw, no
// water) asleep (argument 0), and the same pool kept awake (argument 1: every item woken before
// each frame, as a heap the claw or the bands keep disturbing).
void BM_ClawMachineHeapFrame(benchmark::State& state) {
    const bool awake = state.range(0) == 1;
    int64_t dropped = 0;
    ClawMachine* machine = FilledMachine(ClawMachineLayout::kWallTopY, dropped);
    auto& loop = platform::FrameLoop::Main();
    std::vector<platform::Rigidbody2D*> bodies;
    for (const auto& [id, view] : machine->Pool())
        if (auto* body = view->gameObject().GetComponent<platform::Rigidbody2D>()) bodies.push_back(body);
    auto asleep = [&] {
        return std::none_of(bodies.begin(), bodies.end(), [](auto* b) { return b->IsAwake(); });
    };
    for (int i = 0; i < 3000 && !asleep(); ++i) loop.RunFrames(1, kStep);
    const bool settled = asleep();
    int64_t awakeFrames = 0, frames = 0;
    for (auto _ : state) {
        if (awake)
            for (auto* b : bodies) b->WakeUp();
        loop.RunFrames(1, 1.0 / 60);
        for (auto* b : bodies) awakeFrames += b->IsAwake();
        ++frames;
    }
    state.counters["items"] = static_cast<double>(bodies.size());
    state.counters["settled"] = settled ? 1 : 0;
    state.counters["awake_item_share"] =
        frames > 0 && !bodies.empty()
            ? static_cast<double>(awakeFrames) / static_cast<double>(frames * bodies.size())
            : 0;
    platform::FrameLoop::ResetForTesting();
    Config::Loader::ResetForTesting();
}

}  // namespace

BENCHMARK(BM_ClawMachineHeapFrame)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);
