#include <gtest/gtest.h>

#include "app/headless/battle_harness.h"
#include "platform/frame_loop.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"

namespace Game::App::Headless {
namespace {

// Effects playing through a whole battle draw from their own generators: the battle's rolls (the
// critical hits among them use the engine's shared draws) and so its hash stay as they were.
TEST(BattleEffectsTest, AParticleSystemPlayingThroughTheBattleLeavesItsHashAlone) {
    const BattleReport plain = BattleHarness::Play({});
    ASSERT_EQ(plain.result, BattleResultKind::Win) << plain.error;

    size_t most = 0;
    platform::ParticleSystem* system = nullptr;
    platform::Subscription watch;
    BattleOptions options;
    options.beforeRun = [&](BaseGameplayModeData&) {
        auto* node = platform::GameObject::Create("Smoke");
        system = node->AddComponent<platform::ParticleSystem>();
        system->settings().rateOverTime = 200;
        system->settings().startLifetime = 0.5f;
        system->settings().shape = platform::ParticleShape::Circle;
        node->AddComponent<platform::UIParticle>();
        system->Play();
        watch = platform::FrameLoop::Main().On(platform::FramePhase::LateUpdate,
                                               [&] { most = std::max(most, system->particleCount()); });
    };
    const BattleReport withEffects = BattleHarness::Play(options);
    EXPECT_GT(most, 50u);  // it really played
    EXPECT_EQ(withEffects.result, plain.result);
    EXPECT_EQ(withEffects.turns, plain.turns);
    EXPECT_EQ(withEffects.hash, plain.hash);
}

}  // namespace
}  // namespace Game::App::Headless
