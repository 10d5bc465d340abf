#include "platform/scene/world_sprites.h"

#include <gtest/gtest.h>

#include "platform/frame_loop.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/screen.h"

namespace platform {
namespace {

// A 1080 x 2160 screen and a main camera at the origin: 100 pixels per unit, the world's origin
// at the screen's centre.
class WorldSpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        Screen::SetSize({1080, 2160});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        camera = cam->AddComponent<Camera>();
    }
    void TearDown() override { FrameLoop::ResetForTesting(); }

    static SpritePtr MakeSprite(const std::string& texture, Vector2 pivot = {0.5f, 0.5f}) {
        auto s = std::make_shared<Sprite>();
        s->texture = texture;
        s->region = Rect(0, 0, 200, 100);
        s->pivot = pivot;
        return s;
    }
    SpriteRenderer* Make(const std::string& texture, const std::string& layer, int order) {
        auto* r = GameObject::Create(texture)->AddComponent<SpriteRenderer>();
        r->SetSprite(MakeSprite(texture));
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return r;
    }
    std::string Drawn() {
        DrawList list;
        WorldSprites::Main().AppendDrawList(*camera, list);
        std::string out;
        for (auto& q : list.quads) out += q.source.key;
        return out;
    }
    Camera* camera = nullptr;
};

TEST_F(WorldSpritesTest, DrawnByLayerThenOrderThenCreation) {
    WorldSprites::Main().SetSortingLayers({"Back", "Default", "Front"});
    Make("A", "Front", -10);
    SpriteRenderer* b = Make("B", "Default", 5);
    SpriteRenderer* c = Make("C", "Default", 5);
    Make("D", "Default", -1);
    Make("E", "NoSuchLayer", 0);  // drawn as Default
    Make("F", "Back", 100);
    EXPECT_EQ(Drawn(), "FDEBCA");
    // Moving one changes its place at once; equal keys keep creation order.
    b->SetSortingOrder(-1);
    EXPECT_EQ(Drawn(), "FBDECA");
    // A copy is made later than everything before it.
    GameObject::Instantiate(&b->gameObject(), nullptr);
    EXPECT_EQ(Drawn(), "FBDBECA");
    // Disabled renderers and inactive nodes are not drawn.
    b->SetEnabled(false);
    c->gameObject().SetActive(false);
    EXPECT_EQ(Drawn(), "FDBEA");
}

TEST_F(WorldSpritesTest, PlacedByPivotTurnedWithTheNodeAndFlippedAboutThePivot) {
    SpriteRenderer* r = Make("S", "Default", 0);
    r->transform().SetLocalPosition({1, 2, 0});
    r->transform().SetLocalScale({2, 2, 1});
    r->SetColor({1, 0, 0, 0.5f});
    DrawList list;
    WorldSprites::Main().AppendDrawList(*camera, list);
    ASSERT_EQ(list.quads.size(), 1u);
    const DrawQuad& q = list.quads[0];
    // 200 x 100 pixels at 100 per unit, doubled: 4 x 2 units about (1, 2).
    EXPECT_EQ(q.corners[0], Vector2(440, 1180));
    EXPECT_EQ(q.corners[2], Vector2(840, 1380));
    EXPECT_EQ(q.color, Color(1, 0, 0, 0.5f));
    EXPECT_FALSE(q.cornerUvs);
    EXPECT_EQ(q.source.region, Rect(0, 0, 200, 100));

    r->transform().SetLocalScale({1, 1, 1});
    r->transform().SetLocalPosition({0, 0, 0});
    r->transform().SetLocalEulerAngles({0, 0, 90});
    list.Clear();
    WorldSprites::Main().AppendDrawList(*camera, list);
    // Turned a quarter: the bottom-left corner goes to the bottom-right.
    EXPECT_NEAR(list.quads[0].corners[0].x, 540 + 50, 1e-3f);
    EXPECT_NEAR(list.quads[0].corners[0].y, 1080 - 100, 1e-3f);

    r->transform().SetLocalEulerAngles({0, 0, 0});
    r->SetSprite(MakeSprite("S", {0, 0.5f}));
    r->SetFlipX(true);
    list.Clear();
    WorldSprites::Main().AppendDrawList(*camera, list);
    // Pivot on the left edge: flipped, the sprite extends to the left of it, texture mirrored.
    EXPECT_EQ(list.quads[0].corners[0], Vector2(340, 1030));
    EXPECT_EQ(list.quads[0].corners[2], Vector2(540, 1130));
    EXPECT_TRUE(list.quads[0].cornerUvs);
    EXPECT_EQ(list.quads[0].uvs[0], Vector2(1, 1));  // bottom-left shows the texture's bottom-right
    EXPECT_EQ(list.quads[0].uvs[2], Vector2(0, 0));
}

// A set draw size wins over the picture's pixels, so a view that swaps its picture keeps its
// bounds; the pivot and the node's scale still apply.
TEST_F(WorldSpritesTest, ADrawSizeStretchesAnyPictureToIt) {
    SpriteRenderer* r = Make("S", "Default", 0);
    r->SetSize({1, 3});
    r->transform().SetLocalScale({0.5f, 0.5f, 1});
    DrawList list;
    WorldSprites::Main().AppendDrawList(*camera, list);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(list.quads[0].corners[0], Vector2(540 - 25, 1080 - 75));
    EXPECT_EQ(list.quads[0].corners[2], Vector2(540 + 25, 1080 + 75));
    r->SetSprite(MakeSprite("T", {0, 0}));  // 200 x 100 pixels, pivot bottom-left
    list.Clear();
    WorldSprites::Main().AppendDrawList(*camera, list);
    EXPECT_EQ(list.quads[0].corners[0], Vector2(540, 1080));
    EXPECT_EQ(list.quads[0].corners[2], Vector2(540 + 50, 1080 + 150));
}

TEST_F(WorldSpritesTest, ACopyKeepsEverySetting) {
    SpriteRenderer* r = Make("S", "Front", 7);
    r->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    r->SetFlipX(true);
    r->SetFlipY(true);
    r->SetSize({2, 3});
    auto* copy = GameObject::Instantiate(&r->gameObject(), nullptr)->GetComponent<SpriteRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sprite(), r->sprite());
    EXPECT_EQ(copy->color(), r->color());
    EXPECT_TRUE(copy->flipX());
    EXPECT_TRUE(copy->flipY());
    EXPECT_EQ(copy->sortingLayerName(), "Front");
    EXPECT_EQ(copy->sortingOrder(), 7);
    EXPECT_EQ(copy->size(), Vector2(2, 3));
    EXPECT_GT(copy->creationIndex(), r->creationIndex());
}

// The item views' outline and tint: the block's values over the shared material's reach the
// quad, so the renderer draws them; a sprite with neither draws plainly.
TEST_F(WorldSpritesTest, MaterialLooksComeFromTheBlockOverTheMaterial) {
    SpriteRenderer* plain = Make("A", "Default", 0);
    SpriteRenderer* item = Make("B", "Default", 1);
    auto material = std::make_shared<Material>();
    material->SetColor("_OutlineColor", {0, 1, 0, 1});
    material->SetFloat("_GradBlend", 0.5f);
    item->SetSharedMaterial(material);
    MaterialPropertyBlock block;
    block.SetFloat("_OutlineAlpha", 1);
    block.SetFloat("_GradBlend", 0.25f);
    item->SetPropertyBlock(block);
    plain->SetSharedMaterial(std::make_shared<Material>());  // none of the three properties
    DrawList list;
    WorldSprites::Main().AppendDrawList(*camera, list);
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_FALSE(list.quads[0].material);
    ASSERT_TRUE(list.quads[1].material);
    EXPECT_EQ(*list.quads[1].material, (QuadMaterial{{0, 1, 0, 1}, 1, 0.25f}));
}

}  // namespace
}  // namespace platform
