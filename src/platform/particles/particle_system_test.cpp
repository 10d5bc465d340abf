/*
 * Drives particle systems through the frame loop in fixed steps and checks what they hold, report
 * and draw. A test fills a settings value, puts it on a node, calls Play, steps, and then compares
 * counts, stop events, positions or draw quads. Play itself makes no particle, so a step has to
 * come before a particle is read. Steps of 0.25 s add up exactly in binary floating point, which
 * lets the counts be compared step by step. The data test at the end needs no scene and only
 * parses settings from JSON.
 */
#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/particles/particle_attractor.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world_sprites.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

class ParticleTest : public testing::UiFixture {
protected:
    // The component gets its own copy of the settings, so a test may go on editing its value and
    // use it for the next system without touching this one.
    ParticleSystem* System(const std::string& name, ParticleSystem::Settings s,
                           GameObject* parent = nullptr) {
        GameObject* o = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        auto* p = o->AddComponent<ParticleSystem>();
        p->settings() = s;
        return p;
    }
    // Counts after each of `frames` steps of 0.25 s.
    std::vector<size_t> Counts(ParticleSystem* p, int frames) {
        std::vector<size_t> counts;
        for (int i = 0; i < frames; ++i) {
            FrameLoop::Main().Step(0.25);
            counts.push_back(p->particleCount());
        }
        return counts;
    }
    // With the rate at 0 the single burst at time 0 is the only source of particles. The cycle (2
    // s) outlasts the lifetime (1 s), so running out of particles and reaching the end of the
    // system fall on different steps.
    static ParticleSystem::Settings Burst(int count) {
        ParticleSystem::Settings s;
        s.duration = 2;
        s.looping = false;
        s.startLifetime = 1;
        s.rateOverTime = 0;
        s.bursts = {{0, count}};
        return s;
    }
};

TEST_F(ParticleTest, ABurstLivesItsLifetimeAndTheStopComesOnceAtTheEnd) {
    ParticleSystem* p = System("Burst", Burst(10));
    int stops = 0;
    auto sub = p->stopped().Subscribe([&] { ++stops; });
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->particleCount(), 0u);  // Play returns before any particle
    std::vector<size_t> counts;
    std::vector<int> stopsSeen;
    for (int i = 0; i < 10; ++i) {
        FrameLoop::Main().Step(0.25);
        counts.push_back(p->particleCount());
        stopsSeen.push_back(stops);
    }
    // The burst comes out in the first step with age 0, so after step n the age is 0.25 * (n - 1).
    // Step 4 leaves it at 0.75 and step 5 brings it to the lifetime of 1, which removes all ten.
    EXPECT_EQ(counts, (std::vector<size_t>{10, 10, 10, 10, 0, 0, 0, 0, 0, 0}));
    // The particles are gone after 1 s, but the system plays on to its 2 s end.
    EXPECT_EQ(stopsSeen, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
    EXPECT_FALSE(p->IsAlive());
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(ParticleTest, ARateEmitsSteadilyAndALoopingSystemStopsOnlyAfterStop) {
    ParticleSystem::Settings s;
    s.duration = 1;
    s.looping = true;
    s.startLifetime = 1;
    s.rateOverTime = 4;
    ParticleSystem* p = System("Rate", s);
    int stops = 0;
    auto sub = p->stopped().Subscribe([&] { ++stops; });
    p->Play();
    // A rate of 4 per second gives one particle per 0.25 s step. From the fifth step on, each new
    // one is matched by one reaching its 1 s lifetime, so the count holds at 4.
    EXPECT_EQ(Counts(p, 8), (std::vector<size_t>{1, 2, 3, 4, 4, 4, 4, 4}));
    EXPECT_EQ(stops, 0);  // looping past its duration twice
    p->Stop();
    EXPECT_TRUE(p->IsAlive());
    // Without emission the four particles, born one step apart, also die one step apart. The extra
    // step at 0 shows that the stop is not reported again.
    EXPECT_EQ(Counts(p, 5), (std::vector<size_t>{3, 2, 1, 0, 0}));
    EXPECT_EQ(stops, 1);
    // A paused system keeps its particles; a cleared one has none.
    p->Play();
    // Two steps at one particle each give the 2 that the pause must hold.
    Counts(p, 2);
    p->Pause();
    EXPECT_EQ(Counts(p, 3), (std::vector<size_t>{2, 2, 2}));
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0u);
}

TEST_F(ParticleTest, ChildSystemsPlayWithTheirParentAndTheStopWaitsForThem) {
    ParticleSystem* parent = System("Parent", Burst(1));
    auto child = Burst(2);
    child.startLifetime = 3;
    ParticleSystem* c = System("Child", child, &parent->gameObject());
    int stops = 0;
    auto sub = parent->stopped().Subscribe([&] { ++stops; });
    parent->Play();
    EXPECT_TRUE(c->IsPlaying());
    // The child's burst is born in the first step and reaches its age of 3 in step 13. After 8
    // steps only the child has particles left, and 6 more steps go just past their end.
    Counts(parent, 8);  // the parent ends at 2 s; its child's particles live to 3 s
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(parent->IsAlive());
    EXPECT_FALSE(parent->IsAlive(false));
    Counts(parent, 6);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleTest, SystemsOfOneSeedPlayTheSameParticles) {
    ParticleSystem::Settings s;
    s.rateOverTime = 40;
    s.shape = ParticleShape::Cone;
    s.startColorMode = StartColorMode::RandomBetweenGradients;
    s.startGradientA.keys = {{0, Color::red()}};
    s.startGradientB.keys = {{0, Color::blue()}};
    ParticleSystem::SetEngineSeed(11);
    ParticleSystem* a = System("A", s);
    ParticleSystem* b = System("B", s);
    // Changed after A and B took their copies, so only the third system has a different random
    // seed while all three share the engine seed.
    s.randomSeed = 5;
    ParticleSystem* other = System("Other", s);
    for (auto* p : {a, b, other}) p->Play();
    Counts(a, 3);
    // 40 per second over 0.25 s is 10 per step, so three steps give 30. The default lifetime of 5
    // s means none has died, and equal indexes refer to the same draw in each system. The asserts
    // also guard the indexing below.
    ASSERT_EQ(a->particleCount(), 30u);
    ASSERT_EQ(b->particleCount(), 30u);
    bool differs = false;
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
        EXPECT_EQ(a->particles()[i].startColor, b->particles()[i].startColor);
        differs = differs || !(a->particles()[i].velocity == other->particles()[i].velocity);
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleTest, AnAttractorPullsTheParticlesOfItsSystemsToItself) {
    auto s = Burst(3);
    s.startLifetime = 10;
    s.duration = 10;
    // With no speed, no gravity and a point shape, a particle stays at its system's origin unless
    // something pulls it, so the free system serves as the control.
    s.startSpeed = 0;
    s.shape = ParticleShape::Point;
    ParticleSystem* pulled = System("Pulled", s);
    ParticleSystem* free = System("Free", s);
    GameObject* target =
        Node("Attractor", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, 10});
    auto* attractor = target->AddComponent<ParticleAttractor>();
    attractor->SetStrength(10);
    attractor->Register(pulled);
    attractor->Register(pulled);  // once only
    EXPECT_EQ(attractor->systems().size(), 1u);
    pulled->Play();
    free->Play();
    // 90 frames are 1.5 s, well inside the 10 s lifetime, so the loops below have particles to
    // look at.
    FrameLoop::Main().RunFrames(90, 1.0 / 60.0);
    const Vector3 goal = target->transform().position();
    for (const auto& p : pulled->particles())
        EXPECT_LT(Vector3::Distance(pulled->WorldPositionOf(p), goal), 0.1f);
    for (const auto& p : free->particles()) EXPECT_EQ(p.position, Vector3{});

    attractor->Unregister(pulled);
    const Vector3 before = pulled->particles()[0].position;
    target->transform().SetPosition({0, 0, 0});
    Step(10);
    // Exact equality shows both that the moved target no longer matters and that the earlier pull
    // left no motion behind.
    EXPECT_EQ(pulled->particles()[0].position, before);

    // With a destination radius, arrivals are taken and reported.
    int arrived = 0;
    auto sub = attractor->attracted().Subscribe([&](ParticleSystem& s, int n) {
        EXPECT_EQ(&s, free);
        arrived += n;
    });
    attractor->SetDestinationRadius(5);
    attractor->Register(free);
    Step(60);
    // The burst of 3 does not repeat within the 10 s cycle, so three arrivals account for the
    // whole system and leave it empty.
    EXPECT_EQ(arrived, 3);
    EXPECT_EQ(free->particleCount(), 0u);
}

TEST_F(ParticleTest, TheUiRendererDrawsAtItsNodeUnderGroupAlphaMasksAndTheSwappedSheetSprite) {
    GameObject* view = Node("View", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    view->AddComponent<RectMask>();
    view->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto s = Burst(1);
    s.startSpeed = 0;
    s.shape = ParticleShape::Point;
    s.startSize = 20;
    s.startColor = {1, 0, 0, 1};
    auto plain = std::make_shared<Sprite>();
    plain->texture = "spark";
    auto goods = std::make_shared<Sprite>();
    goods->texture = "goods";
    s.sheetSprites = {plain};
    ParticleSystem* p = System("Effect", s, view);
    auto* renderer = p->gameObject().AddComponent<UIParticle>();
    EXPECT_FALSE(renderer->raycastTarget());
    // Removing the only sprite and adding another swaps the sheet at run time. The quad is then
    // looked up by the new texture's key, so drawing the old sprite would leave the pointer null.
    p->RemoveSprite(0);
    p->AddSprite(goods);
    ASSERT_EQ(p->spriteCount(), 1u);
    EXPECT_EQ(p->GetSprite(0), goods);
    renderer->Play();
    Step();
    DrawList list;
    UiSystem::Main().BuildDrawList(list);
    const DrawQuad* quad = nullptr;
    for (const auto& q : list.quads)
        if (q.source.key == "goods") quad = &q;
    ASSERT_NE(quad, nullptr);
    // The view's centre (200, 200), 20 pixels wide, half transparent, inside the view's clip.
    EXPECT_FLOAT_EQ(quad->corners[0].x, 190);
    EXPECT_FLOAT_EQ(quad->corners[2].y, 210);
    EXPECT_FLOAT_EQ(quad->color.a, 0.5f);
    EXPECT_FLOAT_EQ(quad->color.r, 1);
    EXPECT_TRUE(quad->clipped);
    EXPECT_FLOAT_EQ(quad->clip.x, 100);
    EXPECT_TRUE(UiSystem::Main().RaycastAll({200, 200}).empty());

    // Emission off, the system plays on without new particles.
    renderer->StopEmission();
    p->Clear();
    // The burst belongs to time 0 of a cycle, so the system is stopped and played again to pass
    // that moment once more. Without the restart, a count of 0 would prove nothing about the
    // emission switch.
    p->Stop();
    p->Play();
    Step();
    EXPECT_EQ(p->particleCount(), 0u);
    renderer->StartEmission();
    p->Stop();
    p->Play();
    Step();
    EXPECT_EQ(p->particleCount(), 1u);
}

TEST_F(ParticleTest, RunTimeColourChangesApplyToNewParticles) {
    auto s = Burst(1);
    s.colorOverLifetime.keys = {{0, Color::white()}, {1, {1, 1, 1, 0}}};
    ParticleSystem* p = System("Tinted", s);
    p->SetStartColor(Color::green());
    ParticleGradient fade;
    fade.keys = {{0, {1, 1, 1, 1}}, {1, {0, 0, 0, 1}}};
    // Replaces the alpha fade from the settings before the particle exists.
    p->SetColorOverLifetime(fade);
    p->Play();
    FrameLoop::Main().Step(0.25);
    FrameLoop::Main().Step(0.25);
    const Color c = p->ColorOf(p->particles()[0]);
    // After two steps the age is 0.25 of a 1 s lifetime. The gradient from white to black then
    // reads 0.75, and green times 0.75 leaves 0.75 in the green channel and 0 in red.
    EXPECT_FLOAT_EQ(c.g, 0.75f);  // green, a quarter of the way to black
    EXPECT_FLOAT_EQ(c.r, 0);
}

TEST_F(ParticleTest, SystemsOutsideTheUiDrawInTheWorldAtTheirSize) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    auto* camera = cam->AddComponent<Camera>();
    GameObject* smoke = GameObject::Create("Smoke");
    smoke->transform().SetPosition({1, 2, 0});
    auto* world = smoke->AddComponent<ParticleSystem>();
    auto s = Burst(1);
    s.startSpeed = 0;
    s.shape = ParticleShape::Point;
    s.startSize = 0.5f;
    world->settings() = s;
    world->Play();
    ParticleSystem* ui = System("InUi", s);
    ui->gameObject().AddComponent<UIParticle>();
    ui->Play();
    Step();
    DrawList list;
    WorldSprites::Main().AppendDrawList(*camera, list);
    ASSERT_EQ(list.quads.size(), 1u);  // the UI one is drawn by its renderer only
    // Half a unit wide about (1, 2): 100 pixels to the unit, the world's origin mid-screen.
    EXPECT_FLOAT_EQ(list.quads[0].corners[0].x, 540 + 75);
    EXPECT_FLOAT_EQ(list.quads[0].corners[2].y, 1080 + 225);
}

TEST(ParticleDataTest, BadFieldsFailNamingTheAddressAndTheField) {
    const auto good = nlohmann::json::parse(R"({"duration": 1, "looping": false, "startLifetime": 0.5,
        "rate": 3, "bursts": [{"time": 0, "count": 4}], "shape": {"type": "Circle", "radius": 2},
        "startColor": "#FF000080", "space": "World", "gravity": 9.8})");
    const auto s = ParticleSystem::ReadSettings(good, "vfx_smoke");
    EXPECT_FALSE(s.looping);
    EXPECT_EQ(s.shape, ParticleShape::Circle);
    EXPECT_EQ(s.space, ParticleSpace::World);
    EXPECT_EQ(s.bursts.size(), 1u);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_FLOAT_EQ(s.startColor.a, 128.0f / 255.0f);
    const std::pair<const char*, const char*> bad[] = {
        {R"({"rate": -1})", "rate"},
        {R"({"startLifetime": 0})", "startLifetime"},
        {R"({"startLifetime": -2})", "startLifetime"},
        {R"({"shape": {"type": "Star"}})", "shape"},
        {R"({"startColor": "red"})", "startColor"},
        {R"({"looping": "yes"})", "looping"},
        {R"({"maxParticles": -5})", "maxParticles"},
        {R"({"space": 3})", "space"},
        {R"({"bursts": [{"time": 0}]})", "bursts"},
    };
    for (auto [text, field] : bad) {
        try {
            ParticleSystem::ReadSettings(nlohmann::json::parse(text), "vfx_smoke");
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the other inputs.
            ADD_FAILURE() << text;
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find("vfx_smoke"), std::string::npos) << e.what();
            // The name is searched for with its quotes, so a longer word that merely contains it
            // does not count.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + field + "\""), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace platform
