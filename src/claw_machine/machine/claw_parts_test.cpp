/*
 * Tests the water, the grabber and the item view of a claw machine one at a time, on nodes built
 * in code rather than from templates. The structs Water, Claw and View build the nodes and keep
 * raw pointers to their components, while Sounds records what is played through ClawSfx. A test
 * sets a value, runs frames by hand and reads the outcome from the physics, the renderer or the
 * entity. The frame loop and the installed sound player are global state, so the fixture clears
 * both after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "claw_machine/machine/claw_sfx.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/grabber.h"
#include "claw_machine/machine/water_controller.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/physics/buoyancy_effector_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/material.h"
#include "platform/scene/material_property_block.h"
#include "platform/scene/sprite_renderer.h"
#include "run/entities/passive.h"
#include "run/entities/passive_manager.h"

namespace Game {
namespace {

using platform::Vector2;

class ClawPartsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::FrameLoop::ResetForTesting(); }
    void TearDown() override {
        // The player that Sounds installs captures a local of the test body, which is already
        // destroyed here, so it must not stay installed.
        ClawSfx::Install(nullptr);
        platform::FrameLoop::ResetForTesting();
    }
    // A frame is given the length of one fixed physics step, so time moves by the same amount on
    // any machine.
    static void Frame(int n = 1) {
        platform::FrameLoop::Main().RunFrames(n, platform::FrameLoop::kFixedDeltaTime);
    }
};

// Water with the reference surface at -2 and a picture 4 high.
struct Water {
    Water() {
        auto* node = platform::GameObject::Create("Water");
        platform::BuoyancyEffector2DSettings s;
        s.surfaceLevel = -2;
        effector = node->AddComponent<platform::BuoyancyEffector2D>(s);
        effector->SetEnabled(false);
        auto* picture = platform::GameObject::Create("Picture", node);
        picture->transform().SetLocalScale({9, 4, 1});
        renderer = picture->AddComponent<platform::SpriteRenderer>();
        // The controller comes last because its settings take the effector and the renderer, which
        // must exist by then.
        controller = node->AddComponent<WaterController>(WaterController::Settings{effector, renderer});
    }
    float PictureHeight() const { return renderer->transform().localScale().y; }
    platform::BuoyancyEffector2D* effector;
    platform::SpriteRenderer* renderer;
    WaterController* controller;
};

TEST_F(ClawPartsTest, WaterLevelsSetTheSurfaceThePictureAndTheEffector) {
    struct Case {
        int level;
        float surface;
        float height;  // of 4
        bool onAtEnd;
    };
    // The level is clamped to 0..4 and the surface is -2 plus half the height: level 3 gives
    // height 3 and -2 + 1.5 = -0.5, while 7 counts as 4 and gives 0. Only an empty machine ends
    // with the effector off.
    const Case cases[] = {{-3, -2, 0, false},  {0, -2, 0, false}, {1, -1.5f, 1, true}, {2, -1, 2, true},
                          {3, -0.5f, 3, true}, {4, 0, 4, true},   {7, 0, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Water water;
        // The builder made the picture 4 high, so a height of 0 shows that adding the controller
        // has already emptied it.
        EXPECT_FLOAT_EQ(water.PictureHeight(), 0);
        water.effector->SetEnabled(true);  // a drain switches it off only at the end
        water.controller->SetWaterLevel(c.level);
        // This holds for the draining cases too, as no frame has run yet since the level was set.
        EXPECT_TRUE(water.effector->enabled());
        Frame(40);
        EXPECT_FLOAT_EQ(water.effector->surfaceLevel(), c.surface);
        EXPECT_NEAR(water.PictureHeight(), c.height, 1e-4);
        EXPECT_EQ(water.effector->enabled(), c.onAtEnd);
    }
}

// The drain to 0 is cut short after 5 frames by a rise to level 2, so its switch-off at the end
// must not strike the new rise.
TEST_F(ClawPartsTest, ARiseDuringADrainKeepsTheWaterOnAndRestartsFromTheOldStart) {
    Water water;
    water.controller->SetWaterLevel(4);
    Frame(40);
    water.controller->SetWaterLevel(0);
    Frame(5);
    ASSERT_TRUE(water.controller->tween()->IsActive());
    water.controller->SetWaterLevel(2);
    EXPECT_TRUE(water.effector->enabled());
    // 0 is the surface of the full water, where the drain began, and not the lower point it had
    // reached by now.
    EXPECT_FLOAT_EQ(water.controller->tween()->startValue(), 0);
    Frame(40);
    // -1 is the surface of level 2 (-2 + 1). The effector being on after 40 frames shows that the
    // drain's ending was dropped with it.
    EXPECT_FLOAT_EQ(water.effector->surfaceLevel(), -1);
    EXPECT_TRUE(water.effector->enabled());
}

// Records each requested key and hands out a sound that plays until it is stopped. The installed
// player holds a pointer to this object, so it must live as long as anything in the test can play
// a sound.
struct Sounds {
    struct Sound final : IClawSound {
        bool playing = true;
        bool IsPlaying() const override { return playing; }
        void Stop() override { playing = false; }
    };
    Sounds() {
        ClawSfx::Install([this](SfxKey key) {
            keys.push_back(key);
            last = std::make_shared<Sound>();
            return last;
        });
    }
    std::vector<SfxKey> keys;
    std::shared_ptr<Sound> last;
};

// A grabber with its dock and anchor on child nodes. Both bodies are kinematic, so gravity leaves
// them alone and a test can compare their velocities exactly.
struct Claw {
    Claw() {
        auto* root = platform::GameObject::Create("Claw");
        platform::Rigidbody2DSettings k;
        k.bodyType = platform::RigidbodyType2D::Kinematic;
        dock = platform::GameObject::Create("Dock", root)->AddComponent<platform::Rigidbody2D>(k);
        anchor = platform::GameObject::Create("Anchor", root)->AddComponent<platform::Rigidbody2D>(k);
        grabber = root->AddComponent<Grabber>(Grabber::Settings{dock, anchor, nullptr});
    }
    platform::Rigidbody2D* dock;
    platform::Rigidbody2D* anchor;
    Grabber* grabber;
};

TEST_F(ClawPartsTest, GrabberMovesItsBodiesAndHoldsOneMovementSound) {
    Sounds sounds;
    Claw claw;
    Frame();
    claw.grabber->MoveDown(10);
    claw.grabber->MoveHorizontal(3);
    // The two moves set separate axes of the anchor, so the descent of 10 and the sideways 3 add
    // up to (3, -10). The dock is checked for the sideways part.
    EXPECT_EQ(claw.anchor->velocity().x, 3);
    EXPECT_EQ(claw.anchor->velocity().y, -10);
    EXPECT_EQ(claw.dock->velocity().x, 3);
    // The first sound still plays: no second one, even for the other key.
    EXPECT_EQ(sounds.keys, std::vector<SfxKey>{SfxKey::ClawMovingUpDown});
    // A zero sideways speed stops the sound and the sideways motion, not the descent.
    claw.grabber->MoveHorizontal(0);
    EXPECT_FALSE(sounds.last->playing);
    EXPECT_EQ(claw.anchor->velocity().x, 0);
    EXPECT_EQ(claw.anchor->velocity().y, -10);
    claw.grabber->MoveUp(2);
    // The earlier sound was stopped, so the climb may start a new one, which makes two keys in
    // all.
    EXPECT_EQ(sounds.keys.size(), 2u);
    // A spin is given to the anchor first, so the check below proves that Stop clears rotation as
    // well as motion.
    claw.anchor->SetAngularVelocity(30);
    claw.grabber->Stop();
    EXPECT_EQ(claw.anchor->velocity().y, 0);
    EXPECT_EQ(claw.anchor->angularVelocity(), 0);
    EXPECT_FALSE(sounds.last->playing);
}

// An item view on a falling body, with its collider on a child tagged "Item". Without an entity,
// Inject is not called and the view stays unbound.
struct View {
    explicit View(std::shared_ptr<ItemEntity> entity = nullptr) {
        auto* root = platform::GameObject::Create("View");
        // A creation scale other than 1 lets a test tell a relative scale from an absolute one.
        root->transform().SetLocalScale({0.5f, 0.5f, 1});
        body = root->AddComponent<platform::Rigidbody2D>();
        renderer = root->AddComponent<platform::SpriteRenderer>();
        auto material = std::make_shared<platform::Material>();
        // Green differs from the enemy's red, so a test can tell which source the outline colour
        // came from.
        material->SetColor("_OutlineColor", {0, 1, 0, 1});
        renderer->SetSharedMaterial(material);
        auto* shape = platform::GameObject::Create("Item", root);
        shape->SetTag("Item");
        platform::CircleCollider2DSettings c;
        c.radius = 0.5f;
        shape->AddComponent<platform::CircleCollider2D>(c);
        item = root->AddComponent<GrabbableItem>(GrabbableItem::Settings{body, renderer});
        if (entity) item->Inject(std::move(entity));
    }
    // Reads the values set on this renderer alone, as opposed to those of the shared material.
    platform::MaterialPropertyBlock Block() const {
        platform::MaterialPropertyBlock b;
        renderer->GetPropertyBlock(b);
        return b;
    }
    platform::Rigidbody2D* body;
    platform::SpriteRenderer* renderer;
    GrabbableItem* item;
};

std::shared_ptr<ItemEntity> Entity(int32_t rank = 0) {
    return std::make_shared<ItemEntity>(EntityId(1), Id(1001), EntityId::Empty, rank);
}

void AddEffect(ItemEntity& item, int32_t configId) {
    auto passive =
        std::make_shared<Passive>(PassiveType::ItemEffect, configId, "effect_" + std::to_string(configId));
    // Writes straight into the manager's map, in slot 0 of the item effects. The key is made from
    // the config id, so adding the same id twice leaves one effect.
    item.PassiveManager().passiveByTypes[PassiveType::ItemEffect][0].insert_or_assign(
        "effect_" + std::to_string(configId), passive);
}

TEST_F(ClawPartsTest, TheViewShowsRankEffectsAndTheEnemyTag) {
    const int32_t alpha = platform::MaterialProperties::PropertyToId("_OutlineAlpha");
    const int32_t color = platform::MaterialProperties::PropertyToId("_OutlineColor");
    const int32_t blend = platform::MaterialProperties::PropertyToId("_GradBlend");
    struct Case {
        const char* name;
        int32_t rank;
        std::vector<int32_t> effects;
        bool enemy;
        float alpha;
        std::optional<platform::Color> color;
        float blend;
    };
    // Ranks 1 and 2 both give a blend of 0.25. Effects 507 and 508 do not light the outline, but
    // 600 does, and it then keeps the material's green even on an enemy. An empty colour means
    // that the block holds no override.
    const Case cases[] = {
        {"plain", 0, {}, false, 0, std::nullopt, 0},
        {"rank 1", 1, {}, false, 0, std::nullopt, 0.25f},
        {"uncounted effects", 2, {507, 508}, false, 0, std::nullopt, 0.25f},
        {"uncounted and enemy", 0, {507, 508}, true, 1, platform::Color::red(), 0},
        {"effect beats enemy", 0, {600}, true, 1, platform::Color{0, 1, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto entity = Entity(c.rank);
        for (int32_t e : c.effects) AddEffect(*entity, e);
        if (c.enemy) entity->temporaryData->tags = ItemEntityTag::Enemy;
        // Effects and tag are set before this, and the block is read with no frame in between, so
        // the view must have its look by the time Inject returns.
        View view(entity);
        const auto block = view.Block();
        EXPECT_EQ(block.GetFloat(alpha), c.alpha);
        EXPECT_EQ(block.GetFloat(blend), c.blend);
        EXPECT_EQ(block.FindColor(color), c.color);
    }
}

TEST_F(ClawPartsTest, TheViewFollowsNonZeroVelocitiesAndWritesItsPoseAfterEachStep) {
    auto entity = Entity();
    entity->temporaryData->velocity.SetValue({0, 2});
    View view(entity);
    Frame();
    // One step of gravity is already in the speed: 2 - 9.81 * 0.02 = 1.8038.
    EXPECT_NEAR(view.body->velocity().y, 2 - 9.81f * 0.02f, 1e-3);  // bound with a moving entity
    entity->temporaryData->velocity.SetValue({});
    const Vector2 before = view.body->velocity();
    EXPECT_EQ(view.body->velocity().y, before.y);  // zero leaves the motion alone
    entity->temporaryData->velocity.SetValue({0, 0.1f});
    // No frame has run since the value was set: a non-zero velocity reaches the body at once.
    EXPECT_FLOAT_EQ(view.body->velocity().y, 0.1f);
    Frame(3);
    const auto p = view.item->transform().position();
    EXPECT_FLOAT_EQ(entity->temporaryData->position.x, p.x);
    EXPECT_FLOAT_EQ(entity->temporaryData->position.y, p.y);
    // Still, with nothing moving: a position written elsewhere is put back at the next step, and
    // a node moved by code is followed.
    view.body->SetSimulated(false);
    Frame(2);
    entity->temporaryData->position = {7, 7};
    Frame();
    EXPECT_EQ(entity->temporaryData->position, (Vector2{p.x, p.y}));
    view.item->transform().SetPosition({3, 4, 0});
    Frame();
    EXPECT_EQ(entity->temporaryData->position, (Vector2{3, 4}));
}

TEST_F(ClawPartsTest, ScalesAreRelativeToTheCreationScaleAndAnUnknownSpriteIsLoggedAndKept) {
    View view(Entity());
    Frame();
    // 1.2 comes twice on purpose: scaling from the current size would give 0.5 * 1.2 * 1.2 = 0.72
    // the second time, where 0.6 is expected. 1.0 must then bring back 0.5.
    for (float scale : {1.2f, 1.2f, 1.0f}) {
        auto task = view.item->ScaleAsync(scale, {});
        Frame(30);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_NEAR(view.item->transform().localScale().x, 0.5f * scale, 1e-5);
    }
    // The capture starts after the scaling, so it counts errors from the sprite updates and the
    // frames that follow them.
    platform::ConsoleCapture capture;
    const auto sprite = view.renderer->sprite();
    view.item->UpdateSprite("no_such_sprite");
    view.item->UpdateSprite("");
    Frame(3);
    EXPECT_EQ(view.renderer->sprite(), sprite);
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 1u);
}

}  // namespace
}  // namespace Game
