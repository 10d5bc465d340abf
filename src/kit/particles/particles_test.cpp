/*
 * Exercises the pools, flights and attachment effects through the calls the game uses, with small
 * prefabs written to a temporary asset folder. SetUp resets the process-wide frame loop, resources
 * and pools, then points the asset catalogue at that folder, so what one test leaves behind cannot
 * reach the next. Tests step time by hand through Frame and look at positions, flags and pool
 * counts between steps. The recording effects log the calls made on them, so the order of calls
 * can be compared as well as the end state.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/particles/attachment_effect.h"
#include "kit/particles/g_particle.h"
#include "kit/particles/mono_pool_instance.h"
#include "kit/particles/object_pool.h"
#include "kit/particles/particle_async_effect.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/resources.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/particles/particle_system.h"
#include "platform/random/testing/scripted_random_source.h"
#include "platform/scene/game_object.h"

namespace Game {
namespace {

using platform::ConsoleCapture;
using platform::ConsoleLevel;
using platform::Vector3;

// A pooled effect that records what the pools and the flights ask of it.
class TestEffect : public PoolableObject, public IParticle<TestEffect> {
public:
    std::vector<std::string> calls;
    // Counts OnCreate calls, so a reused effect would show 1 and a pool that runs it again on each
    // hand-out would show more.
    int created = 0;
    void OnCreate() override { ++created; }
    void Prewarm() override { calls.push_back("Prewarm"); }
    void BeforePlay() override { calls.push_back("BeforePlay"); }
    void Stop() override { calls.push_back("Stop"); }
    void OnDestroyed() override { calls.push_back("OnDestroyed"); }
    // The copy starts with an empty log and a zero count whatever the source holds, so a test sees
    // only what happened to the instance it was given.
    std::shared_ptr<platform::Component> Clone() const override { return std::make_shared<TestEffect>(); }
};
// Named by no prefab and no layout reader; it exists to ask a path for a type it does not hold.
class OtherEffect : public PoolableObject, public IParticle<OtherEffect> {
public:
    void Prewarm() override {}
    void BeforePlay() override {}
    void Stop() override {}
    void OnDestroyed() override {}
    std::shared_ptr<platform::Component> Clone() const override { return std::make_shared<OtherEffect>(); }
};

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        platform::Resources::ResetForTesting();
        MonoPoolInstance::ResetForTesting();
        // Ties the type name used in the JSON below to the C++ class; without it the prefab could
        // not be built with its TestEffect.
        platform::LayoutLoader::RegisterReader(
            "TestEffect", [](const platform::ComponentEntry& e) { e.node.AddComponent<TestEffect>(); });
        namespace fs = std::filesystem;
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root_ = fs::temp_directory_path() / ("clawrun-pools-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Resources/fx");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything loads it.
        std::ofstream(root_ / "Resources/fx/Test.json")
            << R"({"name": "Test", "components": [{"type": "TestEffect"}]})";
        // Loads well but carries no component, which separates the missing component error from
        // the missing resource one.
        std::ofstream(root_ / "Resources/fx/Plain.json") << R"({"name": "Plain"})";
        // The smoke test runs on the game's own prefab, so a change to that asset can make it
        // fail.
        fs::copy_file(CLAWRUN_SOURCE_DIR "/assets/Resources/World_SmokeStealItemElement.json",
                      root_ / "Resources/World_SmokeStealItemElement.json",
                      fs::copy_options::overwrite_existing);
        platform::AssetCatalogue::Main().SetRoot(root_.string());
    }
    void TearDown() override {
        MonoPoolInstance::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
        platform::Resources::ResetForTesting();
        // Runs after the resets, and removes the whole folder, so nothing written by SetUp is left
        // for a later process that gets the same id.
        std::filesystem::remove_all(root_);
    }
    static void Frame(int n = 1, double dt = 1.0 / 60.0) { platform::FrameLoop::Main().RunFrames(n, dt); }

    std::filesystem::path root_;
};

// A pool of plain counted objects, for the pool's own order and limits.
struct Counted : platform::Component {
    // Numbered from 1 in order of creation by the factory of the first test; 0 means no factory
    // numbered it.
    int id = 0;
};

// The pool rests objects in two places: one slot for a fresh release, and a list for releases made
// while the slot is taken. The test follows both through hand-out, a double release and Clear.
TEST_F(ParticlesTest, ThePoolHandsOutTheFreshlyReleasedObjectFirstThenTheListsLast) {
    auto* host = platform::GameObject::Create("host");
    int made = 0;
    std::vector<int> destroyed;
    ObjectPool<Counted> pool(
        [&] {
            auto* c = host->AddComponent<Counted>();
            c->id = ++made;
            // The host owns the component and the pool only sees a pointer, so the objects outlive
            // the destroy callback, which merely notes their ids.
            return c;
        },
        {}, {}, [&](Counted* c) { destroyed.push_back(c->id); }, true, 10, 3);
    Counted* a = pool.Get();
    Counted* b = pool.Get();
    Counted* c = pool.Get();
    EXPECT_EQ(pool.CountAll(), 3);
    // The slot is empty and takes a; b then finds it taken and goes to the list.
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.Get(), a);  // the freshly released slot
    EXPECT_EQ(pool.Get(), b);  // then the list
    EXPECT_EQ(made, 3);

    // Released twice: logged, filed once, handed to one user only.
    pool.Release(a);
    {
        ConsoleCapture capture;
        pool.Release(a);
        EXPECT_EQ(capture.Texts(ConsoleLevel::Error),
                  std::vector<std::string>{"Released twice: the object is already in the pool"});
    }
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.Get(), a);
    // The second release of a was not filed, so after one Get the pool is empty and the factory
    // makes number 4. Had it been filed twice, this would hand a to a second user.
    EXPECT_EQ(pool.Get()->id, 4);  // a new one: nothing else rests

    // Here a (1) takes the slot while b (2) and c (3) go to the list, which gives the order 2, 3,
    // 1 below.
    pool.Release(a);
    pool.Release(b);
    pool.Release(c);
    pool.Clear();
    EXPECT_EQ(destroyed, (std::vector<int>{2, 3, 1}));  // the list in order, then the fresh one
    // Zero although object 4 was never released: Clear forgets the objects still in use too.
    EXPECT_EQ(pool.CountAll(), 0);
    EXPECT_EQ(pool.CountInactive(), 0);
}

TEST_F(ParticlesTest, PoolLimitsAndFailingDestroys) {
    auto* host = platform::GameObject::Create("host");
    std::vector<Counted*> destroyed;
    auto make = [&] { return host->AddComponent<Counted>(); };
    {
        ObjectPool<Counted> one(
            make, {}, {}, [&](Counted* c) { destroyed.push_back(c); }, true, 10, 1);
        Counted* a = one.Get();
        Counted* b = one.Get();
        one.Release(a);  // the freshly released slot
        one.Release(b);  // CountInactive is already 1: destroyed
        EXPECT_EQ(destroyed, std::vector<Counted*>{b});
        // Two were made and one destroyed, so a destroyed surplus object also leaves the total.
        EXPECT_EQ(one.CountAll(), 1);
    }
    {
        int calls = 0;
        ObjectPool<Counted> failing(
            make, {}, {},
            [&](Counted*) {
                // Counted before the throw, so the failing call itself is included.
                ++calls;
                throw platform::Exception("broken");
            },
            true, 10, 10);
        Counted* a = failing.Get();
        Counted* b = failing.Get();
        failing.Release(a);
        failing.Release(b);
        ConsoleCapture capture;
        failing.Clear();
        // Two objects rest, yet the callback runs once: the first throw ends the round. Clear logs
        // the exception instead of passing it on, and still brings both counts to zero.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(capture.Count(ConsoleLevel::Exception), 1u);
        EXPECT_EQ(failing.CountAll(), 0);
        EXPECT_EQ(failing.CountInactive(), 0);
    }
    // Turns a thrown exception into its kind and text. When nothing is thrown it gives General and
    // an empty text, which match none of the expectations below, so a missing throw fails the
    // test.
    auto kind = [](auto&& call) {
        try {
            call();
        } catch (const platform::Exception& e) {
            return std::make_pair(e.Kind(), std::string(e.what()));
        }
        return std::make_pair(platform::ExceptionKind::General, std::string());
    };
    auto small = kind([&] { ObjectPool<Counted>(make, {}, {}, {}, true, 10, 0); });
    EXPECT_EQ(small.first, platform::ExceptionKind::Argument);
    EXPECT_NE(small.second.find("Max Size must be greater than 0"), std::string::npos);
    EXPECT_NE(small.second.find("maxSize"), std::string::npos);
    auto none = kind([&] { ObjectPool<Counted>(nullptr); });
    EXPECT_EQ(none.first, platform::ExceptionKind::ArgumentNull);
    EXPECT_NE(none.second.find("createFunc"), std::string::npos);
}

TEST_F(ParticlesTest, TheFirstRequestMakesThePoolItsRootAndOneObjectAndAReturnIsReused) {
    auto first = GParticle::CreateParticle<TestEffect>("fx/Test");
    ASSERT_FALSE(first.IsErr());
    TestEffect* effect = first.Value;
    EXPECT_EQ(effect->Key, "fx/Test");
    EXPECT_EQ(effect->created, 1);
    // Prewarm belongs to the creation of the effect; BeforePlay is absent since nothing has been
    // played.
    EXPECT_EQ(effect->calls, std::vector<std::string>{"Prewarm"});
    auto& pools = MonoPoolInstance::Instance();
    ASSERT_EQ(pools.PoolCount(), 1u);
    auto* pool = pools.Find("fx/Test");
    EXPECT_EQ(pool->CountAll(), 1);
    ASSERT_NE(effect->transform().parent(), nullptr);
    EXPECT_EQ(effect->transform().parent()->gameObject().name(), "[Pool]fx/Test");
    // Held weakly because the test later checks that the root is gone, and a shared pointer would
    // itself keep it in memory.
    const std::weak_ptr<platform::GameObject> root =
        effect->transform().parent()->gameObject().weak_from_this();

    GParticle::Return(effect);
    EXPECT_TRUE(effect->IsReturned);
    EXPECT_FALSE(effect->gameObject().activeSelf());
    auto again = GParticle::CreateParticle<TestEffect>("fx/Test");
    EXPECT_EQ(again.Value, effect);
    EXPECT_FALSE(effect->IsReturned);
    EXPECT_TRUE(effect->gameObject().activeSelf());
    // Still 1: the second request was served by the returned effect and made no new one.
    EXPECT_EQ(pool->CountAll(), 1);

    // Errors: logged by the effect factories, returned by the projectile ones.
    ConsoleCapture capture;
    EXPECT_EQ(*GParticle::CreateParticle<TestEffect>("fx/Missing").Message, "No such resource at fx/Missing");
    EXPECT_EQ(*GParticle::CreateParticle<TestEffect>("fx/Plain").Message,
              "No such Game.(anonymous namespace).TestEffect component in fx/Plain");
    EXPECT_EQ(capture.Count(ConsoleLevel::Error), 2u);
    EXPECT_TRUE(GParticle::CreateProjectile<TestEffect>("fx/Missing", {}, {}, 1).IsErr());
    // The count stays at 2 because the projectile factory only hands the error back, leaving its
    // caller to report it.
    EXPECT_EQ(capture.Count(ConsoleLevel::Error), 2u);
    // The path already has a pool of TestEffect, and a request for another type throws, unlike the
    // two failures above, which come back as an Err.
    EXPECT_THROW((void)GParticle::CreateParticle<OtherEffect>("fx/Test"), platform::Exception);

    capture.Clear();
    // An unknown path is logged and nothing more, so the effect is still out and can be returned
    // properly below.
    pools.Return("fx/Nowhere", effect);
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Error, "No such pool for fx/Nowhere"));
    capture.Clear();
    GParticle::Return(effect);
    pools.DisposePool();
    EXPECT_EQ(capture.Texts(ConsoleLevel::Log),
              (std::vector<std::string>{"Disposing pool of Game.MonoPoolInstance", "Disposing fx/Test"}));
    EXPECT_EQ(pools.PoolCount(), 0u);
    // Destroyed objects go at the end of the frame, so the root can be checked only after one has
    // run.
    Frame();
    EXPECT_TRUE(root.expired() || !root.lock()->IsAlive());
}

TEST_F(ParticlesTest, PlacedEffectsFollowOrSitAtTheirOrigin) {
    auto* origin = platform::GameObject::Create("origin");
    origin->transform().SetPosition({3, 4, 0});
    auto follow = GParticle::CreateParticle<TestEffect>("fx/Test", AttachmentType::FollowOrigin,
                                                        &origin->transform(), {});
    ASSERT_FALSE(follow.IsErr());
    auto& f = follow.Value->transform();
    EXPECT_EQ(f.parent(), &origin->transform());
    EXPECT_EQ(f.localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(f.localScale(), Vector3(1, 1, 1));

    // With no origin the given position is used; with one, as in the next request, the origin's
    // (3, 4, 0) wins over the given (7, 8, 0).
    auto at = GParticle::CreateParticle<TestEffect>("fx/Test", AttachmentType::AtOrigin, nullptr, {7, 8, 0});
    EXPECT_EQ(at.Value->transform().position(), Vector3(7, 8, 0));
    auto atOrigin = GParticle::CreateParticle<TestEffect>("fx/Test", AttachmentType::AtOrigin,
                                                          &origin->transform(), {7, 8, 0});
    EXPECT_EQ(atOrigin.Value->transform().position(), Vector3(3, 4, 0));

    auto attached = GParticle::CreateAttachmentParticle<TestEffect>("fx/Test", &origin->transform());
    EXPECT_EQ(attached.Value->transform().parent(), &origin->transform());
    EXPECT_EQ(attached.Value->transform().localPosition(), Vector3(0, 0, 0));
}

TEST_F(ParticlesTest, AStraightFlightSetsFractionsOfItsDurationThenStopsAndReturns) {
    Frame(1, 0.25);
    auto projectile = GParticle::CreateProjectile<TestEffect>("fx/Test", {0, 0, 0}, {4, 0, 0}, 1);
    ASSERT_FALSE(projectile.IsErr());
    TestEffect* effect = projectile.Value.PControl;
    std::vector<float> xs;
    auto flight = projectile.Value.Play();
    xs.push_back(effect->transform().position().x);
    // The bound of 6 keeps a flight that never ends from hanging the test; this one needs 4 frames
    // of 0.25 s for its duration of 1.
    for (int i = 0; i < 6 && !flight.IsCompleted(); ++i) {
        Frame(1, 0.25);
        xs.push_back(effect->transform().position().x);
    }
    ASSERT_TRUE(flight.IsCompletedSuccessfully());
    // Quarters of the way from 0 to 4 are exact in floating point, so plain equality holds. The
    // fourth frame reaches the full duration and ends the flight without another move, hence the
    // repeated 3.
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 3, 3}));  // never the target itself
    EXPECT_TRUE(effect->IsReturned);
    // One Stop comes from the end of the flight and the other from the pool rule, which stops
    // whatever it takes back. An effect's Stop must therefore bear being called twice.
    EXPECT_EQ(effect->calls, (std::vector<std::string>{"Prewarm", "BeforePlay", "Stop", "Stop"}));

    // A cancelled flight still stops and returns its effect.
    auto second = GParticle::CreateProjectile<TestEffect>("fx/Test", {0, 0, 0}, {4, 0, 0}, 1);
    platform::CancellationTokenSource source;
    auto cut = second.Value.Play(source.Token());
    source.Cancel();
    Frame(1, 0.25);
    // Cancelling ends a straight flight as a success, not as a cancelled task, so a caller cannot
    // tell the two apart from the task's state.
    EXPECT_TRUE(cut.IsCompletedSuccessfully());
    EXPECT_TRUE(second.Value.PControl->IsReturned);
}

TEST_F(ParticlesTest, CurvedFlightsBendThroughTheirControlPoint) {
    using B = BezierProjectile<TestEffect>;
    auto random = std::make_unique<platform::testing::ScriptedRandomSource>();
    // The two vertical flights below have no sideways direction of their own; with these draws
    // their control points fall on opposite sides, at x -0.5 and 0.5.
    random->floats = {0.2f, 0.7f};
    platform::SharedRandom::Inject(std::move(random));
    EXPECT_EQ(B::CalculateControlPoint({0, 0, 0}, {0, 10, 0}, CurveType::Parapol), Vector3(-0.5f, 1.25f, 0));
    EXPECT_EQ(B::CalculateControlPoint({0, 0, 0}, {0, 10, 0}, CurveType::Circle), Vector3(0.5f, 5, 0));
    platform::SharedRandom::ResetForTesting();
    EXPECT_EQ(B::CalculateControlPoint({0, 0, 0}, {10, 0, 0}, CurveType::Parapol), Vector3(5, 0.5f, 0));
    // This flight and its reverse bend to opposite sides of the shared midpoint (5, 5), at x 5.5
    // and 4.5, so the bend depends on the direction of travel.
    EXPECT_EQ(B::CalculateControlPoint({0, 0, 0}, {10, 10, 0}, CurveType::Parapol), Vector3(5.5f, 5, 0));
    EXPECT_EQ(B::CalculateControlPoint({10, 10, 0}, {0, 0, 0}, CurveType::Parapol), Vector3(4.5f, 5, 0));
    // The ends are only 0.7 and 0.6 apart, and the control point is then the origin itself, with
    // its own z of 2.
    EXPECT_EQ(B::CalculateControlPoint({3.2f, 4.7f, 2}, {3.9f, 4.1f, 0}, CurveType::Circle),
              Vector3(3.2f, 4.7f, 2));

    auto curve = GParticle::CreateBezierProjectile<TestEffect>("fx/Test", {0, 0, 5}, {10, 10, 1}, 0.5f, 0.25f,
                                                               CurveType::Circle, platform::Ease::Linear);
    ASSERT_FALSE(curve.IsErr());
    TestEffect* effect = curve.Value.PControl;
    auto flight = curve.Value.Play();
    // Playing moves the origin from depth 5 to the target's depth 1, so the curve runs in a single
    // plane.
    EXPECT_EQ(curve.Value.Origin.z, 1);
    Frame(30, 0.025);  // 0.75 s: at the target, stopped, not yet back
    EXPECT_FALSE(flight.IsCompleted());
    EXPECT_FALSE(effect->IsReturned);
    // The 0.5 s and 0.25 s given above add up to the 0.75 s already run; these 4 frames leave room
    // for the last step and for rounding.
    Frame(4, 0.025);
    EXPECT_TRUE(flight.IsCompletedSuccessfully());
    EXPECT_TRUE(effect->IsReturned);

    // A cancelled curve leaves its effect out of the pool.
    auto cut = GParticle::CreateBezierProjectile<TestEffect>("fx/Test", {0, 0, 0}, {10, 10, 0}, 0.5f, 0,
                                                             CurveType::Circle, platform::Ease::Linear);
    platform::CancellationTokenSource source;
    auto cutFlight = cut.Value.Play(source.Token());
    Frame(2);
    source.Cancel();
    Frame(2);
    // Unlike the straight flight, a cancelled curve ends as a cancelled task, and whoever cancels
    // it still has the effect to give back.
    EXPECT_TRUE(cutFlight.IsCanceled());
    cutFlight.MarkObserved();
    EXPECT_FALSE(cut.Value.PControl->IsReturned);
}

TEST_F(ParticlesTest, TheStealSmokeGoesBackToItsPoolWhenItsSystemStops) {
    // Asked for by its base class, so the caller need not know which kind of effect the prefab
    // holds.
    auto smoke = GParticle::CreateParticle<AsyncEffect>("World_SmokeStealItemElement",
                                                        AttachmentType::AtOrigin, nullptr, {1, 2, 0});
    ASSERT_FALSE(smoke.IsErr());
    auto* effect = dynamic_cast<ParticleAsyncEffect*>(smoke.Value);
    ASSERT_NE(effect, nullptr);
    platform::ParticleSystem* system = effect->settings.particleSystem;
    // The copy must point at its own particle system. If the reference were not remapped on
    // cloning, playing would drive the source's system and this effect would never hear its own
    // one stop.
    ASSERT_EQ(system, effect->gameObject().GetComponent<platform::ParticleSystem>());
    // A looping system would not stop by itself, and the effect goes back only on that stop.
    EXPECT_FALSE(system->settings().looping);
    auto play = effect->Play({});
    EXPECT_TRUE(play.IsCompletedSuccessfully());  // a play completes at once
    Frame();
    EXPECT_GT(system->particleCount(), 0u);
    EXPECT_FALSE(effect->IsReturned);
    // Allows up to 120 frames, 2 s at the default step, for the burst to die out.
    for (int i = 0; i < 120 && !effect->IsReturned; ++i) Frame();
    EXPECT_TRUE(effect->IsReturned);
    EXPECT_EQ(MonoPoolInstance::Instance().Find("World_SmokeStealItemElement")->CountInactive(), 1);
}

// An effect whose owner lets it go when it stops.
class OwnedEffect : public AttachmentEffect<OwnedEffect> {
public:
    void Prewarm() override {}
    void BeforePlay() override {}
    void OnDestroyed() override {}
};
// Records which effects let go of it and leaves them alone, so the test sees every notice,
// repeated ones included.
class Owner : public IAttachmentOwner<OwnedEffect> {
public:
    platform::GameObject* node = platform::GameObject::Create("owner");
    bool disabled = false;
    std::vector<OwnedEffect*> released;
    bool IsDisabled() const override { return disabled; }
    platform::GameObject* gameObject() const override { return node; }
    void Disable(OwnedEffect* effect) override { released.push_back(effect); }
};

// The first Stop tells the owner and clears the link, so the second has nobody to tell. A disabled
// owner is not told, but the link is cleared all the same.
TEST_F(ParticlesTest, AnAttachmentEffectLetsGoOfItsOwnerOnce) {
    auto* effect = platform::GameObject::Create("effect")->AddComponent<OwnedEffect>();
    Owner owner;
    effect->Owner = &owner;
    effect->Stop();
    effect->Stop();
    EXPECT_EQ(owner.released, std::vector<OwnedEffect*>{effect});
    owner.disabled = true;
    effect->Owner = &owner;
    effect->Stop();
    EXPECT_EQ(owner.released.size(), 1u);
    EXPECT_EQ(effect->Owner, nullptr);
}

}  // namespace
}  // namespace Game
