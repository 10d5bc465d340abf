/*
 * Loads a small claw from an inline template and checks what the layout readers build from it. The
 * first test follows a good template through loading, copying, simulation, switching off and
 * unloading; the second spoils one part of the arm at a time and expects the load to fail with a
 * helpful message. Loads finish while frames run, so each test runs a frame before it looks at a
 * handle.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/assets.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/world_template.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/physics_layout_readers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/sprite_loader.h"

namespace platform {
namespace {

using nlohmann::json;

// A claw: a kinematic head, and an arm with a body, two colliders, a hinge on the head and a
// sprite.
json ClawTemplate() {
    // The second test edits this by position: children[1] is the arm, components[2] its circle and
    // components[3] its hinge. Reordering them would spoil the wrong part.
    return json::parse(R"({
        "name": "Claw", "transform": {"pos": [0, 0]},
        "children": [
            {"name": "Head", "transform": {"pos": [0, 0]}, "tag": "Crane",
             "components": [{"type": "Rigidbody2D", "props": {"bodyType": "Kinematic"}}]},
            {"name": "Arm", "transform": {"pos": [1, 0], "rot": 0, "scale": 1}, "tag": "Item", "layer": "UI",
             "components": [
                {"type": "Rigidbody2D", "props": {"gravityScale": 1}},
                {"type": "BoxCollider2D", "props": {"size": [0.2, 1], "offset": [0, -0.5]}},
                {"type": "CircleCollider2D", "props": {"radius": 0.2, "density": 2}},
                {"type": "HingeJoint2D", "props": {"connectedBody": "Head", "useMotor": false}},
                {"type": "SpriteRenderer", "props": {"sprite": "items/sword", "sortingOrder": 3}}
             ]}
        ]
    })");
}

// The frame loop is reset on both sides of a test, so nodes and loads do not carry over to the
// next one.
class PhysicsTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        // Templates can be loaded before any physics world exists, so the readers are registered
        // explicitly.
        RegisterPhysicsLayoutReaders();
        auto& catalogue = AssetCatalogue::Main();
        catalogue.SetRoot(CLAWRUN_SOURCE_DIR "/src/platform/physics/no_such_folder");
        catalogue.Register({"claw", "template", "claw.json", {{"inline", ClawTemplate()}}});
        catalogue.Register({"items/sword", "sprite", "sword.png", {{"region", {0, 0, 64, 32}}}});
    }
    void TearDown() override { FrameLoop::ResetForTesting(); }
    // Each frame is given exactly one fixed step of time, so frame counts stand for simulated
    // time.
    void Frame(int n = 1) { FrameLoop::Main().RunFrames(n, FrameLoop::kFixedDeltaTime); }
};

TEST_F(PhysicsTemplateTest, ATemplateInstantiatedTwiceGivesIndependentCopiesSimulatedOnlyWhileActive) {
    auto handle = Assets::LoadAsync<GameObject>("claw");
    Frame();
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    std::shared_ptr<const GameObject> claw = handle.Result();
    auto& world = PhysicsWorld::Main();
    EXPECT_EQ(world.BodyCount(), 0u);  // built under the inactive holder
    EXPECT_EQ(claw->parent(), WorldTemplates::Main().Holder());
    EXPECT_TRUE(claw->activeSelf());

    GameObject* a = GameObject::Instantiate(claw.get());
    GameObject* b = GameObject::Instantiate(claw.get());
    a->transform().SetPosition({-5, 0, 0});
    b->transform().SetPosition({5, 0, 0});
    // Two bodies, head and arm, in each of two copies. The template's own bodies still do not
    // count.
    EXPECT_EQ(world.BodyCount(), 4u);
    GameObject* armB = b->FindChild("Arm");
    EXPECT_EQ(armB->tag(), "Item");
    // The template says "UI", which the physics layer names turn into 5.
    EXPECT_EQ(armB->layer(), 5);
    EXPECT_EQ(armB->GetComponent<SpriteRenderer>()->sortingOrder(), 3);
    EXPECT_EQ(armB->GetComponent<SpriteRenderer>()->sprite()->name, "items/sword");
    EXPECT_FLOAT_EQ(armB->GetComponent<CircleCollider2D>()->density(), 2);
    auto* hingeB = armB->GetComponent<HingeJoint2D>();
    // Instantiating must remap the hinge; otherwise the copy would hold on to the template's head.
    EXPECT_EQ(hingeB->connectedNode(), b->FindChild("Head"));  // its own copy's head
    auto* bodyA = a->FindChild("Arm")->GetComponent<Rigidbody2D>();
    auto* bodyB = armB->GetComponent<Rigidbody2D>();
    Frame(30);
    EXPECT_TRUE(hingeB->IsInWorld());
    // The arm sits 1 to the right of its root, so 5 + 1 = 6 here and -5 + 1 = -4 for the other
    // copy. Its box hangs straight below the pin and its circle is centred on it, so gravity gives
    // no swing and x stays put.
    EXPECT_NEAR(bodyB->position().x, 6.0f, 0.01f);
    EXPECT_NEAR(bodyA->position().x, -4.0f, 0.01f);

    a->SetActive(false);
    // Only the copy that is still active keeps its head and arm in the world.
    EXPECT_EQ(world.BodyCount(), 2u);
    EXPECT_FALSE(bodyA->IsInWorld());
    EXPECT_TRUE(bodyB->IsInWorld());
    a->SetActive(true);
    EXPECT_EQ(world.BodyCount(), 4u);

    // Unloading destroys the template, not its copies.
    handle.Release();
    // The test's own shared pointer must go as well as the handle, before the frame after which
    // the holder is expected to be empty.
    claw.reset();
    Frame();
    EXPECT_EQ(WorldTemplates::Main().Holder()->childCount(), 0u);
    EXPECT_EQ(world.BodyCount(), 4u);

    auto sprite = Assets::LoadAsync<Sprite>("items/sword");
    // The name exists but belongs to a template, so asking for it as a sprite must fail.
    auto notSprite = Assets::LoadAsync<Sprite>("claw");
    Frame();
    EXPECT_FLOAT_EQ(sprite.Result()->region.width, 64);
    EXPECT_EQ(notSprite.Status(), AsyncOperationStatus::Failed);

    // A load never released (legal) is left to the scene when the loop goes.
    auto pinned = Assets::LoadAsync<GameObject>("claw");
    Frame();
    EXPECT_EQ(WorldTemplates::Main().Holder()->childCount(), 1u);
}

// Each bad template fails its load, naming the template, the node and the field, and leaves
// nothing built behind.
TEST_F(PhysicsTemplateTest, BadTemplatesFailNamingTemplateNodeAndField) {
    // `spoil` changes the arm's JSON in place, and every string in `named` must appear in the
    // resulting error.
    struct Case {
        const char* name;
        std::function<void(json& arm)> spoil;
        std::vector<std::string> named;
    };
    const std::vector<Case> cases = {
        {"unknown component",
         [](json& arm) {
             arm["components"].push_back({{"type", "Hinge2D"}});
         },
         {"Hinge2D", "Claw/Arm"}},
        {"unknown layer", [](json& arm) { arm["layer"] = "Water"; }, {"Water", "Claw/Arm"}},
        {"layer out of range", [](json& arm) { arm["layer"] = 32; }, {"32", "Claw/Arm"}},
        {"nine-point path",
         [](json& arm) {
             json path = json::array();
             // 0.6981317 radians is 40 degrees, so nine points go once round the circle. The
             // outline is convex, which leaves the number of points, one above the limit of 8, as
             // the only fault.
             for (int i = 0; i < 9; ++i) path.push_back({std::cos(i * 0.6981317f), std::sin(i * 0.6981317f)});
             arm["components"].push_back({{"type", "PolygonCollider2D"}, {"props", {{"path", path}}}});
         },
         {"PolygonCollider2D", "path", "9", "Claw/Arm"}},
        {"path not convex",
         [](json& arm) {
             arm["components"].push_back({{"type", "PolygonCollider2D"},
                                          {"props", {{"path", {{0, 0}, {2, 0}, {0.5, 0.5}, {0, 2}}}}}});
         },
         {"convex", "path", "Claw/Arm"}},
        {"reference to nothing",
         [](json& arm) { arm["components"][3]["props"]["connectedBody"] = "Arm/Hinge"; },
         {"connectedBody", "Arm/Hinge", "Claw/Arm"}},
        {"negative density",
         [](json& arm) { arm["components"][2]["props"]["density"] = -1; },
         {"CircleCollider2D", "density", "Claw/Arm"}},
        {"radius of the wrong kind",
         [](json& arm) { arm["components"][2]["props"]["radius"] = "big"; },
         {"radius", "Claw/Arm"}},
        {"bad transform", [](json& arm) { arm["transform"]["pos"] = 3; }, {"transform.pos", "Claw/Arm"}},
    };
    GameObject* holder = WorldTemplates::Main().Holder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case keeps one case's damage out of the next.
        json doc = ClawTemplate();
        c.spoil(doc["children"][1]);
        AssetCatalogue::Main().Register({"bad_claw", "template", "bad_claw.json", {{"inline", doc}}});
        auto handle = Assets::LoadAsync<GameObject>("bad_claw");
        Frame();
        // Stops the test if a bad template loads, since the message checks below need a failed
        // handle.
        ASSERT_EQ(handle.Status(), AsyncOperationStatus::Failed);
        try {
            // Result throws for a failed load; if it returns, the next line records the failure.
            handle.Result();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("bad_claw"), std::string::npos) << message;
            for (const auto& word : c.named) EXPECT_NE(message.find(word), std::string::npos) << message;
        }
        // Released and given a frame before the counts, so that they show what the failed load
        // left behind and the next case can reuse the name.
        handle.Release();
        Frame();
        EXPECT_EQ(holder->childCount(), 0u);
        EXPECT_EQ(PhysicsWorld::Main().BodyCount(), 0u);
    }
}

}  // namespace
}  // namespace platform
