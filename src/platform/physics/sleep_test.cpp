#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/buoyancy_effector_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"

// Resting heaps sleep, and whatever really changes for a sleeping body wakes it: the water, a
// touch, code moving its node, its parent or its layer.
namespace platform {
namespace {

void Steps(int count = 1) {
    FrameLoop::Main().RunFrames(count, FrameLoop::kFixedDeltaTime);  // one fixed step a frame
}

GameObject* Node(const std::string& name, Vector2 at, GameObject* parent = nullptr) {
    GameObject* node = GameObject::Create(name, parent);
    node->transform().SetPosition({at.x, at.y, 0});
    return node;
}

BoxCollider2D* Box(GameObject* node, Vector2 size, bool trigger = false, Vector2 offset = {}) {
    BoxCollider2DSettings s;
    s.size = size;
    s.collider.isTrigger = trigger;
    s.collider.offset = offset;
    return node->AddComponent<BoxCollider2D>(s);
}

Rigidbody2D* Item(GameObject* node, bool circle, float density) {
    auto* rb = node->AddComponent<Rigidbody2D>();
    if (circle) {
        CircleCollider2DSettings s;
        s.radius = 0.4f;
        s.collider.density = density;
        node->AddComponent<CircleCollider2D>(s);
    } else {
        Box(node, {0.7f, 0.6f})->SetDensity(density);
    }
    return rb;
}

// The machine's pool as bare bodies: a tank 9 wide with water over its lower part, a heap of
// circles and boxes under one parent node (as the pool's views are), dropped in rows.
struct Tank {
    explicit Tank(int items, float density = 1.2f, bool water = true) {
        Box(Node("Floor", {0, -5.5f}), {11, 1});
        Box(Node("LeftWall", {-5, 0}), {1, 12});
        Box(Node("RightWall", {5, 0}), {1, 12});
        if (water) {
            GameObject* w = Node("Water", {0, -3});
            Box(w, {9, 10}, true, {0, -1});
            effector = w->AddComponent<BuoyancyEffector2D>();
        }
        pool = Node("Pool", {0, 0});
        for (int i = 0; i < items; ++i) {
            GameObject* n =
                Node("Item" + std::to_string(i),
                     {static_cast<float>(i % 8) - 3.5f, -4.0f + 1.0f * static_cast<float>(i / 8)}, pool);
            n->transform().SetLocalEulerAngles({0, 0, static_cast<float>(i * 23 % 60)});
            bodies.push_back(Item(n, i % 2 == 0, density));
        }
    }

    int Awake() const {
        int awake = 0;
        for (auto* rb : bodies) awake += rb->IsAwake();
        return awake;
    }
    // Steps until every item sleeps; the steps taken, or -1 when `limit` ran out.
    int SettleWithin(int limit) {
        for (int step = 1; step <= limit; ++step) {
            Steps();
            if (Awake() == 0) return step;
        }
        return -1;
    }
    float MeanHeight() const {
        float sum = 0;
        for (auto* rb : bodies) sum += rb->position().y;
        return sum / static_cast<float>(bodies.size());
    }

    BuoyancyEffector2D* effector = nullptr;
    GameObject* pool = nullptr;
    std::vector<Rigidbody2D*> bodies;
};

class SleepTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }
};

// Box2D alone keeps the dry heap of 40 awake for good once it lies still: its deepest contact
// never gets within the position tolerance, though nothing moves.
TEST_F(SleepTest, AHeapAtRestSleepsDryOrInWater) {
    struct Case {
        const char* name;
        bool water;
        int items;
        int steps;  // at most, to sleep: items a little denser than water settle slowly
    };
    for (const Case& c : {Case{"dry", false, 40, 400}, Case{"in water", true, 26, 1000}}) {
        SCOPED_TRACE(c.name);
        FrameLoop::ResetForTesting();
        Tank tank(c.items, 1.2f, c.water);
        if (tank.effector) tank.effector->SetSurfaceLevel(2);  // the whole heap under water
        EXPECT_GT(tank.SettleWithin(c.steps), 0) << tank.Awake() << " of " << c.items << " still awake";
        // Asleep means left alone: nothing drifts while nothing touches the heap.
        const float height = tank.MeanHeight();
        Steps(200);
        EXPECT_EQ(tank.Awake(), 0);
        EXPECT_EQ(tank.MeanHeight(), height);
    }
}

TEST_F(SleepTest, RaisingTheWaterWakesASleepingHeapAndItFloatsUp) {
    Tank tank(20, 0.5f);
    tank.effector->SetSurfaceLevel(-2.5f);  // below the floor: no water yet
    ASSERT_GT(tank.SettleWithin(500), 0);
    const float dry = tank.MeanHeight();
    tank.effector->SetSurfaceLevel(3);
    Steps();
    EXPECT_EQ(tank.Awake(), 20);
    ASSERT_GT(tank.SettleWithin(1500), 0);
    EXPECT_GT(tank.MeanHeight(), dry + 2.0f);
}

TEST_F(SleepTest, WhatTouchesASleepingHeapWakesWhatItTouches) {
    struct Case {
        const char* name;
        bool kinematic;  // a claw-like paddle driven down, else a dropped item
    };
    for (const Case& c : {Case{"dropped item", false}, Case{"descending paddle", true}}) {
        SCOPED_TRACE(c.name);
        FrameLoop::ResetForTesting();
        Tank tank(24, 1.2f, false);
        ASSERT_GT(tank.SettleWithin(500), 0);
        GameObject* n = Node("Intruder", {0.3f, 4});
        auto* rb = n->AddComponent<Rigidbody2D>();
        Box(n, {1.2f, 0.5f})->SetDensity(3);
        if (c.kinematic) {
            rb->SetBodyType(RigidbodyType2D::Kinematic);
            rb->SetVelocity({0, -3});
        }
        std::vector<Collider2D*> touched;
        auto touch = n->GetComponent<Collider2D>()->CollisionBegin().Subscribe(
            [&](const Collision2D& col) { touched.push_back(col.otherCollider); });
        for (int i = 0; i < 150 && touched.empty(); ++i) Steps();
        ASSERT_FALSE(touched.empty());
        // What it hit is awake in the step it was hit, and so is the rest of its island.
        EXPECT_TRUE(touched.front()->attachedRigidbody()->IsAwake());
        // By the next step the heap it came down on wakes (all but a few loose items).
        Steps();
        EXPECT_GE(tank.Awake(), 20);
    }
}

TEST_F(SleepTest, CodeChangesReachASleepingBody) {
    constexpr float kArea = std::numbers::pi_v<float> * 0.4f * 0.4f;  // the item's, at scale 1
    struct Case {
        const char* name;
        std::function<void(GameObject& item, GameObject& pool)> change;
        int steps;  // then checked
        std::function<void(Rigidbody2D& rb)> check;
    };
    const std::vector<Case> cases = {
        {"its node moved",
         [](GameObject& item, GameObject&) {
             item.transform().SetPosition({2, 3, 0});
         },
         1,
         [](Rigidbody2D& rb) {
             EXPECT_NEAR(rb.position().x, 2, 0.01f);
             EXPECT_NEAR(rb.position().y, 3, 0.01f);
         }},
        {"its parent moved",
         [](GameObject&, GameObject& pool) {
             pool.transform().SetPosition({1, 3, 0});
         },
         1,
         [](Rigidbody2D& rb) {
             EXPECT_NEAR(rb.position().x, 1, 0.01f);
             EXPECT_NEAR(rb.position().y, -1.6f, 0.02f);  // resting at -4.6, lifted by 3
         }},
        {"its parent scaled",
         [](GameObject&, GameObject& pool) {
             pool.transform().SetLocalScale({2, 2, 1});
         },
         1, [=](Rigidbody2D& rb) { EXPECT_NEAR(rb.mass(), 4 * kArea, 0.01f); }},
        // Layer 5 ignores the floor: the item falls through.
        {"its layer changed", [](GameObject& item, GameObject&) { item.SetLayer(5); }, 40,
         [](Rigidbody2D& rb) { EXPECT_LT(rb.position().y, -5.5f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop::ResetForTesting();
        PhysicsWorld::Main().IgnoreLayerCollision(0, 5);
        Box(Node("Floor", {0, -5.5f}), {11, 1});
        GameObject* pool = Node("Pool", {0, 0});
        GameObject* item = Node("Item", {0, -4.5f}, pool);
        Rigidbody2D* rb = Item(item, true, 1);
        for (int i = 0; i < 300 && rb->IsAwake(); ++i) Steps();
        ASSERT_TRUE(rb->IsSleeping());
        ASSERT_NEAR(rb->mass(), kArea, 0.01f);
        c.change(*item, *pool);
        Steps();
        EXPECT_TRUE(rb->IsAwake());
        Steps(c.steps - 1);
        c.check(*rb);
    }
}

}  // namespace
}  // namespace platform
