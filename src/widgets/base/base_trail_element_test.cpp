/*
 * Tests the particle effects, the trail elements and the lending of attractors on a hand-driven
 * frame loop. The fixture resets the shared singletons and sets up a controller with an attractor
 * template; each test then starts plays and steps time with Frame. Tasks are started without being
 * awaited, so a test can look at the scene in mid-flight, after a cancellation and after landing.
 * The last test needs no frames and checks equality and hashing of the trail states.
 */
#include "widgets/base/base_trail_element.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/particles/mono_pool_instance.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/particles/particle_attractor.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "widgets/base/particle_async_effect.h"
#include "widgets/base/particle_attractor_controller.h"

namespace Game::Widgets {
namespace {

using platform::ConsoleCapture;
using platform::ConsoleLevel;
using platform::GameObject;
using platform::Vector3;

// The frame loop, pool and controller outlive a single test, so they are reset both before and
// after each one.
class ParticleEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        MonoPoolInstance::ResetForTesting();
        ParticleAttractorController::ResetForTesting();
        GameObject* templ = GameObject::Create("Attractor");
        attractorTemplate = templ->AddComponent<platform::ParticleAttractor>();
        // The template only serves as a pattern for attractors and must not act in the scene
        // itself.
        templ->SetActive(false);
        controller = GameObject::Create("Attractors")->AddComponent<ParticleAttractorController>();
        controller->settings.attractorTemplate = attractorTemplate;
    }
    void TearDown() override {
        ParticleAttractorController::ResetForTesting();
        MonoPoolInstance::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
    // Each frame advances 0.1 seconds, so the 12 frames used below cover 1.2 seconds, enough for a
    // trail's default duration of 1.
    static void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, 0.1); }

    // Neither loops nor starts by itself: the particles run only once an effect plays them, and
    // they come to a stop that can be waited for.
    static platform::ParticleSystem* System(GameObject* o, float duration) {
        auto* system = o->AddComponent<platform::ParticleSystem>();
        system->settings().looping = false;
        system->settings().playOnAwake = false;
        system->settings().startLifetime = 0.5f;
        system->SetDuration(duration);
        return system;
    }
    // Starts inactive, so an active object later proves that PlayAsync showed it. The canvas
    // particle stays null, which also covers the play without one.
    template <class Trail>
    Trail* MakeTrail(float duration = 1) {
        GameObject* o = GameObject::Create("Trail");
        auto* system = System(o, duration);
        auto* trail = o->AddComponent<Trail>();
        trail->settings.BaseParticleSystem = system;
        trail->Key = "UI_TrailUseItemElement";
        o->SetActive(false);
        return trail;
    }
    static std::shared_ptr<const BaseTrailState> Flight(Vector3 start, Vector3 target) {
        return std::make_shared<BaseTrailState>(start, target);
    }

    platform::ParticleAttractor* attractorTemplate = nullptr;
    ParticleAttractorController* controller = nullptr;
};

TEST_F(ParticleEffectsTest, EffectsPlayAtOnceAndGoBackOnlyWhenTheirParticlesStop) {
    ConsoleCapture capture;
    GameObject* world = GameObject::Create("Smoke");
    auto* smoke = world->AddComponent<ParticleAsyncEffect>();
    smoke->settings.particleSystem = System(world, 10);
    smoke->Key = "World_SmokeStealItemElement";

    GameObject* ui = GameObject::Create("Hit");
    GameObject* inner = GameObject::Create("Particles");
    inner->SetParent(ui, false);
    auto* innerSystem = System(inner, 10);
    auto* hit = ui->AddComponent<CanvasParticleAsyncEffect>();
    hit->settings.canvasParticle = ui->AddComponent<platform::UIParticle>();
    hit->Key = "UI_HitUseItemElement";
    Frame();

    auto smokePlay = smoke->Play({});
    auto hitPlay = hit->Play({});
    // The tasks complete while the particles are still running: the end of Play and the return to
    // the pool are separate events.
    EXPECT_TRUE(smokePlay.IsCompletedSuccessfully());
    EXPECT_TRUE(hitPlay.IsCompletedSuccessfully());
    EXPECT_TRUE(smoke->settings.particleSystem->isPlaying());
    EXPECT_TRUE(innerSystem->isPlaying());
    // Half a second into a system that lasts 10 seconds, so a return now would be too early.
    Frame(5);
    EXPECT_EQ(capture.Count(ConsoleLevel::Error), 0u);  // not returned at the end of the play

    // No pool holds these keys here, so the pool's complaint shows each return.
    Frame(120);
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Error, "No such pool for World_SmokeStealItemElement"));
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Error, "No such pool for UI_HitUseItemElement"));
}

TEST_F(ParticleEffectsTest, TrailsBorrowTheFirstFreeAttractorInTheOrderMade) {
    auto* first = MakeTrail<BaseTrailElement>();
    auto* second = MakeTrail<BaseTrailElement>();
    // No state has been given yet, so both points fall back to zero.
    EXPECT_EQ(first->WorldStartPosition(), Vector3{});
    EXPECT_EQ(first->WorldTargetPosition(), Vector3{});

    auto a = first->PlayAsync(Flight({1, 2, 0}, {5, 6, 0}), {});
    // Started while the first flight still holds its attractor, which forces a second one to be
    // made.
    auto b = second->PlayAsync(Flight({0, 0, 0}, {-3, 0, 0}), {});
    ASSERT_EQ(controller->attractors().size(), 2u);
    auto* firstAttractor = controller->AttractorOf(first);
    auto* secondAttractor = controller->AttractorOf(second);
    EXPECT_NE(firstAttractor, secondAttractor);
    EXPECT_TRUE(first->gameObject().activeSelf());
    // The particle system is moved to the start and the attractor to the target, so the particles
    // are drawn from one to the other.
    EXPECT_EQ(first->BaseParticleSystem()->transform().position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(firstAttractor->transform().position(), (Vector3{5, 6, 0}));
    EXPECT_EQ(firstAttractor->systems(),
              (std::vector<platform::ParticleSystem*>{first->BaseParticleSystem()}));
    EXPECT_EQ(&firstAttractor->gameObject().transform().parent()->gameObject(), &controller->gameObject());

    Frame(12);
    ASSERT_TRUE(a.IsCompletedSuccessfully());
    ASSERT_TRUE(b.IsCompletedSuccessfully());
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(firstAttractor->gameObject().activeSelf());
    // A returned attractor is hidden and lets go of the system, so it cannot pull on the old trail
    // when it is lent again.
    EXPECT_TRUE(firstAttractor->systems().empty());
    EXPECT_EQ(controller->AttractorOf(first), nullptr);

    // Both attractors are free now. The second trail had the second one before, yet gets the
    // first, so the choice follows creation order and not the previous borrower, and no third is
    // made.
    auto c = second->PlayAsync(Flight({}, {1, 1, 0}), {});
    EXPECT_EQ(controller->AttractorOf(second), firstAttractor);
    EXPECT_EQ(controller->attractors().size(), 2u);
    Frame(12);
    EXPECT_TRUE(c.IsCompletedSuccessfully());

    controller->SetTrailProcessor(nullptr);
    controller->RemoveTrailProcessor(nullptr);
    controller->RemoveTrailProcessor(first);  // not lent: nothing happens
    EXPECT_EQ(controller->attractors().size(), 2u);
}

TEST_F(ParticleEffectsTest, ACancelledTrailKeepsItsAttractor) {
    auto* trail = MakeTrail<BaseTrailElement>();
    platform::CancellationTokenSource cancel;
    auto play = trail->PlayAsync(Flight({}, {2, 0, 0}), cancel.Token());
    auto* lent = controller->AttractorOf(trail);
    // Only 0.2 of the 1 second has passed, so the cancellation lands inside the wait.
    Frame(2);
    cancel.Cancel();
    // Gives the cancelled wait a frame in which to resume and end the task.
    Frame();
    EXPECT_TRUE(play.IsCompleted());
    EXPECT_FALSE(play.IsCompletedSuccessfully());
    EXPECT_TRUE(trail->gameObject().activeSelf());
    EXPECT_TRUE(lent->gameObject().activeSelf());
    EXPECT_EQ(lent->systems().size(), 1u);

    // The earlier attractor was never given back and still counts as lent, so the same trail gets
    // a different one. This play then completes normally.
    auto again = trail->PlayAsync(Flight({}, {3, 0, 0}), {});
    EXPECT_NE(controller->AttractorOf(trail), lent);
    Frame(12);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(ParticleEffectsTest, OnlyAGoodsStateSwapsTheSheetsFirstSprite) {
    auto sheet = std::make_shared<platform::Sprite>();
    auto goods = std::make_shared<platform::Sprite>();
    auto* trail = MakeTrail<GoodsTrailElement>();
    trail->BaseParticleSystem()->AddSprite(sheet);

    // A plain state on a goods element: the cast in BeforeFlight gives null and the sheet keeps
    // its sprite.
    auto plain = trail->PlayAsync(Flight({}, {1, 0, 0}), {});
    Frame(12);
    ASSERT_TRUE(plain.IsCompletedSuccessfully());
    ASSERT_EQ(trail->BaseParticleSystem()->spriteCount(), 1u);
    EXPECT_EQ(trail->BaseParticleSystem()->GetSprite(0), sheet);

    auto bought = trail->PlayAsync(std::make_shared<GoodsTrailState>(Vector3{}, Vector3{1, 0, 0}, goods), {});
    Frame(12);
    ASSERT_TRUE(bought.IsCompletedSuccessfully());
    // Still one sprite: the old one was removed before the new one was added.
    ASSERT_EQ(trail->BaseParticleSystem()->spriteCount(), 1u);
    EXPECT_EQ(trail->BaseParticleSystem()->GetSprite(0), goods);
}

TEST_F(ParticleEffectsTest, TrailStatesAreEqualByRecordTypeAndExactPoints) {
    auto sprite = std::make_shared<platform::Sprite>();
    const BaseTrailState a({1, 2, 3}, {4, 5, 6});
    const BaseTrailState b({1, 2, 3}, {4, 5, 6});
    // The comparison has no tolerance. Floats near 6 lie less than a millionth apart, so 6.0001 is
    // a different value and the states differ.
    const BaseTrailState nudged({1, 2, 3}, {4, 5, 6.0001f});
    const GoodsTrailState goods({1, 2, 3}, {4, 5, 6}, sprite);
    const GoodsTrailState sameGoods({1, 2, 3}, {4, 5, 6}, sprite);
    // The same points with another sprite object. Sprites compare by identity, so two freshly made
    // ones are unequal.
    const GoodsTrailState otherSprite({1, 2, 3}, {4, 5, 6}, std::make_shared<platform::Sprite>());
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a == nudged);
    EXPECT_FALSE(a == goods);
    // Asked in both directions, since each side runs a different Equals. Hashes are compared only
    // for equal states, because unequal ones may collide.
    EXPECT_FALSE(goods == a);
    EXPECT_TRUE(goods == sameGoods);
    EXPECT_EQ(goods.GetHashCode(), sameGoods.GetHashCode());
    EXPECT_FALSE(goods == otherSprite);
}

}  // namespace
}  // namespace Game::Widgets
