/*
 * Checks which items the counter accepts, using real config and assets but a usage binding with a
 * single entry. Each case builds an item view, injects its entity and passes the view's collider
 * straight to IsValidItem, so no physics step or zone is involved. The loader, binder and frame
 * loop are global state, which is why the fixture resets them.
 */
#include "claw_machine/machine/item_counter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/position_item_spawner.h"
#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/game_object.h"
#include "run/item_usage.h"

namespace Game {
namespace {

using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;

// Does nothing when run; the test only needs a usage to exist under the key.
struct NoUsage final : IItemUsage {
    void Execute(BaseGameplayModeData&, EventContext&) override {}
};

class ItemCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Config::Loader::ResetForTesting();
        // The config set has to be installed before any view is built from an item id.
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        Config::Loader::Install(Config::Loader::BuildSet(store));
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        RegisterClawMachineLayoutReaders();
        // Only item 1001's usage is served.
        Binder<IItemUsage>::Register("item_1001", [] { return std::make_shared<NoUsage>(); });
        // Init follows the registration above, so item 1001 has a usage by the time the predicate
        // asks.
        Binded<IItemUsage>::Init(std::make_shared<Config::ItemUsageBinder>());
    }
    // Clears the bindings as well, so the lone 1001 usage does not leak into other tests.
    void TearDown() override {
        Binded<IItemUsage>::ResetForTesting();
        Binder<IItemUsage>::ResetForTesting();
        Config::Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
};

// A counted item is queued only when the rules can use it: a trigger key alone is not enough.
TEST_F(ItemCounterTest, OnlyItemsTheRulesCanQueueGoIntoItems) {
    struct Case {
        int32_t id;
        bool queued;
    };
    const Case cases[] = {
        {1001, true},   // its usage is served
        {1002, false},  // a trigger key no usage or passive logic serves
        {1010, false},  // no trigger key
    };
    auto* parent = platform::GameObject::Create("Pool");
    // Default settings suffice: the tag is "Item", the predicate is IsQueueable, and the null zone
    // is not read by IsValidItem.
    ItemCounter counter;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id));
        auto item = std::make_shared<ItemEntity>(EntityId(c.id), Id(c.id), EntityId::Empty, 0);
        GrabbableItem* view = PositionItemSpawner::BuildView(*item, *parent);
        // Without an injected entity IsValidItem returns false early and leaves `entity` null,
        // which would fail the last check.
        view->Inject(item);
        auto* collider = view->gameObject().GetComponentInChildren<platform::Collider2D>();
        ASSERT_NE(collider, nullptr);
        std::shared_ptr<ItemEntity> entity;
        // For 1002 the tag, body and view all pass and only the predicate refuses, so the result
        // is false with `entity` set.
        EXPECT_EQ(counter.IsValidItem(*collider, entity), c.queued);
        EXPECT_NE(entity, nullptr);  // counted in AllItems either way
    }
}

}  // namespace
}  // namespace Game
