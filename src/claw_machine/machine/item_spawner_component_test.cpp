/*
 * Runs the spawner against inline templates and a small physics table, stepping the frame loop by
 * hand so that loads, copies and waits advance only when a test asks. Scripted random sources keep
 * shuffles in order, which makes positions and band counts exact numbers. The tests cover
 * placement, the timing of drops and spawns, bad input, and what cancellation and destruction
 * leave behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/item_spawner_component.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/item_physic_config.h"
#include "core/utilities/wrapper.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/random/testing/scripted_random_source.h"
#include "platform/scene/game_object.h"

namespace Game {
namespace {

using platform::Vector2;
constexpr double kFrame = 1.0 / 60;

// A view template the way the content tool writes them: body, circle, sprite and the item.
nlohmann::json ItemTemplate(const std::string& name, float radius) {
    using nlohmann::json;
    // The collider radius is set apart from the table's radius. Placement reads the table, so a
    // view may be planned with another size than its collider has.
    return json{{"name", name},
                {"components",
                 {{{"type", "Rigidbody2D"}, {"props", json::object()}},
                  {{"type", "CircleCollider2D"}, {"props", {{"radius", radius}}}},
                  {{"type", "SpriteRenderer"}, {"props", json::object()}},
                  {{"type", "GrabbableItem"}, {"props", json::object()}}}}};
}

// Gives each test a fresh frame loop, physics table and spawner on a node of its own. Templates
// exist for 1001 to 1003 only; the other ids serve the failure cases.
class ItemSpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        auto& catalogue = platform::AssetCatalogue::Main();
        // Points the catalogue at a folder that is not meant to exist, so templates come from the
        // inline entries registered below.
        catalogue.SetRoot(CLAWRUN_SOURCE_DIR "/src/claw_machine/machine/no_such_folder");
        // The readers are registered before any template is loaded, since the templates name
        // GrabbableItem among their components.
        RegisterClawMachineLayoutReaders();
        for (int id : {1001, 1002, 1003}) {
            const std::string address = "grabbabble_item_" + std::to_string(id);
            catalogue.Register(
                {address, "template", address + ".json", {{"inline", ItemTemplate(address, 0.5f)}}});
        }
        InstallTable(1, 1);
        host_ = platform::GameObject::Create("Machine");
        spawner_ = ItemSpawner::AddTo(*host_);
        // One frame for the new component before the test body begins.
        Frame();
    }
    void TearDown() override {
        // Lets go of the fixture's pointer first, so it does not keep the component beyond the
        // loop's reset. The loader is reset as well, or the table would carry over into the next
        // test.
        spawner_.reset();
        platform::FrameLoop::ResetForTesting();
        Config::Loader::ResetForTesting();
    }

    // Rows: 1001 radius 0.5, 1002 radius 0.2, 1003 radius 0.6, 1004 radius 4.6 (wider than the band).
    static void InstallTable(float smallest, float largest) {
        // Replaces the whole installed set, so a test may call it again to change sizes.
        // SmallestSize and LargestSize are set by hand and need not match the radii in the rows.
        auto table = std::make_shared<Config::ItemPhysicConfig>();
        std::vector<Config::ItemPhysicRecord> rows(4);
        const float radii[] = {0.5f, 0.2f, 0.6f, 4.6f};
        for (int i = 0; i < 4; ++i) {
            rows[i].id = Id(1001 + i);
            rows[i].colliderType = ColliderType::Circle;
            rows[i].radius = radii[i];
        }
        EXPECT_FALSE(table->SetRecords(rows).IsErr());
        table->SmallestSize = smallest;
        table->LargestSize = largest;
        auto set = std::make_shared<Config::TableSet>();
        set->ItemPhysicConfig = table;
        Config::Loader::Install(set);
    }

    static void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, kFrame); }
    static int64_t FrameCount() { return platform::FrameLoop::Main().FrameCount(); }

    // Tests for completion before each frame, so a finished task runs none. The limit of 600
    // frames is 10 seconds of loop time. A failed ASSERT here leaves only this helper, so callers
    // check the task's state themselves.
    template <class T>
    static void RunUntilDone(T& task, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Frame();
        ASSERT_TRUE(task.IsCompleted());
    }

    // Guids count up from firstGuid, so Items(20, 1001, 200) holds 200 to 219. All items share one
    // configId and so one template.
    static ItemList Items(int count, int configId = 1001, int64_t firstGuid = 1) {
        ItemList items;
        for (int i = 0; i < count; ++i)
            items.push_back(
                std::make_shared<ItemEntity>(EntityId(firstGuid + i), Id(configId), EntityId::Empty, 0));
        return items;
    }
    // Boxed in a shared pointer, so a test can keep it and read the stream's state after the drop.
    static AnimationClip::RandomWrapper Box(uint32_t state) {
        return std::make_shared<Quendar::Core::Wrapper<platform::RandomStream>>(
            platform::RandomStream(state));
    }
    // Rethrows to reach the message, so it needs a stored exception. As part of an ASSERT message
    // it is evaluated only once that assertion has failed.
    static std::string What(const std::exception_ptr& e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            return x.what();
        }
    }
    // The views log their missing item rows; the spawner's own lines are looked for among them.
    static bool HasError(const platform::ConsoleCapture& capture, const std::string& text) {
        // Reports the missing text itself, so a failing test shows what was looked for and not
        // just a false value.
        for (const auto& line : capture.Texts(platform::ConsoleLevel::Error))
            if (line.find(text) != std::string::npos) return true;
        ADD_FAILURE() << "no error line with: " << text;
        return false;
    }
    // Counts from the node, not from the spawner, and so still works after the spawner component
    // is destroyed.
    size_t ViewsUnderSpawner() const { return host_->GetComponentsInChildren<GrabbableItem>().size(); }

    // Keeps the views' own lines (no item table here) out of the test output.
    platform::ConsoleCapture quiet_{false};
    // Not owned here; the node belongs to the scene.
    platform::GameObject* host_ = nullptr;
    std::shared_ptr<ItemSpawner> spawner_;
};

TEST_F(ItemSpawnerTest, SettingsCompareAndHashFieldByField) {
    using S = ItemSpawner::Settings;
    const S base = S::Default();
    EXPECT_EQ(base.itemSpawnPosition, (ItemSpawner::ItemSpawnRandomPositionRange{-4.5f, 4.5f, 3.5f}));
    EXPECT_EQ(base.batchSize, 10);
    EXPECT_EQ(base.offsetYFromBottom, 0.5f);
    EXPECT_EQ(base.delayBetweenBatches, 0.3f);
    // Five copies that each differ from the base in one field, so a field left out of the
    // comparison or the hash shows up alone.
    std::vector<S> changed(5, base);
    changed[0].itemSpawnPosition.minX = -4;
    changed[1].itemSpawnPosition.y = 3;
    changed[2].batchSize = 11;
    changed[3].offsetYFromBottom = 0.4f;
    changed[4].delayBetweenBatches = 0.2f;
    std::unordered_set<size_t> hashes{base.Hash()};
    for (const auto& s : changed) {
        EXPECT_NE(s, base);
        hashes.insert(s.Hash());
    }
    // The base and the five variants: six different hashes mean that each change reached the hash.
    EXPECT_EQ(hashes.size(), 6u);
    EXPECT_EQ(S::Default().Hash(), base.Hash());
    // The editor outline only holds its switch and its corners; the game draws nothing.
    auto outlineTable = std::make_shared<Config::ItemPhysicConfig>();
    // Differs from the installed table's LargestSize of 1. The top corners at 3.5 + 2 = 5.5 show
    // that the outline reads its own table.
    outlineTable->LargestSize = 2;
    spawner_->SetItemPhysicConfig(outlineTable);
    EXPECT_FALSE(spawner_->IsShownItemSpawnPositionRangeOutline());
    spawner_->ShowItemSpawnPositionRangeOutline();
    EXPECT_TRUE(spawner_->IsShownItemSpawnPositionRangeOutline());
    spawner_->HideItemSpawnPositionRangeOutline();
    EXPECT_FALSE(spawner_->IsShownItemSpawnPositionRangeOutline());
    EXPECT_EQ(spawner_->ItemSpawnPositionRangeOutline(),
              (std::vector<Vector2>{{-4.5f, 3.5f}, {4.5f, 3.5f}, {4.5f, 5.5f}, {-4.5f, 5.5f}}));
    // The range's hash is order-sensitive: swapping the bounds is another range.
    EXPECT_NE((ItemSpawner::ItemSpawnRandomPositionRange{1, 2, 0}).Hash(),
              (ItemSpawner::ItemSpawnRandomPositionRange{2, 1, 0}).Hash());
}

// Fixes the exact centres for a known stream state, and checks that the caller's stream is not
// advanced.
TEST_F(ItemSpawnerTest, PositionsComeFromTwentyCirclesAndLeaveTheRunStreamAlone) {
    platform::testing::ScopedScriptedRandom keepOrder;
    const platform::RandomStream state(0);
    // State 0 with the unit sizes: rows at 3.5 + 3j, the first under the floor.
    auto three = spawner_->GetRandomPositionsInPool(Items(3), state);
    // The band starts at -4.5, so a circle of radius 0.5 has its first centre at -4, and its
    // neighbours follow one diameter apart.
    EXPECT_EQ(three, (std::vector<Vector2>{{-4, 6.5f}, {-3, 6.5f}, {-2, 6.5f}}));
    EXPECT_EQ(spawner_->GetRandomPositionsInPool(Items(3, 1002), state), three);  // radius 0.2 is 0.5
    // More items than the twenty circles of the padded case: each still gets a centre.
    EXPECT_EQ(spawner_->GetRandomPositionsInPool(Items(25), state).size(), 25u);
    EXPECT_EQ(state.state, 0u);

    // A scripted shuffle hands the circles out in another order.
    platform::testing::ScopedScriptedRandom swapFirstTwo({}, {1});
    // Slot 0 draws 1 and swaps with slot 1, while later slots keep their place. The first two
    // centres, -4 and -3, come out as -3 and -4.
    EXPECT_EQ(spawner_->GetRandomPositionsInPool(Items(2), state),
              (std::vector<Vector2>{{-3, 6.5f}, {-4, 6.5f}}));

    // A circle wider than the band has no place.
    ItemList wide = Items(1, 1004);
    // Radius 4.6 is 9.2 across, while the band from -4.5 to 4.5 is 9 wide.
    EXPECT_TRUE(spawner_->GetRandomPositionsInPool(wide, state).empty());
}

// No frame is run, so both tasks must complete within the call itself, before any template is
// requested.
TEST_F(ItemSpawnerTest, EmptyInputsLoadAndWaitForNothing) {
    auto drop = spawner_->DropItemsIntoPoolAsync({}, Box(1), {});
    auto spawn = spawner_->SpawnItemsIntoPoolAsync({}, {});
    ASSERT_TRUE(drop.IsCompletedSuccessfully());
    ASSERT_TRUE(spawn.IsCompletedSuccessfully());
    EXPECT_TRUE(drop.Result().empty());
    EXPECT_TRUE(spawn.Result().empty());
    EXPECT_EQ(platform::Assets::Main().LoadedCount(), 0u);
    EXPECT_EQ(spawner_->HeldTemplateCount(), 0u);
}

// One drop and what it should show. The counts list eleven bands, the default batchSize of 10 and
// the one above.
struct BandCase {
    const char* name;
    int items;
    uint32_t state;
    // Table sizes for the case: smallest sets the row step of the placement, largest divides the
    // band height when the wait is computed.
    float smallest, largest;
    std::vector<int32_t> counts;  // per band
    double wait;                  // after each band
    float lowestY;                // of the views before they fall
    float highestY;
};

// The third case can be worked by hand: centres from 6.5 to 12.5 make bands 0.6 high, so 9.5 is
// the upper bound of band 4 and 12.5 that of band 9. The wait is 0.3 * 0.6 / 1.5 = 0.12 seconds.
TEST_F(ItemSpawnerTest, ADropLetsElevenBandsFallInOrderWithTheirWaits) {
    const BandCase cases[] = {
        {"one item", 1, 2463534242u, 1, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 4.0f, 4.0f},
        {"one shared y", 3, 0, 1, 1, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 4.0f, 4.0f},
        // State 0, rows 3 apart: 9 at 6.5, 9 at 9.5 (a band border), 2 at 12.5, a heap 6 high.
        {"a heap 6 high", 20, 0, 1, 1.5f, {9, 0, 0, 0, 9, 0, 0, 0, 0, 2, 0}, 0.12, 4.0f, 4.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallTable(c.smallest, c.largest);
        platform::testing::ScopedScriptedRandom keepOrder;
        std::vector<double> released;
        std::vector<size_t> viewsAtRelease;
        // Notes the loop time and the number of views at each release. The subscription ends with
        // the loop body, before the vectors it writes to are gone.
        auto trace = ItemSpawner::TraceBands([&](const ItemSpawner::Band&) {
            released.push_back(platform::FrameLoop::Main().Time());
            viewsAtRelease.push_back(ViewsUnderSpawner());
        });
        const ItemList items = Items(c.items, 1001, 100);
        auto random = Box(c.state);
        auto drop = spawner_->DropItemsIntoPoolAsync(items, random, {});
        // Every band is made before the first falls, unsimulated and in the strip above the line.
        std::vector<GrabbableItem*> views;
        // Stops in the frame that releases band 0, so the heights below are those of the strip
        // before the views have fallen any distance.
        for (int i = 0; i < 30 && released.empty(); ++i) Frame();
        views = host_->GetComponentsInChildren<GrabbableItem>();
        float low = 1e9f, high = -1e9f;
        for (auto* view : views) {
            const float y = view->transform().position().y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        // The lowest view starts at the spawn line plus the margin, 3.5 + 0.5, however high the
        // heap was.
        EXPECT_FLOAT_EQ(low, c.lowestY);
        EXPECT_NEAR(high, c.highestY, 1e-4);
        RunUntilDone(drop);
        ASSERT_TRUE(drop.IsCompletedSuccessfully()) << What(drop.Error());
        // The placement worked on a copy, so the boxed stream must still hold its first state.
        EXPECT_EQ(random->value.state, c.state);
        // Eleven releases have ten waits between them, and each may run over by up to one frame.
        EXPECT_NEAR(released.back() - released.front(), 10 * c.wait, 10 * kFrame);

        const auto& bands = spawner_->LastDropBands();
        ASSERT_EQ(bands.size(), 11u);
        std::vector<int32_t> counts;
        for (const auto& b : bands) {
            counts.push_back(b.count);
            EXPECT_NEAR(b.wait, c.wait, 1e-6);
        }
        EXPECT_EQ(counts, c.counts);
        // The same number at each release shows that no view was made after the first band fell.
        for (size_t k = 0; k < viewsAtRelease.size(); ++k) EXPECT_EQ(viewsAtRelease[k], views.size());
        // Each wait lasts its scaled time, counted in whole frames: 0 s at most one frame, 0.12 s
        // eight frames of 1/60 s.
        ASSERT_EQ(released.size(), 11u);
        for (size_t k = 1; k < released.size(); ++k) {
            const double gap = released[k] - released[k - 1];
            // A wait may not end early, and may end late only by the rest of a frame.
            EXPECT_GE(gap, c.wait - 1e-9) << k;
            EXPECT_LE(gap, c.wait + kFrame + 1e-9) << k;
        }
        const double last = released.back();
        RunUntilDone(drop);
        // The task is complete by now, so this compares the end of the drop with the last release:
        // a wait must lie between them.
        EXPECT_GE(platform::FrameLoop::Main().Time() - last, c.wait - 1e-9);  // the last band waits too

        // Each entity once, each view bound to its entity and falling now.
        const auto& result = drop.Result();
        ASSERT_EQ(result.size(), items.size());
        std::set<int64_t> ids;
        for (const auto& [id, view] : result) {
            ids.insert(id.value);
            EXPECT_EQ(view->gameObject().parent(), host_);
            EXPECT_TRUE(view->settings().rigidbody->simulated());
        }
        // A set of guids as large as the input means that no entity was left out or returned
        // twice.
        EXPECT_EQ(ids.size(), items.size());
        // Clears the node for the next case, which counts and measures all views under it. The
        // frame lets the destruction take effect.
        for (auto* view : views) platform::GameObject::Destroy(&view->gameObject());
        Frame();
    }
}

TEST_F(ItemSpawnerTest, ASpawnMakesGroupsOfFiveAtTheStoredPlacesAndStartsEachGroupAtOnce) {
    ItemList items = Items(12, 1002);
    // Two rows of six: x runs from -3 to 3 in steps of 1.2, y is -2 for the first row and 0 for
    // the second.
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->temporaryData->position = {static_cast<float>(i % 6) * 1.2f - 3,
                                             -2.0f + static_cast<float>(i / 6) * 2};
    // Copied before the spawn, so the comparison does not depend on what the entities hold
    // afterwards.
    std::vector<Vector2> stored;
    for (const auto& item : items) stored.push_back(item->temporaryData->position);
    auto spawn = spawner_->SpawnItemsIntoPoolAsync(items, {});
    std::vector<size_t> made;
    std::vector<size_t> simulated;
    std::map<const GrabbableItem*, Vector2> madeAt;
    // Samples once per frame. The two lists below are therefore the state after frame 1, 2, 3 and
    // 4.
    for (int i = 0; i < 10 && !spawn.IsCompleted(); ++i) {
        Frame();
        size_t moving = 0;
        const auto views = host_->GetComponentsInChildren<GrabbableItem>();
        for (auto* view : views) {
            moving += view->settings().rigidbody->simulated() ? 1 : 0;
            const auto p = view->transform().position();
            // emplace ignores a key it already has, so this keeps the place of the first sighting,
            // when the view was not simulated yet.
            madeAt.emplace(view, Vector2{p.x, p.y});
        }
        made.push_back(views.size());
        simulated.push_back(moving);
    }
    ASSERT_TRUE(spawn.IsCompletedSuccessfully()) << What(spawn.Error());
    // Loaded in the first frame; each group is made at once and ready the frame after.
    EXPECT_EQ(made, (std::vector<size_t>{5, 10, 12, 12}));
    // One frame behind the views made: a group of five appears unsimulated, and is switched on in
    // the frame that makes the next group. The last step adds the remaining 2.
    EXPECT_EQ(simulated, (std::vector<size_t>{0, 5, 10, 12}));
    const auto& result = spawn.Result();
    ASSERT_EQ(result.size(), 12u);
    for (size_t i = 0; i < result.size(); ++i) {
        // Results come in input order, although the items were made in groups.
        EXPECT_EQ(result[i].first, items[i]->guid);
        EXPECT_EQ(madeAt.at(result[i].second), stored[i]) << i;
        EXPECT_EQ(result[i].second->ItemEntity(), items[i]);
    }
}

// Each block uses its own guids, so an id found in a message points to the item of that block.
TEST_F(ItemSpawnerTest, BadInputFailsOrLogsNamingTheItem) {
    platform::testing::ScopedScriptedRandom keepOrder;
    {
        SCOPED_TRACE("an address missing from the catalogue");
        platform::ConsoleCapture capture;
        ItemList items = Items(2, 1001);
        // One bad id among good ones is enough: the drop loads all templates first and faults as a
        // whole.
        items.push_back(std::make_shared<ItemEntity>(EntityId(9), Id(1099), EntityId::Empty, 0));
        auto drop = spawner_->DropItemsIntoPoolAsync(items, Box(0), {});
        RunUntilDone(drop);
        ASSERT_TRUE(drop.IsFaulted());
        EXPECT_NE(What(drop.Error()).find("grabbabble_item_1099"), std::string::npos) << What(drop.Error());
        // No physics row: the table says so, and the main id names the address.
        EXPECT_TRUE(HasError(capture, "Key 1099 not found in"));
        // Stays failed for the spawner's life, also for a spawn.
        auto again = spawner_->SpawnItemsIntoPoolAsync({items[2]}, {});
        // The failed handle stays in the spawner's cache, so waiting on it again gives the same
        // error without a new load.
        RunUntilDone(again);
        EXPECT_TRUE(again.IsFaulted());
        EXPECT_NE(What(again.Error()).find("grabbabble_item_1099"), std::string::npos);
    }
    {
        SCOPED_TRACE("a duplicate entity");
        ItemList items = Items(2, 1001, 50);
        // The same entity twice, so guid 50 meets itself when the third view is added to the
        // result.
        items.push_back(items[0]);
        auto spawn = spawner_->SpawnItemsIntoPoolAsync(items, {});
        RunUntilDone(spawn);
        ASSERT_TRUE(spawn.IsFaulted());
        EXPECT_NE(What(spawn.Error()).find("50"), std::string::npos) << What(spawn.Error());
    }
    {
        SCOPED_TRACE("a restored item without a finite position");
        platform::ConsoleCapture capture;
        ItemList items = Items(1, 1001, 60);
        // One coordinate that is not finite is enough: the finite y of 1 is replaced along with x.
        items[0]->temporaryData->position = {std::numeric_limits<float>::quiet_NaN(), 1};
        auto spawn = spawner_->SpawnItemsIntoPoolAsync(items, {});
        RunUntilDone(spawn);
        ASSERT_TRUE(spawn.IsCompletedSuccessfully());
        const auto p = spawn.Result()[0].second->transform().position();
        // The middle of -4.5 and 4.5, and on the next line the spawn line plus the margin, 3.5 +
        // 0.5.
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 4.0f);
        EXPECT_TRUE(HasError(capture, "Item 60 has no finite position"));
    }
    {
        SCOPED_TRACE("a circle wider than the band");
        // Without this template the drop would fail while loading and never reach the placement.
        platform::AssetCatalogue::Main().Register(
            {"grabbabble_item_1004", "template", "w.json", {{"inline", ItemTemplate("wide", 0.5f)}}});
        platform::ConsoleCapture capture;
        // 21 circles and no padding: the wide one, last in the (kept) order, has no centre.
        ItemList items = Items(20, 1001, 200);
        // Its row in the table has radius 4.6, and that decides the placement, although the
        // template's collider is 0.5.
        items.push_back(std::make_shared<ItemEntity>(EntityId(79), Id(1004), EntityId::Empty, 0));
        auto drop = spawner_->DropItemsIntoPoolAsync(items, Box(0), {});
        RunUntilDone(drop);
        ASSERT_TRUE(drop.IsCompletedSuccessfully()) << What(drop.Error());
        EXPECT_EQ(drop.Result().size(), 21u);
        EXPECT_TRUE(HasError(capture, "Items without room in the spawn band, dropped above the heap: 79"));
        // Over the band's middle, above the others.
        const auto p = drop.Result().back().second;
        // The stacked item has the highest centre, so it is taken in the last band that has any
        // items and ends the result.
        EXPECT_EQ(drop.Result().back().first, EntityId(79));
        EXPECT_EQ(p->transform().position().x, 0);
        for (const auto& [id, view] : drop.Result())
            EXPECT_LE(view->transform().position().y, p->transform().position().y);
    }
}

// Cancels while bands are still waiting to fall, then destroys only the spawner component and
// leaves its node in place.
TEST_F(ItemSpawnerTest, ACancelledDropLeavesItsViewsAndTheSpawnerReleasesItsTemplates) {
    platform::CancellationTokenSource cancel;
    auto drop = spawner_->DropItemsIntoPoolAsync(Items(20), Box(0), cancel.Token());
    while (ViewsUnderSpawner() < 20 && !drop.IsCompleted()) Frame();
    // One more frame after the views appear, so that the cancellation arrives once the drop has
    // moved on from making them.
    Frame();
    cancel.Cancel();
    Frame();
    ASSERT_TRUE(drop.IsCanceled());
    // A cancelled drop does not destroy what it made: all 20 views are still under the node, and
    // the template is still held.
    EXPECT_EQ(ViewsUnderSpawner(), 20u);
    EXPECT_GT(platform::Assets::Main().ReferenceCount("grabbabble_item_1001"), 0);
    // Twenty items with one configId share a single address, and so a single handle.
    EXPECT_EQ(spawner_->HeldTemplateCount(), 1u);
    platform::GameObject::Destroy(spawner_.get());
    Frame();
    // The fixture still holds spawner_, so the destructor has not run and the release must have
    // come from OnDestroy.
    EXPECT_EQ(platform::Assets::Main().ReferenceCount("grabbabble_item_1001"), 0);
    // The views are children of the node, not of the component, and outlive both the spawner and
    // its hold on the template.
    EXPECT_EQ(ViewsUnderSpawner(), 20u);
}

}  // namespace
}  // namespace Game
