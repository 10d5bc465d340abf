/*
 * Builds the same tank of bodies twice, through the engine's game objects and directly in Box2D,
 * and times the steps of each. One list of specs and one pentagon feed both builders, so a change
 * to a body's shape, place or density reaches both, but the tank's walls are written out in each
 * and must be changed together. The falling benchmarks rebuild their scene untimed for each
 * iteration, while the settled one builds once and keeps stepping the same heap. The bare world
 * applies no buoyancy, so the two falls diverge once bodies reach the water.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/buoyancy_effector_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

// 120 mixed bodies falling into a tank half full of water: our whole step (pending changes,
// buoyancy, Box2D, poses, events) against a bare b2World::Step of the same bodies, and the step
// once the heap has settled and sleeps.
namespace {

using namespace platform;

// Specs lays them out twelve to a row, so 120 make ten full rows.
constexpr int kBodies = 120;
constexpr int kStepsTimed = 100;

struct Spec {
    float x, y, angle;
    int kind;  // 0 circle, 1 box, 2 pentagon
    // Size is a circle's radius or half a box's width; a pentagon ignores it.
    float size, density;
};

// Each value follows from the index alone, so both builders get identical bodies.
std::vector<Spec> Specs() {
    std::vector<Spec> specs;
    for (int i = 0; i < kBodies; ++i) {
        Spec s;
        // Columns run from -4.1 to 4.15, within the walls' inner faces at -5 and 5. Body 13 is
        // column 1 of row 1, at (-3.35, 1.9).
        s.x = static_cast<float>(i % 12) * 0.75f - 4.1f;
        s.y = 1.0f + 0.9f * static_cast<float>(i / 12);
        s.angle = static_cast<float>(i * 17 % 90);
        // Twelve is a multiple of 3 and of 4, so a column holds one kind and one size, while
        // density, on a cycle of 5, varies down it.
        s.kind = i % 3;
        s.size = 0.25f + 0.04f * static_cast<float>(i % 4);
        s.density = 0.4f + 0.3f * static_cast<float>(i % 5);
        specs.push_back(s);
    }
    return specs;
}

const std::vector<Vector2> kPentagon{
    {-0.3f, -0.22f}, {0.3f, -0.22f}, {0.37f, 0.08f}, {0, 0.33f}, {-0.37f, 0.08f}};

// Takes the full width and height, where the wall helper in BuildBare takes halves.
GameObject* Wall(const char* name, Vector2 at, Vector2 size) {
    GameObject* n = GameObject::Create(name);
    n->transform().SetPosition({at.x, at.y, 0});
    BoxCollider2DSettings s;
    s.size = size;
    n->AddComponent<BoxCollider2D>(s);
    return n;
}

void BuildOurs() {
    Wall("Floor", {0, -10.5f}, {12, 1});
    Wall("WallLeft", {-5.5f, -2}, {1, 18});
    Wall("WallRight", {5.5f, -2}, {1, 18});
    GameObject* water = GameObject::Create("Water");
    water->transform().SetPosition({0, -4, 0});
    BoxCollider2DSettings region;
    region.size = {10, 12};
    // Brings the region's centre to y -8, so it spans -14 to -2, the bounds of the sensor in
    // BuildBare.
    region.collider.offset = {0, -4};
    region.collider.isTrigger = true;
    water->AddComponent<BoxCollider2D>(region);
    water->AddComponent<BuoyancyEffector2D>();
    for (const Spec& s : Specs()) {
        GameObject* n = GameObject::Create("Body");
        n->transform().SetPosition({s.x, s.y, 0});
        n->transform().SetLocalEulerAngles({0, 0, s.angle});
        n->AddComponent<Rigidbody2D>();
        if (s.kind == 0) {
            CircleCollider2DSettings c;
            c.radius = s.size;
            c.collider.density = s.density;
            n->AddComponent<CircleCollider2D>(c);
        } else if (s.kind == 1) {
            BoxCollider2DSettings b;
            // A size of 0.25 gives a box 0.5 by 0.4; BuildBare passes the halves, 0.25 and 0.2.
            b.size = {s.size * 2, s.size * 1.6f};
            b.collider.density = s.density;
            n->AddComponent<BoxCollider2D>(b);
        } else {
            PolygonCollider2DSettings p;
            p.paths = {kPentagon};
            p.collider.density = s.density;
            n->AddComponent<PolygonCollider2D>(p);
        }
    }
}

std::unique_ptr<b2World> BuildBare() {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    auto wall = [&](b2Vec2 at, b2Vec2 half, bool sensor = false) {
        b2BodyDef def;
        def.position = at;
        b2Body* b = world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(half.x, half.y);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = sensor;
        b->CreateFixture(&fd);
    };
    wall({0, -10.5f}, {6, 0.5f});
    wall({-5.5f, -2}, {0.5f, 9});
    wall({5.5f, -2}, {0.5f, 9});
    wall({0, -8}, {5, 6}, true);
    for (const Spec& s : Specs()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(s.x, s.y);
        // Specs hold degrees and Box2D takes radians: 17 becomes about 0.297.
        def.angle = s.angle * b2_pi / 180.0f;
        def.angularDamping = 0.05f;
        b2Body* b = world->CreateBody(&def);
        b2FixtureDef fd;
        fd.density = s.density;
        fd.friction = 0.4f;
        // Both shapes are declared outside the branches because fd.shape points at one of them
        // until CreateFixture clones it.
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (s.kind == 0) {
            circle.m_radius = s.size;
            fd.shape = &circle;
        } else if (s.kind == 1) {
            polygon.SetAsBox(s.size, s.size * 0.8f);
            fd.shape = &polygon;
        } else {
            b2Vec2 points[5];
            for (size_t i = 0; i < 5; ++i) points[i].Set(kPentagon[i].x, kPentagon[i].y);
            polygon.Set(points, 5);
            fd.shape = &polygon;
        }
        b->CreateFixture(&fd);
    }
    return world;
}

void BM_OurStepFalling(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FrameLoop::ResetForTesting();
        BuildOurs();
        // Fetched after the reset in each iteration, so no reference is carried across one.
        PhysicsWorld& world = PhysicsWorld::Main();
        state.ResumeTiming();
        for (int i = 0; i < kStepsTimed; ++i) world.FixedStep();
    }
    state.SetItemsProcessed(state.iterations() * kStepsTimed);
    FrameLoop::ResetForTesting();
}
BENCHMARK(BM_OurStepFalling)->Unit(benchmark::kMillisecond);

void BM_BareBox2DStepFalling(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = BuildBare();
        state.ResumeTiming();
        for (int i = 0; i < kStepsTimed; ++i) world->Step(PhysicsWorld::kTimeStep, 8, 3);
        state.PauseTiming();
        // Destroys the world while the clock is stopped; left to the end of the loop body, its
        // teardown would be timed.
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStepsTimed);
}
BENCHMARK(BM_BareBox2DStepFalling)->Unit(benchmark::kMillisecond);

void BM_OurStepSettled(benchmark::State& state) {
    FrameLoop::ResetForTesting();
    BuildOurs();
    PhysicsWorld& world = PhysicsWorld::Main();
    for (int i = 0; i < 3000; ++i) world.FixedStep();
    int awake = 0;
    // Counted after the untimed settling steps. A count above zero means the timed steps still
    // simulate moving bodies and are not the cost of a sleeping heap.
    for (auto* rb : SceneManager::Main().FindObjectsOfType<Rigidbody2D>()) awake += rb->IsAwake() ? 1 : 0;
    for (auto _ : state) world.FixedStep();
    state.counters["awake_bodies"] = awake;
    state.SetItemsProcessed(state.iterations());
    FrameLoop::ResetForTesting();
}
BENCHMARK(BM_OurStepSettled)->Unit(benchmark::kMicrosecond);

}  // namespace
