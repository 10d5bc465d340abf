/*
 * Checks how an arrow claw turns its arms, how the layout readers build claw parts, and which
 * floors count as ground. The fixture makes a claw with two free-standing arm nodes and steps the
 * frame loop by hand, so a turn gets just as far as the frames a test runs. The later tests have
 * no fixture: they reset the loop themselves, then either register the readers and build a layout
 * from JSON text, or drop bodies on a floor and count the hits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "claw_machine/machine/arrow_claw.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/grabber_part.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"

namespace Game {
namespace {

// Sixty of these steps make one second, the length of a turn, so frame counts below read as
// sixtieths of it.
constexpr double kFrame = 1.0 / 60;

class ArrowClawTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        auto* root = platform::GameObject::Create("Claw");
        // Beside the claw, so they outlive it in the kill test.
        left_ = platform::GameObject::Create("Left");
        right_ = platform::GameObject::Create("Right");
        // With an angle of 30 one grab turns the left arm by +30 and the right arm by -30.
        claw_ = root->AddComponent<ArrowClaw>(ArrowClaw::Settings{left_, right_, 30});
    }
    void TearDown() override { platform::FrameLoop::ResetForTesting(); }

    static void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, kFrame); }
    // The local z turn in (-180, 180].
    static float Turn(platform::GameObject* arm) {
        // fmod leaves a value strictly between -360 and 360, so one correction is enough: 330
        // becomes -30, -330 becomes 30, and -180 becomes 180.
        float z = std::fmod(arm->transform().localEulerAngles().z, 360.0f);
        if (z > 180) z -= 360;
        if (z <= -180) z += 360;
        return z;
    }

    ArrowClaw* claw_ = nullptr;
    platform::GameObject* left_ = nullptr;
    platform::GameObject* right_ = nullptr;
};

TEST_F(ArrowClawTest, GrabsAndReleasesTurnTheArmsOverOneSecondAddedToWhereTheyAre) {
    struct Step {
        bool grab;
        float left, right;  // the arms' turn once it is done
    };
    // Two grabs without a release turn the arms twice as far.
    const Step steps[] = {{true, 30, -30}, {true, 60, -60}, {false, 30, -30}, {false, 0, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.grab ? "grab to " : "release to ") + std::to_string(step.left));
        auto task = step.grab ? claw_->GrabAsync() : claw_->ReleaseAsync();
        // 50 frames are 0.83 seconds, so the turn must still be running. The 12 after them bring
        // it to 1.03 seconds, just past its end.
        Frame(50);
        EXPECT_FALSE(task.IsCompleted());
        Frame(12);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_NEAR(Turn(left_), step.left, 1e-3);
        EXPECT_NEAR(Turn(right_), step.right, 1e-3);
    }
}

TEST_F(ArrowClawTest, DestroyingTheClawKillsItsTurn) {
    auto task = claw_->GrabAsync();
    Frame(30);
    // Half a second in, the test asks only for an angle strictly between start and end, so it does
    // not depend on the easing of the turn.
    const float halfway = Turn(left_);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 30);
    platform::GameObject::Destroy(&claw_->gameObject());
    Frame(60);
    // The task has to end, but whether as cancelled or as successful is left open. What matters is
    // that the arm stays at the angle it had when the claw went.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_NEAR(Turn(left_), halfway, 1e-3);
}

TEST(ClawPartTemplateTest, TheReadersWireTheArmsTheAngleAndTheGroundTag) {
    platform::FrameLoop::ResetForTesting();
    // The readers have to be registered before Build, which looks up the component types by the
    // names in the text.
    RegisterClawMachineLayoutReaders();
    auto* root = platform::LayoutLoader::Build(R"({"name": "Claw", "transform": {},
        "components": [{"type": "ArrowClaw", "props": {"left": "L", "right": "R", "angle": 45}},
                       {"type": "GrabberPart", "props": {"groundTag": "Floor"}}],
        "children": [{"name": "L", "transform": {}}, {"name": "R", "transform": {}}]})",
                                               nullptr, "claw");
    const auto& arrow = root->GetComponent<ArrowClaw>()->settings();
    // The props name the arms as "L" and "R", and the reader must turn these names into the child
    // nodes themselves, hence the comparison of pointers.
    EXPECT_EQ(arrow.left, root->GetChild(0));
    EXPECT_EQ(arrow.right, root->GetChild(1));
    EXPECT_EQ(arrow.angle, 45);
    EXPECT_EQ(root->GetComponent<GrabberPart>()->groundTag(), "Floor");
    platform::FrameLoop::ResetForTesting();
}

// What the machine's readers check beyond their declared members, and a member they do not declare.
TEST(ClawPartTemplateTest, TheReadersRefuseWhatTheyCannotUseNamingIt) {
    struct Case {
        const char* component;
        const char* error;
    };
    const Case cases[] = {
        {R"({"type": "GrabbableItem", "props": {"material": "gold"}})",
         "unknown material \"gold\" (only \"item\")"},
        {R"({"type": "ItemCollector", "props": {}})", "zone: no such component at Claw"},
        {R"({"type": "ItemCounter", "props": {"collider": "L", "itemLayers": ["Nowhere"]}})",
         "itemLayers: unknown layer \"Nowhere\""},
        {R"({"type": "OnScreenStickArea", "props": {"movementRange": 0}})", "movementRange must be above 0"},
        {R"({"type": "NormalClaw", "props": {"hingeLeft": "L"}})",
         "hingeLeft names a node without the part it needs on NormalClaw of Claw"},
        {R"({"type": "Grabber", "props": {"dokc": "L"}})", "unknown member \"dokc\" (did you mean \"dock\"?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        platform::FrameLoop::ResetForTesting();
        RegisterClawMachineLayoutReaders();
        // This stays in place if Build does not throw, so the search below fails and prints
        // "(built)" instead of an empty message.
        std::string error = "(built)";
        try {
            // The child L exists and carries a box collider. The ItemCounter case therefore gets
            // past its collider and fails on the layer, and the NormalClaw case finds the node but
            // not the part it needs there.
            platform::LayoutLoader::Build(
                std::string(R"({"name": "Claw", "transform": {}, "components": [)") + c.component +
                    R"(], "children": [{"name": "L", "transform": {},
                "components": [{"type": "BoxCollider2D", "props": {}}]}]})",
                nullptr, "claw");
        } catch (const platform::Exception& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    platform::FrameLoop::ResetForTesting();
}

// A claw part and an arrow claw resting on a floor: only a floor with the right tag is ground.
TEST(GroundContactTest, OnlyACollisionWithTheGroundTagRaisesOnHitGround) {
    struct Case {
        const char* floorTag;
        int partHits, arrowHits;
    };
    // "Floor" is the part's ground tag; the arrow claw's is always "Ground".
    const Case cases[] = {{"Ground", 0, 1}, {"Floor", 1, 0}, {"Untagged", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floorTag);
        platform::FrameLoop::ResetForTesting();
        auto* floor = platform::GameObject::Create("Floor");
        floor->SetTag(c.floorTag);
        // The floor is 1 high and centred at -1, so its top lies at -0.5. It spans x from -5 to 5,
        // which puts both bodies, at -2 and 2, above it.
        floor->transform().SetLocalPosition({0, -1, 0});
        platform::BoxCollider2DSettings wide;
        wide.size = {10, 1};
        floor->AddComponent<platform::BoxCollider2D>(wide);
        int partHits = 0, arrowHits = 0;
        auto drop = [](const char* name, float x) {
            auto* node = platform::GameObject::Create(name);
            node->transform().SetLocalPosition({x, 1, 0});
            node->AddComponent<platform::Rigidbody2D>();
            node->AddComponent<platform::BoxCollider2D>();
            return node;
        };
        auto* part = drop("Part", -2)->AddComponent<GrabberPart>("Floor");
        auto* arrow = drop("Arrow", 2)->AddComponent<ArrowClaw>();
        // The subscriptions are declared after the counters they capture by reference, so they are
        // destroyed before them at the end of the pass.
        auto partSub = part->OnHitGround().Subscribe([&] { ++partHits; });
        auto arrowSub = arrow->OnHitGround().Subscribe([&] { ++arrowHits; });
        platform::FrameLoop::Main().RunFrames(90, kFrame);
        // The bodies lie on the floor for part of the 90 frames, so an exact 1 also shows that
        // resting there does not raise the event again.
        EXPECT_EQ(partHits, c.partHits);
        EXPECT_EQ(arrowHits, c.arrowHits);
    }
    platform::FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace Game
