#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/position_item_spawner.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"

namespace Game {
namespace {

class AuraSensorTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        RegisterClawMachineLayoutReaders();
        pool_ = platform::GameObject::Create("Pool");
        auto* node = platform::GameObject::Create("Aura");
        platform::CircleCollider2DSettings circle;
        circle.collider.isTrigger = true;
        circle.radius = 1;
        circle_ = node->AddComponent<platform::CircleCollider2D>(circle);
        sensor_ = node->AddComponent<AuraSensor>(circle_);
        entered_ = sensor_->OnAuraEntering().Subscribe(
            [this](GrabbableItem& item) { entered_ids_.push_back(item.ItemEntity()->guid.value); });
    }
    void TearDown() override { platform::FrameLoop::ResetForTesting(); }

    static void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, 1.0 / 60); }

    // An item view held still at `at`; bound to an entity of id `guid` unless it is 0.
    GrabbableItem* View(int64_t guid, platform::Vector2 at) {
        const ItemEntity item(EntityId(guid), Id(1001), EntityId::Empty, 0);
        GrabbableItem* view = PositionItemSpawner::BuildView(item, *pool_);
        if (guid != 0)
            view->Inject(std::make_shared<ItemEntity>(EntityId(guid), Id(1001), EntityId::Empty, 0));
        auto* body = view->settings().rigidbody;
        body->SetGravityScale(0);
        body->SetPosition(at);
        body->SetSimulated(true);
        return view;
    }

    platform::ConsoleCapture quiet_{false};  // the views look up item rows no table holds here
    platform::GameObject* pool_ = nullptr;
    platform::CircleCollider2D* circle_ = nullptr;
    AuraSensor* sensor_ = nullptr;
    std::vector<int64_t> entered_ids_;
    platform::Subscription entered_;
};

// What enters the circle is reported once, if it is a bound view the filter accepts; staying or
// leaving reports nothing.
TEST_F(AuraSensorTest, ReportsEachAcceptedBoundViewOnceWhenItEnters) {
    sensor_->SetFilter([](const ItemEntity& item) { return item.guid.value != 3; });
    View(1, {0.5f, 0});   // inside, bound
    View(0, {-0.5f, 0});  // inside, never bound
    View(3, {0, 0.5f});   // inside, refused by the filter
    View(4, {5, 0});      // outside
    // A collider under a node without a view.
    auto* plain = platform::GameObject::Create("Plain");
    auto* shape = platform::GameObject::Create("Shape", plain);
    shape->AddComponent<platform::Rigidbody2D>()->SetGravityScale(0);
    shape->AddComponent<platform::BoxCollider2D>();
    Frame(5);
    EXPECT_EQ(entered_ids_, (std::vector<int64_t>{1}));
    Frame(30);  // staying raises nothing more
    EXPECT_EQ(entered_ids_, (std::vector<int64_t>{1}));
}

TEST_F(AuraSensorTest, AWiderRadiusTakesInAViewThatWasOutside) {
    View(7, {2.5f, 0});
    Frame(3);
    EXPECT_TRUE(entered_ids_.empty());
    sensor_->SetRadius(3);
    Frame(3);
    EXPECT_EQ(entered_ids_, (std::vector<int64_t>{7}));
}

}  // namespace
}  // namespace Game
