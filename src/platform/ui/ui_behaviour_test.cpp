#include <cmath>

#include "platform/scene/camera.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/render_system.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

class UiBehaviourTest : public testing::UiFixture {
protected:
    DrawList Draw() {
        DrawList list;
        UiSystem::Main().BuildDrawList(list);
        return list;
    }
    // The screen bounds of a quad: x, y, width, height.
    static Rect Bounds(const DrawQuad& q) {
        return Rect::MinMax(q.corners[0].x, q.corners[0].y, q.corners[2].x, q.corners[2].y);
    }
};

TEST_F(UiBehaviourTest, ScalerMatchesWidthHeightOrBetweenOnAWideScreen) {
    // The reference is portrait; a landscape screen of twice its width and half its height.
    struct Case {
        float match, factor;
        Vector2 rootSize;
    } cases[] = {{0, 2, {1080, 540}}, {1, 0.5f, {4320, 2160}}, {0.5f, 1, {2160, 1080}}};
    Screen::SetSize({2160, 1080});
    auto* scaler = canvasObject->GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution(), Vector2(1080, 2160));
    for (const Case& c : cases) {
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(Screen::Size()), c.factor) << c.match;
        canvas->UpdatePlacement();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.factor) << c.match;
        EXPECT_NEAR(R(canvasObject).rect().width, c.rootSize.x, 1e-3f) << c.match;
        EXPECT_NEAR(R(canvasObject).rect().height, c.rootSize.y, 1e-3f) << c.match;
    }
    // The game's wide-screen set-up: a reference 2160 high keeps that height at match width.
    scaler->SetMatchWidthOrHeight(0);
    scaler->SetReferenceResolution({2160, 2160 * 1080.0f / 2160});
    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(Screen::Size()), 1);
}

TEST_F(UiBehaviourTest, TruncateDropsTheLinesThatDoNotFitButAlwaysKeepsTheFirst) {
    // Fixed-advance font at size 20: lines 20 high, characters 10 wide; one word per line.
    auto* text = Node("Label", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {45, 50})->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("aaaa bbbb cccc");
    struct Case {
        TextOverflow overflow;
        float height;
        int lines;
    } cases[] = {
        {TextOverflow::Overflow, 50, 3}, {TextOverflow::Truncate, 50, 2}, {TextOverflow::Truncate, 60, 3},
        {TextOverflow::Truncate, 5, 1},  {TextOverflow::Overflow, 5, 3},
    };
    for (const Case& c : cases) {
        text->SetOverflow(c.overflow);
        R(&text->gameObject()).SetSizeDelta({45, c.height});
        EXPECT_EQ(text->lineCount(), c.lines) << c.height;
        // Only whole lines are drawn.
        std::string drawn;
        for (auto& run : text->Runs()) drawn += run.text;
        EXPECT_EQ(drawn.find("cccc") != std::string::npos, c.lines == 3) << c.height;
        // Measurement is of the whole text, whatever is cut.
        EXPECT_FLOAT_EQ(text->preferredHeight(), 60);
    }
    // Margins take their share of the box.
    text->SetOverflow(TextOverflow::Truncate);
    text->SetMargins(0, 10, 0, 0);
    R(&text->gameObject()).SetSizeDelta({45, 60});
    EXPECT_EQ(text->lineCount(), 2);
}

TEST_F(UiBehaviourTest, NativeSizeIsPixelsOverPixelsPerUnit) {
    auto* image = Node("Icon", nullptr, {0.2f, 0.2f}, {0.8f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                      ->AddComponent<Image>();
    struct Case {
        float ppu;
        Vector2 size;
    } cases[] = {{100, {200, 100}}, {50, {400, 200}}, {200, {100, 50}}, {0, {200, 100}}};
    for (const Case& c : cases) {
        auto sprite = std::make_shared<Sprite>();
        sprite->region = Rect(0, 0, 200, 100);
        sprite->pixelsPerUnit = c.ppu;
        image->SetSprite(sprite);
        image->SetNativeSize();
        auto& rt = image->rectTransform();
        EXPECT_EQ(rt.anchorMax(), rt.anchorMin()) << c.ppu;
        EXPECT_EQ(rt.rect().size(), c.size) << c.ppu;
        // A layout group reads the same size.
        EXPECT_FLOAT_EQ(image->preferredWidth(), c.size.x) << c.ppu;
        EXPECT_FLOAT_EQ(image->preferredHeight(), c.size.y) << c.ppu;
    }
    // No sprite: nothing to size by, the rect stays.
    image->SetSprite(nullptr);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform().rect().size(), Vector2(200, 100));
    EXPECT_FLOAT_EQ(image->preferredWidth(), 0);
}

TEST_F(UiBehaviourTest, PreserveAspectFitsTheSpriteInsideTheRectAboutThePivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->region = Rect(0, 0, 200, 100);  // twice as wide as high
    struct Case {
        Vector2 size, pivot;
        Rect drawn;  // screen, the node's pivot at (500, 500)
    } cases[] = {
        {{200, 200}, {0.5f, 0.5f}, Rect(400, 450, 200, 100)},  // too tall: centred vertically
        {{400, 100}, {0.5f, 0.5f}, Rect(400, 450, 200, 100)},  // too wide: centred horizontally
        {{200, 200}, {0, 0}, Rect(500, 500, 200, 100)},        // pivot at the bottom: kept at it
        {{400, 100}, {1, 1}, Rect(300, 400, 200, 100)},
    };
    for (const Case& c : cases) {
        GameObject* o = Node("Icon", nullptr, {0, 0}, {0, 0}, c.pivot, {500, 500}, c.size);
        auto* image = o->AddComponent<Image>();
        image->SetSprite(sprite);
        image->SetPreserveAspect(true);
        DrawList list = Draw();
        ASSERT_EQ(list.quads.size(), 1u);
        Rect r = Bounds(list.quads[0]);
        EXPECT_NEAR(r.x, c.drawn.x, 1e-3f);
        EXPECT_NEAR(r.y, c.drawn.y, 1e-3f);
        EXPECT_NEAR(r.width, c.drawn.width, 1e-3f);
        EXPECT_NEAR(r.height, c.drawn.height, 1e-3f);
        image->SetPreserveAspect(false);
        EXPECT_NEAR(Bounds(Draw().quads[0]).width, c.size.x, 1e-3f);
        o->SetActive(false);
    }
}

TEST_F(UiBehaviourTest, NestedGroupsMultiplyTheirAlpha) {
    GameObject* outer = Node("Outer", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    GameObject* inner = Node("Inner", outer, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    GameObject* leaf = Node("Leaf", inner, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    auto* image = leaf->AddComponent<Image>();
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.4f);
    image->SetAlpha(0.5f);
    auto alpha = [&] { return Draw().quads.at(0).color.a; };
    EXPECT_NEAR(alpha(), 0.5f * 0.4f * 0.5f, 1e-6f);
    // A group on the same node as the graphic counts too.
    leaf->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    EXPECT_NEAR(alpha(), 0.05f, 1e-6f);
    // A disabled group takes no part; one that ignores its parents starts afresh.
    outerGroup->SetEnabled(false);
    EXPECT_NEAR(alpha(), 0.1f, 1e-6f);
    outerGroup->SetEnabled(true);
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_NEAR(alpha(), 0.1f, 1e-6f);
    // An inactive branch draws nothing at all.
    inner->SetActive(false);
    EXPECT_TRUE(Draw().quads.empty());
}

// Quads told apart by their red channel: 0.1 for the first image made, 0.2 for the next...
class NestedCanvasTest : public testing::UiFixture {
protected:
    Image* Add(GameObject* parent) {
        auto* image =
            Node("Image", parent, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100})->AddComponent<Image>();
        image->SetColor({0.1f * static_cast<float>(++made), 0, 0, 1});
        return image;
    }
    std::string Order() {
        DrawList list;
        UiSystem::Main().BuildDrawList(list);
        std::string out;
        for (auto& q : list.quads) out += static_cast<char>('0' + std::lround(q.color.r * 10));
        return out;
    }
    int made = 0;
};

TEST_F(NestedCanvasTest, ANestedCanvasThatOverridesSortingDrawsAtItsOwnOrder) {
    Add(nullptr);  // 1
    GameObject* panel = Node("Panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    auto* nested = panel->AddComponent<Canvas>();
    Add(panel);    // 2, in the nested canvas
    Add(nullptr);  // 3
    GameObject* other = CreateUiObject("Other Canvas");
    other->AddComponent<Canvas>();
    Add(other);  // 4, a second root
    // Without the override a nested canvas is part of its root's tree.
    nested->SetSortingOrder(1);
    EXPECT_EQ(Order(), "1234");
    nested->SetOverrideSorting(true);
    EXPECT_EQ(Order(), "1342");
    nested->SetSortingOrder(-1);
    EXPECT_EQ(Order(), "2134");
    // At a tie it comes after the canvas it sits in, before the roots that follow.
    nested->SetSortingOrder(0);
    EXPECT_EQ(Order(), "1324");
    // Drawn on top, it is hit first; the groups above it still count.
    nested->SetSortingOrder(5);
    auto hits = UiSystem::Main().RaycastAll({50, 50});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->parent(), panel);
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    DrawList list;
    UiSystem::Main().BuildDrawList(list);
    EXPECT_FLOAT_EQ(list.quads.back().color.a, 0.5f);
}

TEST_F(UiBehaviourTest, WorldSpritesDrawUnderTheUiSeenByTheMainCamera) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = "world";
    sprite->region = Rect(0, 0, 100, 100);
    auto* world = GameObject::Create("Crate")->AddComponent<SpriteRenderer>();
    world->SetSprite(sprite);
    world->SetSortingOrder(1000);  // orders rank world sprites among themselves only
    Node("Panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100})->AddComponent<Image>();
    auto kinds = [] {
        RenderSystem::Main().RenderFrame();
        std::string out;
        for (auto& q : RenderSystem::Main().lastFrame().quads)
            out += q.source.key.empty() ? "ui " : q.source.key + " ";
        return out;
    };
    EXPECT_EQ(kinds(), "ui ");  // no main camera: no world
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->AddComponent<Camera>();
    EXPECT_EQ(kinds(), "world ui ");
}

}  // namespace
}  // namespace platform
