// The base kit's five pool keys load from their built-in templates as their classes, play, and go
// back to their pool when their particles stop.
#include "widgets/base/widgets_base_layout_readers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/particles/g_particle.h"
#include "kit/particles/mono_pool_instance.h"
#include "platform/assets/resources.h"
#include "platform/frame_loop.h"
#include "platform/particles/particle_system.h"
#include "widgets/base/base_trail_element.h"
#include "widgets/base/particle_async_effect.h"
#include "widgets/base/particle_attractor_controller.h"

namespace Game::Widgets {
namespace {

// Gives each test fresh process-wide state: the frame loop, the resources and the particle pools
// are singletons, so a pool filled by one test would otherwise upset the counts of the next.
class PoolKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        platform::Resources::ResetForTesting();
        MonoPoolInstance::ResetForTesting();
        RegisterWidgetsBaseLayoutReaders();
    }
    void TearDown() override {
        MonoPoolInstance::ResetForTesting();
        ParticleAttractorController::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
        platform::Resources::ResetForTesting();
    }
    // Advances the main loop by n steps of 1/60 s without real waiting, so 60 frames stand for one
    // second.
    static void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, 1.0 / 60.0); }
    // Frames until the effect is back in its pool; false when it never comes back.
    static bool Returned(PoolableObject* effect, const char* key) {
        // The limit of 300 frames is five simulated seconds; it turns an effect that never stops
        // into a failed expectation instead of an endless loop.
        for (int i = 0; i < 300 && !effect->IsReturned; ++i) Frame();
        // The count must be exactly one: the caller has created a single effect for this key, and
        // it has to be resting in that key's own pool.
        return effect->IsReturned && MonoPoolInstance::Instance().Find(key)->CountInactive() == 1;
    }
};

TEST_F(PoolKeysTest, TheOneShotEffectsPlayAtOnceAndComeBackWhenStopped) {
    struct Case {
        const char* key;
        bool canvas;
    };
    for (const Case& c : {Case{"World_SmokeStealItemElement", false}, Case{"UI_HitUseItemElement", true},
                          Case{"UI_SmokeStealItemElement", true}}) {
        SCOPED_TRACE(c.key);
        auto effect = GParticle::CreateParticle<AsyncEffect>(c.key);
        ASSERT_FALSE(effect.IsErr()) << *effect.Message;
        // Both kinds are requested as AsyncEffect, so the casts prove which class the template
        // really carries, and the settings checks prove that its particle reference was filled in
        // by the layout.
        if (c.canvas) {
            auto* canvas = dynamic_cast<CanvasParticleAsyncEffect*>(effect.Value);
            ASSERT_NE(canvas, nullptr);
            EXPECT_NE(canvas->settings.canvasParticle, nullptr);
        } else {
            auto* world = dynamic_cast<ParticleAsyncEffect*>(effect.Value);
            ASSERT_NE(world, nullptr);
            EXPECT_NE(world->settings.particleSystem, nullptr);
        }
        auto play = effect.Value->Play({});
        // No frame has run since Play, so the task must already be complete when it is returned;
        // the particles themselves end later, within Returned.
        EXPECT_TRUE(play.IsCompletedSuccessfully());
        EXPECT_TRUE(Returned(effect.Value, c.key));
    }
}

TEST_F(PoolKeysTest, TheTrailsFlyTheirDurationAndComeBackWhenStopped) {
    auto trail = GParticle::CreateParticle<BaseTrailElement>("UI_TrailUseItemElement");
    ASSERT_FALSE(trail.IsErr()) << *trail.Message;
    // The plain trail's template must not produce the goods class.
    EXPECT_EQ(dynamic_cast<GoodsTrailElement*>(trail.Value), nullptr);
    ASSERT_NE(trail.Value->settings.BaseParticleSystem, nullptr);
    ASSERT_NE(trail.Value->settings.canvasParticle, nullptr);
    // This trail is created but not played; it has its own key, so it does not disturb the count
    // checked for the other trail below.
    auto goods = GParticle::CreateParticle<GoodsTrailElement>("UI_GoodsTrailElement");
    ASSERT_FALSE(goods.IsErr()) << *goods.Message;
    auto flight = trail.Value->PlayAsync(
        std::make_shared<BaseTrailState>(platform::Vector3{0, 0, 0}, platform::Vector3{100, 200, 0}), {});
    // One simulated second has to cover the whole flight.
    Frame(60);
    EXPECT_TRUE(flight.IsCompletedSuccessfully());
    EXPECT_TRUE(Returned(trail.Value, "UI_TrailUseItemElement"));
}

}  // namespace
}  // namespace Game::Widgets
