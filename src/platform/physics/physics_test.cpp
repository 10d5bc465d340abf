/*
 * Drives the physics world through whole frames of the frame loop and checks what reaches the
 * scene: poses, enter events, layer filtering, queries, hinges, buoyancy and post-step hooks.
 * Small builders put nodes, bodies and colliders into the scene, Frame() steps the world, and the
 * checks read the components back. Changes to a node's pose, scale or layer reach Box2D only at
 * the next step or overlap query, so the tests take care where they step. The loop and its world
 * are shared state, reset between tests and also between cases inside one test. The last test
 * steps a bare Box2D world to check that its profile timers stay at zero.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/buoyancy_effector_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/scene_manager.h"

namespace platform {
namespace {

void Frame(int count = 1) {
    FrameLoop::Main().RunFrames(count, FrameLoop::kFixedDeltaTime);  // one fixed step a frame
}

// The position is set after parenting and is a world position, so a child's coordinates here are
// not relative to its parent.
GameObject* Node(const std::string& name, Vector2 at, GameObject* parent = nullptr) {
    GameObject* node = GameObject::Create(name, parent);
    node->transform().SetPosition({at.x, at.y, 0});
    return node;
}

// The body enters the world as soon as the component is added to an active node, and it takes over
// colliders already on that node or below it that have no nearer body.
Rigidbody2D* Body(GameObject* node, RigidbodyType2D type = RigidbodyType2D::Dynamic, float gravityScale = 1) {
    Rigidbody2DSettings s;
    s.bodyType = type;
    s.gravityScale = gravityScale;
    return node->AddComponent<Rigidbody2D>(s);
}

// Without a Body on the node or above it, the box gets a static body of its own; floors, walls and
// trigger zones here rely on that. The offset shifts the shape and leaves the node where it is.
BoxCollider2D* Box(GameObject* node, Vector2 size, bool trigger = false, Vector2 offset = {}) {
    BoxCollider2DSettings s;
    s.size = size;
    s.collider.isTrigger = trigger;
    s.collider.offset = offset;
    return node->AddComponent<BoxCollider2D>(s);
}

// Mass follows from the area: radius 0.5 at density 1 gives pi * 0.25, about 0.785.
CircleCollider2D* Circle(GameObject* node, float radius, float density = 1) {
    CircleCollider2DSettings s;
    s.radius = radius;
    s.collider.density = density;
    return node->AddComponent<CircleCollider2D>(s);
}

// A floor from x -20..20 with its top at y 0.
Collider2D* Ground() {
    // No Body is added, so the floor is static. A box one unit high comes to rest on it with its
    // centre at y 0.5.
    return Box(Node("Ground", {0, -0.5f}), {40, 1});
}

// The world is a service of the frame loop, so resetting the loop gives an empty world with fresh
// creation orders. PhysicsWorld::Main() has to be fetched after the reset.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }
};

// Counts the enters a collider hears.
struct Enters {
    // Trigger and solid enters go into the same list, in the order heard. Both callbacks hold
    // `this`, so an Enters must stay where it was constructed and not be copied or moved.
    explicit Enters(Collider2D& c)
        : trigger(c.TriggerEnter().Subscribe([this](Collider2D& other) { others.push_back(&other); })),
          collision(c.CollisionBegin().Subscribe(
              [this](const Collision2D& col) { others.push_back(col.otherCollider); })) {}
    // Declared before the subscriptions, so the list exists before a callback can fill it and is
    // destroyed after them.
    std::vector<Collider2D*> others;
    Subscription trigger, collision;
};

TEST_F(PhysicsTest, CasesOfTheWorld) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"the layer matrix is symmetric and read by the contact filter",
         [] {
             auto& world = PhysicsWorld::Main();
             // One call clears the bit in both rows of the matrix, which is why the two checks
             // below ask with the layers the other way round.
             world.IgnoreLayerCollision(8, 9);
             EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8));
             EXPECT_FALSE(world.GetLayerCollisionMask(9).Contains(8));
             Collider2D* ground = Ground();
             // The collider entered the world on layer 0. The sync at the start of the first step
             // sees the new layer and refilters its fixtures.
             ground->gameObject().SetLayer(9);
             GameObject* ghost = Node("Ghost", {-2, 1});
             ghost->SetLayer(8);
             Body(ghost);
             Box(ghost, {1, 1});
             GameObject* solid = Node("Solid", {2, 1});
             auto* rb = Body(solid);
             Box(solid, {1, 1});
             Enters heard(*ground);
             Frame(60);
             // 60 steps of 0.02 s are 1.2 s of free fall, about 7 units, so the ghost ends near y
             // -6, well under the floor's bottom at -1.
             EXPECT_LT(ghost->transform().position().y, -1.0f);
             EXPECT_NEAR(rb->position().y, 0.5f, 0.05f);
             // Only the solid box is heard, and only once: a contact that lasts over many steps
             // stays one pair.
             EXPECT_EQ(heard.others.size(), 1u);
         }},
        {"a collider belongs to the nearest body at or above it, else to a static body of its own",
         [] {
             auto& world = PhysicsWorld::Main();
             GameObject* n = Node("Thing", {0, 0});
             auto* early = Box(n, {1, 1});  // made before its body: moves onto it
             auto* rb = Body(n);
             GameObject* child = Node("Part", {1, 0}, n);
             auto* part = Circle(child, 0.5f);
             // The box's own static body is destroyed when its last collider moves away, and the
             // circle finds the body by walking up its parents, so one body carries both.
             EXPECT_EQ(world.BodyCount(), 1u);
             EXPECT_EQ(early->attachedRigidbody(), rb);
             EXPECT_EQ(part->attachedRigidbody(), rb);
             // The 1 x 1 box adds 1 and the circle pi * 0.25, together about 1.785.
             EXPECT_NEAR(rb->mass(), 1 + 3.14159f * 0.25f, 1e-3f);
             GameObject::Destroy(rb);  // leaves at once; its colliders stay, static
             // Each collider is attached afresh and finds no body above it, so the two get a
             // static body each instead of sharing one.
             EXPECT_EQ(world.BodyCount(), 2u);
             EXPECT_EQ(early->attachedRigidbody(), nullptr);
             Frame(10);
             EXPECT_FLOAT_EQ(child->transform().position().y, 0);
         }},
        {"a relayer applies at the next step and a pair that ended enters again",
         [] {
             // Set before any collider exists; objects on layer 0 still meet each other, so the
             // first frame gives an enter.
             PhysicsWorld::Main().IgnoreLayerCollision(0, 9);
             Collider2D* zone = Box(Node("Zone", {0, 0}), {4, 4}, true);
             GameObject* thing = Node("Thing", {0, 0});
             Body(thing, RigidbodyType2D::Dynamic, 0);
             GameObject* part = Node("Part", {0, 0}, thing);
             Box(part, {1, 1});
             Enters heard(*zone);
             Frame();
             EXPECT_EQ(heard.others.size(), 1u);
             SetLayerRecursively(thing, LayerMask::Of(9));
             EXPECT_EQ(part->layer(), 9);
             // Overlap syncs nodes to bodies first, so the new layer counts here although no step
             // has run since the change.
             EXPECT_EQ(zone->Overlap(LayerMask::Of(9), true).size(),
                       1u);  // the query filters by mask, not matrix
             // This step drops the contact that the matrix now forbids. The pair's touching count
             // falls to 0 and its record is swept, which is what lets a later contact count as
             // new.
             Frame();
             thing->SetLayerRecursively(0);
             // Changing the layer back raises nothing by itself; enters come out of a step.
             EXPECT_EQ(heard.others.size(), 1u);
             // Nothing has moved, so Box2D would not look for new pairs on its own. The sync asks
             // for a search after a refilter, and the pair begins in this very step.
             Frame();
             EXPECT_EQ(heard.others.size(), 2u);
         }},
        {"a collider of two fixtures enters once per pair",
         [] {
             Collider2D* zone = Box(Node("Zone", {0, 0}), {4, 4}, true);
             GameObject* thing = Node("Thing", {0, 0});
             Body(thing, RigidbodyType2D::Dynamic, 0);
             PolygonCollider2DSettings s;
             // Two unit squares that meet at the origin, both inside the 4 x 4 zone. Each becomes
             // a fixture, so Box2D reports two contacts; the second only raises the pair's
             // touching count.
             s.paths = {{{-1, -1}, {0, -1}, {0, 0}, {-1, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
             auto* two = thing->AddComponent<PolygonCollider2D>(s);
             Enters zoneHeard(*zone), thingHeard(*two);
             Frame(3);
             EXPECT_EQ(zoneHeard.others, std::vector<Collider2D*>{two});
             EXPECT_EQ(thingHeard.others, std::vector<Collider2D*>{zone});
         }},
        {"disabling inside a zone leaves at once; enabling again enters again",
         [] {
             Collider2D* zone = Box(Node("Zone", {0, 0}), {4, 4}, true);
             GameObject* thing = Node("Thing", {0, 0});
             Body(thing, RigidbodyType2D::Dynamic, 0);
             Box(thing, {1, 1});
             Enters heard(*zone);
             Frame();
             // Deactivating removes the body, its fixtures and its pair records without waiting
             // for a step, so the query below is already empty.
             thing->SetActive(false);
             EXPECT_TRUE(zone->Overlap(LayerMask::Everything()).empty());
             EXPECT_EQ(PhysicsWorld::Main().BodyCount(), 1u);  // the zone's own
             thing->SetActive(true);
             Frame();
             // The collider came back with a new creation order and no pair record, hence the
             // second enter.
             EXPECT_EQ(heard.others.size(), 2u);
         }},
        {"a handler destroys and creates bodies during dispatch",
         [] {
             Collider2D* zone = Box(Node("Zone", {0, 0}), {10, 4}, true);
             std::vector<Collider2D*> things;
             for (int i = 0; i < 3; ++i) {
                 // The things stand at x -2, 0 and 2. Being one unit wide they don't touch each
                 // other, and all three enter the zone in the same step.
                 GameObject* t = Node("Thing" + std::to_string(i), {static_cast<float>(i * 2 - 2), 0});
                 Body(t, RigidbodyType2D::Dynamic, 0);
                 things.push_back(Box(t, {1, 1}));
             }
             std::vector<std::string> heard;
             GameObject* made = nullptr;
             // All three enters are queued before the first is delivered, and they go out in
             // creation order, so Thing0 comes first. Destroying Thing1 here makes its queued
             // event be dropped. The new body can be found only by the next step, so "Made" is
             // heard one frame later.
             auto sub = zone->TriggerEnter().Subscribe([&](Collider2D& other) {
                 heard.push_back(other.gameObject().name());
                 if (&other == things[0]) {
                     GameObject::Destroy(&things[1]->gameObject());
                     made = Node("Made", {0, 1});
                     Body(made, RigidbodyType2D::Dynamic, 0);
                     Box(made, {1, 1});
                 }
             });
             Frame();
             EXPECT_EQ(heard, (std::vector<std::string>{"Thing0", "Thing2"}));
             Frame();
             EXPECT_EQ(heard.back(), "Made");
             // Thing0, Thing2 and Made; Thing1 is gone.
             EXPECT_EQ(zone->Overlap(LayerMask::Everything()).size(), 3u);
         }},
        {"the overlap query filters by mask, triggers, own body, sleep and simulation",
         [] {
             GameObject* probeNode = Node("Probe", {0, 0});
             Body(probeNode, RigidbodyType2D::Kinematic);
             // Covers x -5 to 5 and y -1 to 1 around the origin, which leaves "Far" at y 8
             // outside.
             Collider2D* probe = Box(probeNode, {10, 2});
             Box(probeNode, {1, 1});  // the probe's own body
             auto make = [](const char* name, float x, int layer, bool trigger) {
                 GameObject* n = Node(name, {x, 0});
                 n->SetLayer(layer);
                 auto* rb = Body(n, RigidbodyType2D::Dynamic, 0);
                 auto* c = Box(n, {0.5f, 0.5f}, trigger);
                 return std::pair{rb, c};
             };
             auto [rbA, a] = make("A", -4, 0, false);
             auto [rbB, b] = make("B", -2, 3, false);
             auto [rbC, c] = make("C", 2, 0, true);
             auto [rbD, d] = make("Asleep", 3, 0, false);
             auto [rbE, e] = make("Unsimulated", 4, 0, false);
             Box(Node("Far", {0, 8}), {1, 1});
             // A body that isn't simulated is disabled in Box2D, so queries don't find its
             // fixtures even under a mask of every layer.
             rbE->SetSimulated(false);
             // 40 steps are 0.8 s, longer than the half second of rest Box2D asks for before a
             // body sleeps.
             Frame(40);
             EXPECT_TRUE(rbD->IsSleeping());
             const LayerMask mask = LayerMask::GetMask({"Default"});
             // B is missing because of its layer 3 and C because it is a trigger. Results come in
             // creation order of the colliders, so whole vectors can be compared.
             EXPECT_EQ(probe->Overlap(mask), (std::vector<Collider2D*>{a, d}));
             EXPECT_EQ(probe->Overlap(mask, true), (std::vector<Collider2D*>{a, c, d}));
             EXPECT_EQ(probe->Overlap(LayerMask::Everything()), (std::vector<Collider2D*>{a, b, d}));
             EXPECT_TRUE(rbD->IsSleeping());  // a query wakes nothing
             (void)rbA, (void)rbB, (void)rbC, (void)e;
         }},
        {"a rescale rebuilds the shapes without a new enter",
         [] {
             Collider2D* ground = Ground();
             GameObject* box = Node("Box", {0, 0.5f});
             auto* rb = Body(box);
             Box(box, {1, 1});
             Enters heard(*ground);
             Frame(30);
             const float mass = rb->mass();
             box->transform().SetLocalScale({2, 2, 1});
             Frame(30);
             // Doubling both sides makes the area, and with it the mass, four times as large.
             EXPECT_NEAR(rb->mass(), mass * 4, 1e-4f);
             // The box is now 2 high, so it rests with its centre at 1. It grew around y 0.5,
             // partly into the floor, and the solver pushes it up.
             EXPECT_NEAR(rb->position().y, 1.0f, 0.05f);
             // The old fixtures go but the pair record stays until the sweep after the step. The
             // new contact begins before that sweep and raises the count again, so it isn't a new
             // enter.
             EXPECT_EQ(heard.others.size(), 1u);
         }},
        {"moving a body's node teleports the body",
         [] {
             GameObject* n = Node("Thing", {0, 0});
             auto* rb = Body(n, RigidbodyType2D::Dynamic, 0);
             Box(n, {1, 1});
             rb->SetVelocity({1, 0});
             Frame();
             n->transform().SetPosition({10, 5, 0});
             Frame();
             // The sync puts the body at x 10 and keeps its velocity, then the step adds 1 * 0.02.
             EXPECT_NEAR(rb->position().x, 10.02f, 1e-4f);
             EXPECT_NEAR(rb->position().y, 5.0f, 1e-4f);
             EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
         }},
        {"a kinematic body passing a static one makes no contact",
         [] {
             Collider2D* wall = Box(Node("Wall", {0, 0}), {1, 4});
             GameObject* n = Node("Mover", {-3, 0});
             auto* rb = Body(n, RigidbodyType2D::Kinematic);
             auto* mover = Box(n, {1, 1});
             // In 1.2 s the mover covers 6 units, from x -3 to 3, right through the wall. Box2D
             // makes contacts only where at least one body is dynamic, so neither side hears
             // anything.
             rb->SetVelocity({5, 0});
             Enters wallHeard(*wall), moverHeard(*mover);
             Frame(60);
             EXPECT_GT(rb->position().x, 2.0f);
             EXPECT_TRUE(wallHeard.others.empty());
             EXPECT_TRUE(moverHeard.others.empty());
         }},
        {"bad numbers and paths are argument errors naming object and field",
         [] {
             GameObject* n = Node("Thing", {0, 0});
             auto* rb = Body(n);
             auto* circle = Circle(n, 0.5f);
             auto* poly = n->AddComponent<PolygonCollider2D>();
             // Fails when the call throws nothing, when the error is of another kind, and when its
             // message lacks the given words.
             auto expectError = [](const std::function<void()>& call, const std::string& words) {
                 try {
                     call();
                     ADD_FAILURE() << "no error for " << words;
                 } catch (const Exception& e) {
                     EXPECT_EQ(e.Kind(), ExceptionKind::Argument);
                     EXPECT_NE(std::string(e.Message()).find(words), std::string::npos) << e.Message();
                 }
             };
             const float nan = std::nanf("");
             expectError([&] { rb->SetVelocity({nan, 0}); }, "Rigidbody2D: velocity");
             expectError([&] { rb->SetLinearDamping(-1); }, "Rigidbody2D: linearDamping");
             expectError([&] { circle->SetRadius(-1); }, "CircleCollider2D: radius");
             expectError([&] { circle->SetDensity(INFINITY); }, "CircleCollider2D: density");
             std::vector<Vector2> nine;
             // 0.698 radians is about 40 degrees, so the nine points form a regular convex
             // outline. Only their number, one above Box2D's limit of 8 vertices, can be refused.
             for (int i = 0; i < 9; ++i)
                 nine.push_back(
                     {std::cos(static_cast<float>(i) * 0.698f), std::sin(static_cast<float>(i) * 0.698f)});
             expectError([&] { poly->SetPath(nine); }, "PolygonCollider2D: paths[0]");
             // The third point, (1, 0.2), dents the right side inward, so the outline turns the
             // wrong way there.
             expectError([&] { poly->SetPath({{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}}); }, "not convex");
             expectError(
                 [&] {
                     n->AddComponent<HingeJoint2D>(HingeJoint2DSettings{.limits = {10, -10}});
                 },
                 "HingeJoint2D: limits");
             // A refused call must leave the old value in place; the four checks from here to the
             // step compare against what was set or built before the errors.
             EXPECT_FLOAT_EQ(rb->velocity().x, 0);
             EXPECT_FLOAT_EQ(circle->radius(), 0.5f);
             EXPECT_EQ(poly->settings().paths[0].size(), 4u);
             Frame(5);  // the world still steps
             EXPECT_LT(rb->position().y, 0);
             n->transform().SetPosition({nan, 0, 0});  // a node moved to nowhere keeps its body
             Frame();
             EXPECT_TRUE(std::isfinite(rb->position().x));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own empty world. The trace above puts the case's name into a failure
        // message, and a failed EXPECT doesn't stop the later cases.
        FrameLoop::ResetForTesting();
        c.run();
    }
}

// Points at the running test's local vector, so it must be set before a probe can write and is
// meaningful only during that test.
std::vector<std::string>* g_order = nullptr;

// Plays two parts: its fixed hook logs the state before the step, and its collision handler logs
// the delivery of events. The test uses one instance for each part.
class FixedProbe : public Component, public PhysicsMessageHandler2D {
public:
    // Takes the address of the test's pointer because the probe is created before the ball. While
    // the pointer is null, the fixed hook logs nothing.
    explicit FixedProbe(GameObject** watched) : watched_(watched) {}

protected:
    uint32_t Hooks() const override { return kFixedUpdateHook; }
    void FixedUpdate() override {
        // The step count rises only after Box2D has stepped, so a fixed hook sees the number of
        // steps already finished: 1 during the second frame.
        if (*watched_)
            g_order->push_back("fixed " + std::to_string(PhysicsWorld::Main().StepCount()) + " y=" + Y());
    }
    void OnCollisionEnter2D(const Collision2D&) override { g_order->push_back("event"); }

private:
    std::string Y() const {
        char text[16];
        std::snprintf(text, sizeof text, "%.4f", (*watched_)->transform().position().y);
        return text;
    }
    GameObject** watched_;
};

TEST_F(PhysicsTest, OneFixedStepRunsHooksStepPosesPostStepThenEvents) {
    std::vector<std::string> order;
    g_order = &order;
    Ground();
    GameObject* n = nullptr;
    GameObject::Create("Probe")->AddComponent<FixedProbe>(&n);
    Frame();  // starts the probe; its fixed hook runs from the next step
    // A ball of radius 0.5 at y 0.5 already touches the floor, so its contact begins in the first
    // step it takes part in.
    n = Node("Ball", {0, 0.5f});
    Body(n);
    Circle(n, 0.5f);
    n->AddComponent<FixedProbe>(&n);  // not started yet: only its handler runs
    auto first = PhysicsWorld::Main().OnPostStep([&] {
        char text[48];
        std::snprintf(text, sizeof text, "post %lld y=%.4f",
                      static_cast<long long>(PhysicsWorld::Main().StepCount()), n->transform().position().y);
        order.push_back(text);
    });
    auto second = PhysicsWorld::Main().OnPostStep([&] { order.push_back("post 2"); });
    Frame();
    // One entry each from the started probe, the two post-step hooks and the ball's handler. The
    // floor's node has no handler, so the contact gives a single event.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], "fixed 1 y=0.5000");
    // The 2 here is the step count, raised since the fixed hook ran. The entry after it, without a
    // trailing space, is the second hook's fixed text.
    EXPECT_EQ(order[1].substr(0, 7), "post 2 ");
    EXPECT_NE(order[1], "post 2 y=0.5000");  // the node already has the stepped pose
    EXPECT_EQ(order[2], "post 2");
    EXPECT_EQ(order[3], "event");
    g_order = nullptr;
}

// Hooks may dispose themselves or others and subscribe new ones while the step runs them.
TEST_F(PhysicsTest, PostStepHooksDisposedOrAddedWhileRunningAreSkippedOrWaitForTheNextStep) {
    std::vector<std::string> calls;
    // Declared ahead of the hooks, which capture them by reference: the first hook disposes `b`,
    // which is subscribed only later.
    Subscription a, b, c, late;
    a = PhysicsWorld::Main().OnPostStep([&] {
        calls.push_back("a");
        a.Dispose();  // itself, while it runs
        b.Dispose();  // the next one, before its turn
        late = PhysicsWorld::Main().OnPostStep([&] { calls.push_back("late"); });
    });
    b = PhysicsWorld::Main().OnPostStep([&] { calls.push_back("b"); });
    c = PhysicsWorld::Main().OnPostStep([&] { calls.push_back("c"); });
    Frame();
    // Disposing during the run only marks a hook dead, so `b` is skipped when its turn comes. The
    // step runs a list taken before the first hook, so "late" isn't in it.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "late"}));
    c.Dispose();
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

// Water 10 wide, from 10 below its surface (at the node) to 2 above, so the surface may rise.
BuoyancyEffector2D* Water(float surfaceY = 0) {
    GameObject* water = Node("Water", {0, surfaceY});
    // The box reaches 6 either way from its offset of -4, giving 2 and -10. It must be a trigger,
    // because the effector builds its region from trigger colliders only.
    Box(water, {10, 12}, true, {0, -4});
    return water->AddComponent<BuoyancyEffector2D>();
}

TEST_F(PhysicsTest, HalfDenseBodiesFloatHalfSubmergedSleepAndWakeWhenTheSurfaceRises) {
    for (bool circle : {false, true}) {
        SCOPED_TRACE(circle ? "circle" : "box");
        FrameLoop::ResetForTesting();
        Box(Node("Floor", {0, -10.5f}), {10, 1});
        BuoyancyEffector2D* water = Water();
        GameObject* n = Node("Float", {0, 2});
        auto* rb = Body(n);
        if (circle)
            Circle(n, 0.5f, 0.5f);
        else
            Box(n, {1, 1})->SetDensity(0.5f);
        // The cap of 1500 steps is 30 s of simulated time, so a body that never settles fails the
        // assertion instead of looping forever.
        int steps = 0;
        while (!rb->IsSleeping() && steps < 1500) Frame(), ++steps;
        ASSERT_TRUE(rb->IsSleeping());
        // Half the height under water: the centre sits at the surface.
        EXPECT_NEAR(rb->position().y, 0.0f, 0.02f);
        // The new level stays below the region's top at 2. A sleeping body gets no buoyancy, so
        // the effector must notice that the surface changed and wake what touches its water.
        water->SetSurfaceLevel(1);
        Frame();
        EXPECT_TRUE(rb->IsAwake());
        for (steps = 0; !rb->IsSleeping() && steps < 1500; ++steps) Frame();
        EXPECT_TRUE(rb->IsSleeping());
        EXPECT_NEAR(rb->position().y, 1.0f, 0.02f);
        // The floating body is asleep again and has to be woken when the water stops lifting it,
        // or it would hang in the air. It then has 3 s to fall to the floor, whose top is at y
        // -10.
        water->SetEnabled(false);
        Frame(150);
        EXPECT_LT(rb->position().y, -8.0f);
    }
}

TEST_F(PhysicsTest, AClosingLeftArmTurnsTowardTheMiddleUntilItsLimit) {
    GameObject* head = Node("Head", {0, 5});
    Body(head, RigidbodyType2D::Static);
    GameObject* arm = Node("ArmLeft", {-1, 5});
    auto* rb = Body(arm);
    Box(arm, {0.2f, 1}, false, {0, -0.5f});  // hangs below its hinge
    HingeJoint2DSettings s;
    s.connectedBody = head;
    s.useLimits = true;
    s.limits = {-30, 30};
    s.useMotor = true;
    // The arm is the joint's first body, and the joint angle is the second body's angle minus the
    // first's. With the head static, a motor speed of -100 therefore turns the arm by +100 degrees
    // a second.
    s.motor = {-100, 750};
    auto* hinge = arm->AddComponent<HingeJoint2D>(s);
    Frame(10);
    EXPECT_NEAR(rb->rotation(), 20.0f, 2.0f);                         // 100 deg/s for 0.2 s
    EXPECT_GT(arm->transform().TransformPoint({0, -1, 0}).x, -1.0f);  // the tip moved toward the middle
    Frame(40);
    // 50 steps at full motor speed would be 100 degrees, so the lower limit has stopped it. A
    // joint angle of -30 and an arm rotation of +30 are the same pose.
    EXPECT_NEAR(hinge->jointAngle(), -30.0f, 0.5f);
    EXPECT_NEAR(rb->rotation(), 30.0f, 0.5f);
    EXPECT_NEAR(rb->position().x, -1.0f, 0.01f);  // still on its pin
    GameObject::Destroy(head);                    // the pin goes with it, and the arm falls
    // Free fall for 0.4 s is about 0.8 units, from y 5 to roughly 4.2.
    Frame(20);
    EXPECT_EQ(hinge->connectedNode(), nullptr);
    EXPECT_LT(rb->position().y, 4.5f);
}

TEST_F(PhysicsTest, CopiesOfABuiltTemplateAreIndependentAndSimulatedOnlyWhileActive) {
    GameObject* loader = GameObject::Create("Templates");
    // Everything built below an inactive node stays out of the world, so the template adds no
    // bodies.
    loader->SetActive(false);
    GameObject* claw = GameObject::Create("Claw", loader);
    GameObject* headNode = GameObject::Create("Head", claw);
    Body(headNode, RigidbodyType2D::Kinematic);
    GameObject* armNode = GameObject::Create("Arm", claw);
    armNode->transform().SetLocalPosition({1, 0, 0});
    Body(armNode);
    Box(armNode, {0.2f, 1}, false, {0, -0.5f});
    Circle(armNode, 0.2f);
    HingeJoint2DSettings hs;
    hs.connectedBody = headNode;
    armNode->AddComponent<HingeJoint2D>(hs);
    auto& world = PhysicsWorld::Main();
    EXPECT_EQ(world.BodyCount(), 0u);

    GameObject* a = GameObject::Instantiate(claw);
    GameObject* b = GameObject::Instantiate(claw);
    a->transform().SetPosition({-5, 0, 0});
    b->transform().SetPosition({5, 0, 0});
    // Two copies with a head and an arm each. Instantiated without the inactive parent, they are
    // active and enter at once.
    EXPECT_EQ(world.BodyCount(), 4u);
    auto* hingeB = b->FindChild("Arm")->GetComponent<HingeJoint2D>();
    // The copied joint has to point at the head inside its own copy; still tied to the template's
    // head, it would have no body to join.
    EXPECT_EQ(hingeB->settings().connectedBody, b->FindChild("Head"));
    auto* armA = a->FindChild("Arm")->GetComponent<Rigidbody2D>();
    auto* armB = b->FindChild("Arm")->GetComponent<Rigidbody2D>();
    Frame(30);
    EXPECT_TRUE(hingeB->IsInWorld());
    EXPECT_NEAR(armB->position().x, 6.0f, 0.01f);  // held on its own head's pin
    EXPECT_NEAR(armA->position().x, -4.0f, 0.01f);
    a->SetActive(false);
    EXPECT_EQ(world.BodyCount(), 2u);
    EXPECT_FALSE(armA->IsInWorld());
    // Moved while out of the world, so no sync carries this. On activation the arm's body is
    // created at its node's place, -8 + 1 = -7, and this is checked before a step runs.
    a->transform().SetPosition({-8, 2, 0});
    Frame(10);
    a->SetActive(true);
    EXPECT_EQ(world.BodyCount(), 4u);
    EXPECT_NEAR(armA->position().x, -7.0f, 1e-4f);  // entered at its node's pose
    Frame(20);
    EXPECT_NEAR(armA->position().x, -7.0f, 0.01f);
    EXPECT_FALSE(claw->FindChild("Arm")->GetComponent<Rigidbody2D>()->IsInWorld());
}

// 30 mixed bodies dropped into a tank with water; the hash of their poses after 500 steps.
uint64_t DropHeapAndHash(int bodies, int steps) {
    // The floor's top is at y -10 and the walls' inner faces at x -5 and 5. The water's surface is
    // at y -4, and its region fills the width between the walls.
    Box(Node("Floor", {0, -10.5f}), {12, 1});
    Box(Node("WallLeft", {-5.5f, -3}), {1, 16});
    Box(Node("WallRight", {5.5f, -3}), {1, 16});
    Water(-4);
    std::vector<GameObject*> nodes;
    for (int i = 0; i < bodies; ++i) {
        // Six columns 1.4 apart from x -3.5, with rows 1.2 apart from y 1: body 8 is in column 2
        // of row 1, at (-0.7, 2.2). Position, angle and shape all come from the index, so each run
        // starts the same.
        GameObject* n = Node("Body" + std::to_string(i), {static_cast<float>(i % 6) * 1.4f - 3.5f,
                                                          1.0f + 1.2f * static_cast<float>(i / 6)});
        n->transform().SetLocalEulerAngles({0, 0, static_cast<float>(i * 17 % 90)});
        Body(n);
        switch (i % 3) {
            case 0:
                Circle(n, 0.35f + 0.05f * static_cast<float>(i % 4),
                       0.4f + 0.15f * static_cast<float>(i % 5));
                break;
            case 1:
                Box(n, {0.6f, 0.4f + 0.1f * static_cast<float>(i % 4)})
                    ->SetDensity(0.6f + 0.2f * static_cast<float>(i % 3));
                break;
            default: {
                PolygonCollider2DSettings s;
                s.paths = {{{-0.4f, -0.3f}, {0.4f, -0.3f}, {0.5f, 0.1f}, {0, 0.45f}, {-0.5f, 0.1f}}};
                s.collider.density = 1.5f;
                n->AddComponent<PolygonCollider2D>(s);
            }
        }
        nodes.push_back(n);
    }
    Frame(steps);
    uint64_t hash = 1469598103934665603ull;
    for (GameObject* n : nodes) {
        Vector3 p = n->transform().position();
        for (float f : {p.x, p.y, n->transform().worldRotationZ()}) {
            uint32_t bits;
            // Hashes the float's exact bits, so a difference in the last bit of one pose changes
            // the result.
            std::memcpy(&bits, &f, sizeof bits);
            // Bytes are taken by shifting, lowest first, so the order doesn't depend on how the
            // machine stores them. Each byte is mixed into the running value, which makes the
            // order of bodies and fields matter too.
            for (int k = 0; k < 4; ++k) hash = (hash ^ ((bits >> (8 * k)) & 0xFF)) * 1099511628211ull;
        }
    }
    return hash;
}

TEST_F(PhysicsTest, AHeapInWaterHashesTheSameEveryRun) {
    const uint64_t first = DropHeapAndHash(30, 500);
    // Without the reset the second heap would fall into the tank of the first, among its bodies.
    FrameLoop::ResetForTesting();
    const uint64_t second = DropHeapAndHash(30, 500);
    // Shows that a run doesn't depend on what differs within one process, such as memory
    // addresses. The recorded value below also catches changes between builds: anything that
    // alters the simulation's arithmetic or order moves it.
    EXPECT_EQ(first, second);
    // Recorded on x86-64 with Debian 12's libbox2d 2.4.1.
    EXPECT_EQ(first, 0x52fefb89053353ddull) << std::hex << first;
}

// The step reads no clock: the library's own step timers are replaced, so its profile stays 0
// however much a step does.
TEST(PhysicsStepTimers, TheLibrarysStepReadsNoClock) {
    // Uses Box2D directly, without the frame loop or PhysicsWorld, so the test needs no fixture.
    b2World world(b2Vec2(0, -9.81f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f);
    for (int i = 0; i < 50; ++i) {
        def.position.Set(0.01f * static_cast<float>(i), 0.6f * static_cast<float>(i));
        world.CreateBody(&def)->CreateFixture(&box, 1);
    }
    for (int i = 0; i < 100; ++i) world.Step(0.02f, 8, 3);
    // The profile holds the times of the last step in milliseconds, as measured by b2Timer. With
    // the program's own timer in place they are exactly 0, so no tolerance is needed.
    const b2Profile& p = world.GetProfile();
    EXPECT_EQ(p.step, 0);
    EXPECT_EQ(p.collide, 0);
    EXPECT_EQ(p.solve, 0);
    EXPECT_EQ(p.solveTOI, 0);
}

}  // namespace
}  // namespace platform
