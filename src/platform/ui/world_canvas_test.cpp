#include <gtest/gtest.h>

#include <string>

#include "platform/frame_loop.h"
#include "platform/math/color.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/render_system.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

// A 1080 x 2160 screen and a main camera at the origin: 100 px per world unit, the world's origin
// at the screen's centre (540, 1080).
class WorldCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        Screen::SetSize({1080, 2160});
        UiSystem::Main().fonts().UseFixedAdvance();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        camera = cam->AddComponent<Camera>();
    }
    void TearDown() override { FrameLoop::ResetForTesting(); }

    // A 200 x 200 canvas at 0.01 scale (2 x 2 units) with one solid image over it whose red
    // channel names it.
    Canvas* WorldCanvas(GameObject* parent, Vector3 local, int order, float label) {
        GameObject* o = CreateUiObject("World", parent);
        auto* c = o->AddComponent<Canvas>();
        c->SetRenderMode(RenderMode::WorldSpace);
        c->SetSortingOrder(order);
        auto* rt = AsRect(o);
        rt->SetSizeDelta({200, 200});
        o->transform().SetLocalScale({0.01f, 0.01f, 1});
        o->transform().SetLocalPosition(local);
        GameObject* img = CreateUiObject("Image", o);
        AsRect(img)->SetAnchors({0, 0}, {1, 1});
        AsRect(img)->SetSizeDelta({0, 0});
        img->AddComponent<Image>()->SetColor(Color(label, 0, 0, 1));
        return c;
    }
    static void Sprite(const std::string& key, int order) {
        auto s = std::make_shared<platform::Sprite>();
        s->texture = key;
        s->region = Rect(0, 0, 100, 100);
        auto* r = GameObject::Create(key)->AddComponent<SpriteRenderer>();
        r->SetSprite(s);
        r->SetSortingOrder(order);
    }
    // The frame's quads in draw order: a sprite by its texture, a solid image by its label digit.
    static std::string Drawn() {
        RenderSystem::Main().RenderFrame();
        std::string out;
        for (auto& q : RenderSystem::Main().lastFrame().quads)
            out += q.source.kind == QuadSource::Kind::Texture
                       ? q.source.key
                       : std::to_string(static_cast<int>(q.color.r * 10 + 0.5f));
        return out;
    }
    static Rect ScreenBounds(const DrawQuad& q) {
        float x0 = q.corners[0].x, y0 = q.corners[0].y, x1 = x0, y1 = y0;
        for (auto& c : q.corners)
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        return Rect::MinMax(x0, y0, x1, y1);
    }
    static GameObject* Top(Vector2 p) {
        auto hits = UiSystem::Main().RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject;
    }
    Camera* camera = nullptr;
};

TEST_F(WorldCanvasTest, PlacedByItsNodeAndSeenThroughTheMainCamera) {
    GameObject* board = GameObject::Create("Board");
    Canvas* view = WorldCanvas(board, {0, 0, 0}, 0, 0.1f);
    GameObject* image = view->gameObject().children()[0].get();

    RenderSystem::Main().RenderFrame();
    Rect at0 = ScreenBounds(RenderSystem::Main().lastFrame().quads.at(0));
    EXPECT_FLOAT_EQ(at0.xMin(), 440);
    EXPECT_FLOAT_EQ(at0.yMin(), 980);
    EXPECT_FLOAT_EQ(at0.width, 200);
    EXPECT_EQ(Top({540, 1080}), image);

    // The board slides to x 5: the view goes 500 px right, and is hit there, not where it was.
    board->transform().SetLocalPosition({5, 0, 0});
    RenderSystem::Main().RenderFrame();
    Rect at5 = ScreenBounds(RenderSystem::Main().lastFrame().quads.at(0));
    EXPECT_FLOAT_EQ(at5.xMin() - at0.xMin(), 500);
    EXPECT_EQ(Top({1040, 1080}), image);
    EXPECT_EQ(Top({540, 1080}), nullptr);

    // The camera following it brings it back to the centre; the placement is never rewritten.
    camera->transform().SetLocalPosition({5, 0, 0});
    UiSystem::Main().RebuildLayout();
    EXPECT_FLOAT_EQ(
        ScreenBounds((RenderSystem::Main().RenderFrame(), RenderSystem::Main().lastFrame().quads.at(0)))
            .xMin(),
        440);
    EXPECT_EQ(Top({540, 1080}), image);
    EXPECT_FLOAT_EQ(view->transform().localScale().x, 0.01f);
    EXPECT_FLOAT_EQ(AsRect(&view->gameObject())->sizeDelta().x, 200);
}

TEST_F(WorldCanvasTest, DrawnAmongTheSpritesByOrderThenDepthUnderTheOverlay) {
    Sprite("S", 0);
    WorldCanvas(nullptr, {0, 0, 0}, 1, 0.1f);  // front row: above the sprite
    WorldCanvas(nullptr, {0, 0, 1}, 0, 0.2f);  // back row: same order as the sprite, farther
    WorldCanvas(nullptr, {0, 0, 0}, 0, 0.3f);  // same order and depth: after the sprite
    GameObject* bg = CreateUiObject("Background");
    auto* camCanvas = bg->AddComponent<Canvas>();
    camCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    camCanvas->SetWorldCamera(camera);
    camCanvas->SetSortingOrder(-1);
    GameObject* bgImage = CreateUiObject("Image", bg);
    bgImage->AddComponent<Image>()->SetColor(Color(0.4f, 0, 0, 1));
    GameObject* over = CreateUiObject("Overlay");
    over->AddComponent<Canvas>()->SetSortingOrder(-100);  // an overlay's order only ranks it among overlays
    CreateUiObject("Image", over)->AddComponent<Image>()->SetColor(Color(0.5f, 0, 0, 1));

    EXPECT_EQ(Drawn(), "42S315");

    // The topmost hit is the overlay, then the world's canvases in reverse draw order.
    auto hits = UiSystem::Main().RaycastAll({540, 1080});
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_EQ(hits[0].gameObject->parent()->name(), "Overlay");
    EXPECT_FLOAT_EQ(hits[1].graphic->color().r, 0.1f);
    EXPECT_EQ(hits[4].gameObject, bgImage);
}

// A camera canvas hung under a moved node (the board that holds the background) still fills the
// camera's view, wherever the camera pans.
TEST_F(WorldCanvasTest, ACameraCanvasUnderAMovedParentFillsTheCameraView) {
    GameObject* board = GameObject::Create("Board");
    board->transform().SetLocalPosition({-1.5f, 5.8f, 0});
    GameObject* bg = CreateUiObject("Background", board);
    auto* canvas = bg->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    GameObject* image = CreateUiObject("Image", bg);
    AsRect(image)->SetAnchors({0, 0}, {1, 1});
    AsRect(image)->SetSizeDelta({0, 0});
    image->AddComponent<Image>()->SetColor(Color(0.1f, 0, 0, 1));
    for (Vector3 at : {Vector3{0, 0, -10}, Vector3{4.5f, 0, -10}, Vector3{-2, 3, -10}}) {
        camera->transform().SetLocalPosition(at);
        UiSystem::Main().RebuildLayout();
        RenderSystem::Main().RenderFrame();
        const Rect drawn = ScreenBounds(RenderSystem::Main().lastFrame().quads.at(0));
        SCOPED_TRACE("camera at " + std::to_string(at.x) + ", " + std::to_string(at.y));
        EXPECT_NEAR(drawn.xMin(), 0, 0.01f);
        EXPECT_NEAR(drawn.yMin(), 0, 0.01f);
        EXPECT_NEAR(drawn.xMax(), 1080, 0.01f);
        EXPECT_NEAR(drawn.yMax(), 2160, 0.01f);
    }
}

TEST_F(WorldCanvasTest, ACameraCanvasWithoutItsCameraActsAsAnOverlay) {
    GameObject* o = CreateUiObject("Background");
    auto* c = o->AddComponent<Canvas>();
    c->SetRenderMode(RenderMode::ScreenSpaceCamera);
    EXPECT_FALSE(c->drawsInWorld());
    c->SetWorldCamera(camera);
    EXPECT_TRUE(c->drawsInWorld());
    // A world canvas without a camera of its own uses the main one; with none it is not drawn
    // among sprites (nothing sees it), and its points stay as they are.
    c->SetRenderMode(RenderMode::WorldSpace);
    c->SetWorldCamera(nullptr);
    EXPECT_EQ(c->viewCamera(), camera);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(c->viewCamera(), nullptr);
    EXPECT_FLOAT_EQ(c->WorldToScreen({3, 4, 0}).x, 3);
}

}  // namespace
}  // namespace platform
