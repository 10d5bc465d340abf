#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "combat_world/clip_handler.h"
#include "combat_world/combat_world.h"
#include "combat_world/headless/headless_world_builder.h"
#include "combat_world/sequence.h"
#include "platform/frame_loop.h"
#include "platform/tasks.h"
#include "run/combat_model/animation_clip.h"
#include "run/combat_model/clips.h"

namespace {

using Game::AnimationClip;
using Game::AnimationClipPtr;

// Completes every clip at once: what is timed is the queue and the player, not the clips.
class InstantHandler final : public Game::IClipHandler {
public:
    platform::Task<> PlayAsync(AnimationClipPtr, Game::CombatWorld&, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
};

// 20 clips in 5 groups: each group an Append clip and three Join clips.
std::vector<AnimationClipPtr> TwentyClips() {
    std::vector<AnimationClipPtr> clips;
    for (int i = 0; i < 20; ++i) {
        auto clip = std::make_shared<AnimationClip>(AnimationClip::Type::Interval);
        clip->data = Game::Clips::IntervalClip(0).ToData();
        clip->queueMode = i % 4 == 0 ? AnimationClip::QueueMode::Append : AnimationClip::QueueMode::Join;
        clips.push_back(std::move(clip));
    }
    return clips;
}

struct BenchScene {
    BenchScene() {
        platform::FrameLoop::ResetForTesting();
        scene = Game::Headless::HeadlessWorldBuilder()
                    .WithClipHandler(std::make_shared<InstantHandler>())
                    .Build();
    }
    ~BenchScene() {
        scene.reset();
        platform::FrameLoop::ResetForTesting();
    }
    std::unique_ptr<Game::Headless::HeadlessWorld> scene;
};

// The bare player: a new sequence over the list, played once.
void BM_SequencePlay(benchmark::State& state) {
    BenchScene bench;
    const auto clips = TwentyClips();
    for (auto _ : state) {
        Game::Sequence sequence(clips);
        auto play = sequence.Play(*bench.scene->world, {});
        benchmark::DoNotOptimize(play.IsCompleted());
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_SequencePlay);

// The same list through the world's queue (goal: at most 1.25 times the bare play).
void BM_PlayClipsAsync(benchmark::State& state) {
    BenchScene bench;
    const auto clips = TwentyClips();
    for (auto _ : state) {
        auto play = bench.scene->world->PlayClipsAsync(clips);
        benchmark::DoNotOptimize(play.IsCompleted());
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_PlayClipsAsync);

}  // namespace
