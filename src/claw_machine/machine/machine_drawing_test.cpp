#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/position_item_spawner.h"
#include "claw_machine/machine/testing/no_control_scheme.h"
#include "claw_machine/machine/water_controller.h"
#include "config/loader/loader.h"
#include "config/tables/battle/item_physic_config.h"
#include "kit/addresses/resource_utils.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/material_property_block.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world_sprites.h"
#include "platform/screen.h"

namespace Game {
namespace {

using platform::Vector2;
using platform::Vector3;
using Corners = std::array<Vector2, 4>;  // BL, TL, TR, BR, as a draw quad's

// The machine, a claw and items drawn as the battle's main camera sees them at the reference
// screen (1080 x 2160, orthographic size 10.8: 100 pixels a unit).
class MachineDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Config::Loader::ResetForTesting();
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        Config::Loader::Install(Config::Loader::BuildSet(store));
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        RegisterClawMachineLayoutReaders();
        platform::Screen::SetSize({platform::Screen::kReferenceWidth, platform::Screen::kReferenceHeight});
        platform::GameObject* cam = platform::GameObject::Create("MainCamera");
        cam->SetTag(platform::Camera::kMainCameraTag);
        camera_ = cam->AddComponent<platform::Camera>();
        host_ = platform::GameObject::Create("Battle");
    }
    void TearDown() override {
        Config::Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }

    static void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, 1.0 / 60); }

    Vector2 Screen(const platform::Transform& t, Vector2 local) const {
        const Vector3 s = camera_->WorldToScreenPoint(t.LocalToWorld().Apply(Vector3{local.x, local.y, 0}));
        return {s.x, s.y};
    }
    // A box of `size` about `centre` in `t`'s space, on screen.
    Corners Box(const platform::Transform& t, Vector2 centre, Vector2 size) const {
        const float x0 = centre.x - size.x / 2, x1 = centre.x + size.x / 2;
        const float y0 = centre.y - size.y / 2, y1 = centre.y + size.y / 2;
        return {Screen(t, {x0, y0}), Screen(t, {x0, y1}), Screen(t, {x1, y1}), Screen(t, {x1, y0})};
    }

    // Every renderer's quad this frame, with the renderer it came from (one quad each, in draw order).
    struct Drawn {
        const platform::SpriteRenderer* renderer;
        platform::DrawQuad quad;
    };
    std::vector<Drawn> DrawList() const {
        platform::DrawList list;
        platform::WorldSprites::Main().AppendDrawList(*camera_, list);
        std::vector<Drawn> out;
        size_t next = 0;
        for (const auto* r : platform::WorldSprites::Main().InDrawOrder()) {
            if (!r->sprite() || r->alpha() <= 0) continue;
            EXPECT_LT(next, list.quads.size());
            if (next >= list.quads.size()) break;
            out.push_back({r, list.quads[next++]});
        }
        EXPECT_EQ(next, list.quads.size());
        return out;
    }
    std::optional<platform::DrawQuad> QuadOf(const platform::SpriteRenderer* r) const {
        for (const auto& d : DrawList())
            if (d.renderer == r) return d.quad;
        return std::nullopt;
    }

    static void ExpectWithinAPixel(const Corners& drawn, const Corners& collider) {
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(drawn[i].x, collider[i].x, 1.0f) << "corner " << i;
            EXPECT_NEAR(drawn[i].y, collider[i].y, 1.0f) << "corner " << i;
        }
    }

    static ItemEntity Item(int32_t id) { return ItemEntity(EntityId(1), Id(id), EntityId::Empty, 0); }

    Testing::NoControlScheme scheme_;
    platform::Camera* camera_ = nullptr;
    platform::GameObject* host_ = nullptr;
};

// Each view shows its item's icon over its collider: filling a square one, square on the body of
// any other, also turned and scaled.
TEST_F(MachineDrawingTest, EveryItemSpriteCoversItsCollidersBoundsWithinAPixel) {
    const auto table = Config::Loader::ItemPhysicConfig();
    ASSERT_TRUE(table);
    for (const auto& [id, row] : table->Records()) {
        SCOPED_TRACE("item " + std::to_string(id.MainId()));
        GrabbableItem* view = PositionItemSpawner::BuildView(Item(id.MainId()), *host_);
        ASSERT_NE(view, nullptr);
        view->transform().SetPosition({1.5f, -2, 0});
        view->transform().SetLocalEulerAngles({0, 0, 30});
        const platform::SpriteRenderer* renderer = view->settings().renderer;
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->sprite(), nullptr);
        EXPECT_EQ(renderer->sprite()->name, ResourceUtils::GetItemIconAddress(id));
        EXPECT_EQ(renderer->sortingLayerName(), BattleSortingLayers::kItems);
        platform::GameObject* shape = view->gameObject().GetChild(0);
        Corners collider;
        if (auto* circle = shape->GetComponent<platform::CircleCollider2D>())
            collider =
                Box(shape->transform(), circle->offset(), {2 * circle->radius(), 2 * circle->radius()});
        else if (auto* box = shape->GetComponent<platform::BoxCollider2D>())
            collider = Box(shape->transform(), box->offset(), box->size());
        else
            FAIL() << "no collider";
        const auto quad = QuadOf(renderer);
        ASSERT_TRUE(quad);
        if (const platform::SpriteRenderer* body = view->settings().body) {
            // Not square: the body covers the collider, the icon sits square on its middle.
            const auto bodyQuad = QuadOf(body);
            ASSERT_TRUE(bodyQuad);
            ExpectWithinAPixel(bodyQuad->corners, collider);
            const auto& c = quad->corners;
            const float side0 = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
            const float side1 = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
            EXPECT_NEAR(side0, side1, 1.0f);
            EXPECT_NEAR((c[0].x + c[2].x) / 2, (collider[0].x + collider[2].x) / 2, 1.0f);
            EXPECT_NEAR((c[0].y + c[2].y) / 2, (collider[0].y + collider[2].y) / 2, 1.0f);
        } else {
            ExpectWithinAPixel(quad->corners, collider);
        }
        view->gameObject().SetActive(false);
        platform::GameObject::Destroy(&view->gameObject());
    }
}

// The walls, floor, chute, collector zone and the claw's anchor and arms are tinted quads over
// their colliders; the water spans its region's width and rises to the surface.
TEST_F(MachineDrawingTest, MachineAndClawPartsAreQuadsOverTheirColliders) {
    ClawMachine* machine = MakeClawMachine(*host_, {{ControlScheme::Joystick, &scheme_}});
    platform::GameObject* claw = platform::LayoutLoader::Instantiate("grabber_1", host_);
    ASSERT_NE(claw, nullptr);
    claw->transform().SetPosition({-2, 5, 0});
    Frame();
    std::multiset<std::string> covered;
    for (platform::GameObject* root : {&machine->gameObject(), claw})
        root->Visit(true, [&](const platform::GameObject& node) {
            const auto* r = node.GetComponent<platform::SpriteRenderer>();
            if (!r || node.name() == "Picture" || node.name() == "Dock") return true;
            if (node.GetComponent<GrabbableItem>()) return true;
            SCOPED_TRACE(node.name());
            EXPECT_EQ(r->sprite() ? r->sprite()->name : "", "machine_part");
            // The collider on the quad's own node, else the parent's that the node stands on.
            const platform::BoxCollider2D* box = node.GetComponent<platform::BoxCollider2D>();
            const platform::Transform* space = &node.transform();
            if (!box && node.parent()) {
                const Vector3 at = node.transform().localPosition();
                for (const auto& c : node.parent()->components())
                    if (auto* b = dynamic_cast<const platform::BoxCollider2D*>(c.get());
                        b && b->offset() == Vector2(at.x, at.y))
                        box = b;
                space = &node.parent()->transform();
            }
            EXPECT_NE(box, nullptr);
            if (!box) return true;
            const auto quad = QuadOf(r);
            EXPECT_TRUE(quad);
            if (quad) ExpectWithinAPixel(quad->corners, Box(*space, box->offset(), box->size()));
            covered.insert(node.name());
            return true;
        });
    EXPECT_EQ(covered, (std::multiset<std::string>{"Floor", "LeftWall", "RightWall", "RightHeader",
                                                   "ChuteFloor", "ChuteWall", "Lid", "ItemCollector",
                                                   "Anchor", "ArmQuad", "ArmQuad", "FootQuad", "FootQuad"}));

    // Full water: the picture spans the water region's width, from the pool's floor up to the
    // surface.
    machine->WaterController().SetWaterLevel(4);
    Frame(120);
    platform::GameObject* water = platform::FindByPath(&machine->gameObject(), "Water");
    ASSERT_NE(water, nullptr);
    const auto* region = platform::FindByPath(water, "Region")->GetComponent<platform::BoxCollider2D>();
    const auto* picture = platform::FindByPath(water, "Picture")->GetComponent<platform::SpriteRenderer>();
    const auto quad = QuadOf(picture);
    ASSERT_TRUE(quad);
    const Corners zone = Box(region->transform(), region->offset(), region->size());
    EXPECT_NEAR(quad->corners[0].x, zone[0].x, 1.0f);
    EXPECT_NEAR(quad->corners[2].x, zone[2].x, 1.0f);
    const float surface = Screen(water->transform(), {0, WaterController::TargetSurfaceOf(4)}).y;
    EXPECT_NEAR(quad->corners[2].y, surface, 1.0f);
    const auto* floor = platform::FindByPath(&machine->gameObject(), "Geometry/Floor")
                            ->GetComponent<platform::BoxCollider2D>();
    const float floorTop = Box(floor->transform(), floor->offset(), floor->size())[1].y;
    EXPECT_NEAR(quad->corners[0].y, floorTop, 1.0f);
    EXPECT_NEAR(zone[0].y, floorTop, 1.0f);  // the region starts at the floor too
    EXPECT_LT(quad->corners[0].y, surface - 100);
}

// On the real machine the water lifts: a lone light item (1010, density 0.4) lies on the floor
// with no water and floats at each level's surface, as its buoyancy puts it (four tenths of it
// under the surface); a heavy one (1001) stays on the floor at every level.
TEST_F(MachineDrawingTest, ALoneLightItemFloatsAtEachWaterLevel) {
    auto restingY = [&](int32_t id, int32_t level) {
        platform::FrameLoop::ResetForTesting();
        platform::GameObject* host = platform::GameObject::Create("Battle");
        ClawMachine* machine = MakeClawMachine(*host, {{ControlScheme::Joystick, &scheme_}});
        GrabbableItem* view = PositionItemSpawner::BuildView(Item(id), *host);
        view->transform().SetPosition({0, -4, 0});
        view->settings().rigidbody->SetSimulated(true);
        machine->WaterController().SetWaterLevel(level);
        Frame(600);
        const float y = view->transform().position().y;
        platform::GameObject::Destroy(host);
        return y;
    };
    platform::GameObject* probe = platform::GameObject::Create("Probe");
    ClawMachine* machine = MakeClawMachine(*probe, {{ControlScheme::Joystick, &scheme_}});
    const platform::Transform& water = platform::FindByPath(&machine->gameObject(), "Water")->transform();
    auto surfaceAt = [&](int32_t level) {
        return water.TransformPoint({0, WaterController::TargetSurfaceOf(level), 0}).y;
    };
    const float floorTop = surfaceAt(0);  // the water stands on the floor
    const auto* floor = platform::FindByPath(&machine->gameObject(), "Geometry/Floor")
                            ->GetComponent<platform::BoxCollider2D>();
    EXPECT_NEAR(floorTop, floor->transform().position().y + floor->size().y / 2, 1e-4f);
    std::vector<float> surfaces;
    for (int32_t level = 0; level <= 4; ++level) surfaces.push_back(surfaceAt(level));
    platform::GameObject::Destroy(probe);

    // A circle of radius r with four tenths of its area under water: its centre stands 0.157 r
    // above the surface.
    const float radius = 0.375f;
    const float dry = restingY(1010, 0), full = restingY(1010, 4);
    EXPECT_NEAR(dry, floorTop + radius, 0.02f);
    EXPECT_GT(full - dry, 1.0f);
    for (int32_t level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_NEAR(restingY(1010, level), surfaces[static_cast<size_t>(level)] + 0.157f * radius, 0.01f);
        EXPECT_NEAR(restingY(1001, level), restingY(1001, 0), 0.02f);
    }
}

// The world draws bottom up: machine, water, items, claw, whatever order things were made in.
TEST_F(MachineDrawingTest, OneFramesDrawListFollowsTheSortingLayers) {
    // The claw and an item made before the machine, another item after it.
    platform::GameObject* claw = platform::LayoutLoader::Instantiate("grabber_1", host_);
    GrabbableItem* early = PositionItemSpawner::BuildView(Item(1001), *host_);
    ClawMachine* machine = MakeClawMachine(*host_, {{ControlScheme::Joystick, &scheme_}});
    GrabbableItem* late = PositionItemSpawner::BuildView(Item(1038), *host_);
    machine->WaterController().SetWaterLevel(4);
    // In the water, which stands 2 deep on the floor at its full level.
    claw->transform().SetPosition({0, -4.2f, 0});
    early->transform().SetPosition({0, -4.7f, 0});
    late->transform().SetPosition({2, -4.2f, 0});
    Frame(120);

    const std::vector<std::string> layers{"Default", "Board", "Machine",   "Water",
                                          "Items",   "Claw",  "EnemyViews"};
    EXPECT_EQ(platform::WorldSprites::Main().sortingLayers(), layers);
    struct Row {
        const char* part;
        const char* layer;
    };
    const Row table[] = {
        {"Floor", "Machine"},   {"LeftWall", "Machine"},      {"ChuteWall", "Machine"},
        {"Lid", "Machine"},     {"ItemCollector", "Machine"}, {"Picture", "Water"},
        {"item 1001", "Items"}, {"item 1038", "Items"},       {"Dock", "Claw"},
        {"Anchor", "Claw"},     {"ArmQuad", "Claw"},          {"FootQuad", "Claw"},
    };
    auto partOf = [&](const platform::SpriteRenderer* r) -> std::string {
        if (r == early->settings().renderer) return "item 1001";
        if (r == late->settings().renderer) return "item 1038";
        return r->gameObject().name();
    };
    const auto drawn = DrawList();
    std::map<std::string, std::string> layerOf;
    int previous = -1;
    for (const auto& d : drawn) {
        const int index = platform::WorldSprites::Main().SortingLayerIndex(d.renderer->sortingLayerName());
        EXPECT_GE(index, previous) << partOf(d.renderer) << " drawn after a higher layer";
        previous = index;
        layerOf[partOf(d.renderer)] = d.renderer->sortingLayerName();
    }
    for (const auto& row : table) EXPECT_EQ(layerOf[row.part], row.layer) << row.part;

    // In pixels: the anchor covers the item under it, the items show through no water tint.
    auto renderer = platform::Renderer::CreateOffscreen(1080, 2160);
    platform::DrawList list;
    platform::WorldSprites::Main().AppendDrawList(*camera_, list);
    renderer->Clear(platform::Color::black());
    renderer->Draw(list);
    auto pixel = [&](Vector2 world) {
        const Vector3 s = camera_->WorldToScreenPoint({world.x, world.y, 0});
        return renderer->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const auto* anchor = platform::FindByPath(claw, "Anchor")->GetComponent<platform::SpriteRenderer>();
    EXPECT_EQ(anchor->color(), platform::Color::FromHex("#C0C4CC"));
    const platform::Color32 atAnchor = pixel({0, -4.2f});
    EXPECT_NEAR(atAnchor.r, 192, 1);
    EXPECT_NEAR(atAnchor.g, 196, 1);
    EXPECT_NEAR(atAnchor.b, 204, 1);
    const platform::Color32 icon = pixel({2.3f, -4.2f});  // the bar's own fill, beside its label
    const platform::Color32 water = pixel({-4, -4.2f});
    EXPECT_GT(water.b, water.r + 40);  // bluish
    EXPECT_LT(icon.b, icon.r + 40);
}

// The view's property block draws through the renderer's outline: a silhouette in the outline
// colour just outside the icon, none once the alpha is 0.
TEST_F(MachineDrawingTest, AnItemsOutlineIsDrawnAroundItsIcon) {
    GrabbableItem* view = PositionItemSpawner::BuildView(Item(1038), *host_);  // a 1 x 3 bar, scale 0.8
    view->transform().SetPosition({0, 0, 0});
    // A bar draws its outline around its body, under the square icon.
    platform::SpriteRenderer* sprite = view->settings().body;
    ASSERT_NE(sprite, nullptr);
    auto draw = [&](float outlineAlpha) {
        platform::MaterialPropertyBlock block;
        block.SetTexture("_MainTex", sprite->sprite()->texture);
        block.SetColor("_OutlineColor", platform::Color::red());
        block.SetFloat("_OutlineAlpha", outlineAlpha);
        sprite->SetPropertyBlock(block);
        auto renderer = platform::Renderer::CreateOffscreen(1080, 2160);
        platform::DrawList list;
        platform::WorldSprites::Main().AppendDrawList(*camera_, list);
        renderer->Clear(platform::Color::black());
        renderer->Draw(list);
        // Two pixels right of the bar's right edge (x 0.4), and inside it below its icon.
        return std::pair{renderer->ReadPixel(540 + 40 + 2, 1080), renderer->ReadPixel(540 - 30, 1080 + 80)};
    };
    const auto [outside, inside] = draw(1);
    EXPECT_GT(outside.r, 200);
    EXPECT_LT(outside.g, 60);
    EXPECT_NE(inside, outside);  // the body's own fill, not the outline
    const auto [bare, unchanged] = draw(0);
    EXPECT_EQ(bare, (platform::Color32{0, 0, 0, 255}));
    EXPECT_EQ(unchanged, inside);
}

}  // namespace
}  // namespace Game
