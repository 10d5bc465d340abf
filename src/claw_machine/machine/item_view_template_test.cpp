/*
 * Builds item views and claws from their templates and compares the resulting scene nodes with the
 * item table and the layers they should use. Item views come from PositionItemSpawner, which looks
 * up the row and template for an item's id, while claws are instantiated straight from their
 * layout address. The loader, asset catalogue and frame loop are global, so the asset root and
 * layout readers must be set up before anything is built. Only the test that reads table rows
 * installs a config set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/position_item_spawner.h"
#include "config/loader/loader.h"
#include "config/tables/battle/item_physic_config.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/layout_dirty.h"

namespace Game {
namespace {

class ItemViewTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Config::Loader::ResetForTesting();
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        RegisterClawMachineLayoutReaders();
        parent_ = platform::GameObject::Create("Pool");
    }
    void TearDown() override {
        Config::Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }

    // Every item shares guid 1, which is enough here because views are built one at a time and
    // never pooled.
    static ItemEntity Item(int32_t id) { return ItemEntity(EntityId(1), Id(id), EntityId::Empty, 0); }

    platform::GameObject* parent_ = nullptr;
};

// Every shipped row's view is built from its template: what the spawner used to build in code.
TEST_F(ItemViewTemplateTest, EveryShippedRowsViewHasTheRowsBodyShapeAndScale) {
    platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
    Config::Loader::Install(Config::Loader::BuildSet(store));
    const auto table = Config::Loader::ItemPhysicConfig();
    ASSERT_TRUE(table);
    int circles = 0, boxes = 0;
    // Goes through the whole table, so a newly added row is checked without touching this test;
    // the trace names the item that fails.
    for (const auto& [id, row] : table->Records()) {
        SCOPED_TRACE("item " + std::to_string(id.MainId()));
        GrabbableItem* view = PositionItemSpawner::BuildView(Item(id.MainId()), *parent_);
        ASSERT_NE(view, nullptr);
        // Only x and y take the row's scale: a row with 0.8 gives (0.8, 0.8, 1).
        EXPECT_EQ(view->transform().localScale(), (platform::Vector3{row.scale, row.scale, 1}));
        // The view must remember its starting scale as built from the row, not the template's
        // scale from before that.
        EXPECT_EQ(view->originalScale(), view->transform().localScale());
        auto* body = view->settings().rigidbody;
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType(), platform::RigidbodyType2D::Dynamic);
        EXPECT_FALSE(body->simulated());  // the spawner starts it once placed
        ASSERT_NE(view->settings().renderer, nullptr);
        EXPECT_EQ(view->settings().renderer->sharedMaterial(), SharedItemMaterial());
        // A view whose bounds are not square has a body under its square icon, on the same material.
        const bool square = row.colliderType == ColliderType::Circle || row.size.x == row.size.y;
        // The collider's node is always one child. A 1 x 3 box needs a second for its body, while
        // a circle or a 2 x 2 box stays at one.
        ASSERT_EQ(view->gameObject().childCount(), square ? 1u : 2u);
        if (!square) {
            ASSERT_NE(view->settings().body, nullptr);
            EXPECT_EQ(view->settings().body->sharedMaterial(), SharedItemMaterial());
        }
        // The collider's node must be the first child, also when a body node is present.
        platform::GameObject* shape = view->gameObject().GetChild(0);
        EXPECT_EQ(shape->tag(), "Item");
        EXPECT_EQ(shape->layer(), ClawMachineLayout::kItemLayer);
        if (row.colliderType == ColliderType::Circle) {
            auto* circle = shape->GetComponent<platform::CircleCollider2D>();
            ASSERT_NE(circle, nullptr);
            // Radius, size and density are the row's plain values. The scale sits on the root, so
            // multiplying it in here as well would apply it twice.
            EXPECT_EQ(circle->radius(), row.radius);
            EXPECT_EQ(circle->density(), row.density);
            ++circles;
        } else {
            auto* box = shape->GetComponent<platform::BoxCollider2D>();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->size(), row.size);
            EXPECT_EQ(box->density(), row.density);
            ++boxes;
        }
        // Removed before the next row, so views do not pile up under the shared parent.
        platform::GameObject::Destroy(&view->gameObject());
    }
    // Both shapes must turn up in the table, or one branch above would pass without having checked
    // anything.
    EXPECT_GT(circles, 0);
    EXPECT_GT(boxes, 0);
}

// Covers two different failures: 9000 has no template registered, so building stops at once, while
// 9001 builds a node that turns out to lack the needed component.
TEST_F(ItemViewTemplateTest, AMissingOrWrongTemplateFailsNamingTheAddress) {
    auto& catalogue = platform::AssetCatalogue::Main();
    // Registered inline with just a name and an empty transform, so it is a valid layout whose
    // root carries no GrabbableItem.
    catalogue.Register({"grabbabble_item_9001",
                        "template",
                        "none.json",
                        {{"inline", {{"name", "Plain"}, {"transform", nlohmann::json::object()}}}}});
    struct Case {
        int32_t id;
        const char* says;
    };
    const Case cases[] = {
        {9000, "The item template \"grabbabble_item_9000\" could not be built"},
        {9001, "The item template \"grabbabble_item_9001\" has no GrabbableItem on its root."},
    };
    for (const auto& c : cases) {
        try {
            PositionItemSpawner::BuildView(Item(c.id), *parent_);
            // A non-fatal failure, so the other case still runs when one wrongly succeeds.
            ADD_FAILURE() << "built a view for " << c.id;
        } catch (const std::exception& e) {
            // Looks for the text anywhere in the message, so the error may add further detail
            // around it.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // One frame runs before the count, so that nodes whose removal waits for the frame loop are
    // gone by then.
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
    EXPECT_EQ(parent_->childCount(), 0u);  // nothing half built stays behind
}

// The claws are world objects: were a claw node a UI node, each pose the physics writes to it
// would mark the UI layout dirty and rebuild it every frame, though nothing of the claw is laid out.
TEST_F(ItemViewTemplateTest, ShippedClawsAreWorldNodesSoMovingThemLeavesTheLayoutAlone) {
    for (const char* address : {"grabber_1", "grabber_2", "grabber_3"}) {
        SCOPED_TRACE(address);
        platform::GameObject* claw = platform::LayoutLoader::Instantiate(address, parent_);
        ASSERT_NE(claw, nullptr);
        int nodes = 0;
        claw->Visit(true, [&](const platform::GameObject& node) {
            ++nodes;
            // Checked on each visited node, because a single UI node deep in the claw would be
            // enough to dirty the layout.
            EXPECT_TRUE(node.transform().stampsTellChanges()) << node.name() << " is a UI node";
            return true;
        });
        // Guards against a claw that loads nearly empty, for which the check on each node would
        // pass too easily.
        EXPECT_GE(nodes, 5);  // root, dock, anchor, two arms
        // Taken after the claw is built, since only the moves below are being judged. Moving the
        // root and turning each direct child must leave this number as it is.
        const uint64_t layout = platform::LayoutDirty::Generation();
        claw->transform().SetPosition({1, 2, 0});
        for (size_t i = 0; i < claw->childCount(); ++i)
            claw->GetChild(i)->transform().SetLocalEulerAngles({0, 0, 10});
        EXPECT_EQ(platform::LayoutDirty::Generation(), layout);
        platform::GameObject::Destroy(claw);
    }
}

}  // namespace
}  // namespace Game
