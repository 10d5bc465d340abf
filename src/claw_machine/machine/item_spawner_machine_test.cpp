/*
 * Drops, clears and respawns items on a real claw machine, checking when bands of items fall, how
 * the claw's collision layer changes and where the items come to rest. The fixture imports the
 * item physics table from data files, installs it in the global loader, builds the machine and
 * hangs a spawner under it. Nothing advances by itself: the drop, clear and spawn tasks move on
 * only as a test runs frames. The frame loop, config loader and shared random are global, so
 * teardown resets them for the next test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/grabber_interfaces.h"
#include "claw_machine/machine/item_spawner_component.h"
#include "claw_machine/machine/testing/no_control_scheme.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/item_physic_config.h"
#include "core/utilities/wrapper.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/random/shared_random.h"
#include "platform/scene/game_object.h"

namespace Game {
namespace {

using L = ClawMachineLayout;
constexpr double kFrame = 1.0 / 60;

// The open is not checked: a file that cannot be read comes back as empty text. Binary mode keeps
// the line endings as they are on disk.
std::string ReadShipped(const std::string& file) {
    std::ifstream in(std::string(CLAWRUN_SOURCE_DIR) + "/data/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real machine with the scene's spawner over the shipped item bodies and templates.
class ItemSpawnerMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        // A fixed seed gives each run the same shared random sequence, so a failure can be
        // repeated.
        platform::SharedRandom::InitState(7);
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        RegisterClawMachineLayoutReaders();
        auto table = std::make_shared<Config::ItemPhysicConfig>();
        table->serializerType = Config::SerializerType::Csv;
        table->SetAssetPath("Configuration/ItemPhysic");
        // A fatal failure here leaves SetUp at once, and gtest then skips the test body but still
        // runs TearDown.
        ASSERT_FALSE(table->TryImport(ReadShipped("Configuration/ItemPhysic.csv")).IsErr());
        ASSERT_FALSE(table->TryImportSizes(ReadShipped("Configuration/ItemPhysic.meta.json")).IsErr());
        auto set = std::make_shared<Config::TableSet>();
        set->ItemPhysicConfig = table;
        Config::Loader::Install(set);

        host_ = platform::GameObject::Create("Battle");
        machine_ = MakeClawMachine(*host_, {{ControlScheme::Joystick, &scheme_}});
        // The spawner's node is a child of the machine's, and the item views are in turn made
        // under the spawner's node, which the tests below count on.
        spawner_ = ItemSpawner::AddTo(*platform::GameObject::Create("ItemSpawner", &machine_->gameObject()));
        machine_->SetItemSpawner(spawner_);
        Frame();
        machine_->StartCombat();
    }
    void TearDown() override {
        spawner_.reset();
        platform::FrameLoop::ResetForTesting();
        Config::Loader::ResetForTesting();
        platform::SharedRandom::ResetForTesting();
    }
    // Runs simulated time, not wall time: Frame(240) is 240 / 60 = 4 seconds for the machine.
    static void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, kFrame); }
    static double Now() { return platform::FrameLoop::Main().Time(); }
    // Steps one frame at a time, by default up to 1200 frames, or 20 simulated seconds. A faulted
    // task has its own exception rethrown, so the test reports the real cause and not just a task
    // that failed.
    template <class T>
    static void RunUntilDone(T& task, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Frame();
        ASSERT_TRUE(task.IsCompleted());
        if (task.IsFaulted()) std::rethrow_exception(task.Error());
    }
    // The first class's starting items: 1020 ×2, 1019 ×2, 1024, 1027, 1108, 1022.
    static ItemList StartingItems() {
        // Guids count up from 1, so the two items of id 1020 are still distinct entities, with
        // guids 1 and 2.
        ItemList items;
        int64_t guid = 1;
        for (int id : {1020, 1020, 1019, 1019, 1024, 1027, 1108, 1022})
            items.push_back(std::make_shared<ItemEntity>(EntityId(guid++), Id(id), EntityId::Empty, 0));
        return items;
    }
    int ClawLayer() const { return machine_->GetCrane().Grabber()->GrabberObject().layer(); }
    // The first claw made ready, as before a battle's first drop.
    void PrepareClaw() {
        auto prepare = machine_->PrepareNextGrabberAsync(1, 1, {});
        RunUntilDone(prepare);
    }

    platform::ConsoleCapture quiet_{false};
    // The machine is given this object's address, so it has to live as long as the fixture.
    Testing::NoControlScheme scheme_;
    platform::GameObject* host_ = nullptr;
    ClawMachine* machine_ = nullptr;
    std::shared_ptr<ItemSpawner> spawner_;
    // The drops' random stream: a drop must leave it as it was.
    AnimationClip::RandomWrapper random_ =
        std::make_shared<Quendar::Core::Wrapper<platform::RandomStream>>(platform::RandomStream(99));
};

TEST_F(ItemSpawnerMachineTest, StartingItemsRainInsideTheWallsWhileTheClawPassesThrough) {
    PrepareClaw();
    const auto items = StartingItems();
    // Each band overwrites this with the time its own wait ends, so the last band's value is known
    // only once the drop is over. That is why the layers are recorded first and judged afterwards.
    double lastBand = 0;
    auto trace =
        ItemSpawner::TraceBands([&](const ItemSpawner::Band& band) { lastBand = Now() + band.wait; });
    auto drop = machine_->DropItemsIntoPoolAsync(items, random_, {});
    std::vector<std::pair<double, int>> layers;
    // Stepped by hand instead of with RunUntilDone, because the claw's layer has to be sampled
    // after each frame.
    for (int i = 0; i < 1200 && !drop.IsCompleted(); ++i) {
        Frame();
        layers.emplace_back(Now(), ClawLayer());
    }
    ASSERT_TRUE(drop.IsCompletedSuccessfully());
    EXPECT_EQ(random_->value.state, 99u);
    // Eight items fall in eleven bands, so a band is not the same thing as an item.
    ASSERT_EQ(spawner_->LastDropBands().size(), 11u);
    // Ghost from the start of the drop until a second after the spawner's last wait.
    for (const auto& [time, layer] : layers)
        if (time < lastBand + 1 - 1e-6) {
            // With a last wait ending at 3.0, samples before 4.0 must be ghost. The 1e-6 absorbs
            // rounding in the summed frame times.
            EXPECT_EQ(layer, L::kClawGhostLayer) << time;
        }
    EXPECT_EQ(ClawLayer(), L::kClawLayer);
    EXPECT_GE(Now(), lastBand + 1 - 1e-6);

    // Four more seconds let the items fall and settle before their positions are held against the
    // walls.
    Frame(240);
    ASSERT_EQ(machine_->Pool().size(), items.size());
    for (const auto& [id, view] : machine_->Pool()) {
        const auto p = view->transform().position();
        EXPECT_GT(p.x, L::kPoolMinX) << id.value;
        EXPECT_LT(p.x, L::kPoolMaxX) << id.value;
        EXPECT_GT(p.y, L::kFloorTopY) << id.value;
        EXPECT_LT(p.y, L::kWallTopY) << id.value;
        EXPECT_EQ(view->gameObject().parent(), &spawner_->gameObject());
    }
}

// A battle left in the middle of its drop clears the pool under the spawner's waits between bands.
TEST_F(ItemSpawnerMachineTest, APoolClearedDuringADropEndsTheDropWithNothingAdded) {
    PrepareClaw();
    const auto items = StartingItems();
    int bands = 0;
    auto trace = ItemSpawner::TraceBands([&](const ItemSpawner::Band&) { ++bands; });
    auto drop = machine_->DropItemsIntoPoolAsync(items, random_, {});
    // Stops at the second band, while the drop is still waiting to release later ones.
    for (int i = 0; i < 1200 && bands < 2; ++i) Frame();
    ASSERT_EQ(bands, 2);
    // As the pool's clear does with the views under the spawner's node.
    auto& node = spawner_->gameObject();
    // All eight views already exist after two bands: they are made ahead of their release, not
    // band by band.
    ASSERT_EQ(node.childCount(), items.size());
    // Goes from the last child to the first, 7 down to 0, so removing one cannot shift those still
    // to come. The test before the decrement also keeps the unsigned index from wrapping below
    // zero.
    for (size_t i = node.childCount(); i-- > 0;) platform::GameObject::Destroy(node.GetChild(i));
    // The drop has to end without a fault even though its views are gone, since RunUntilDone would
    // rethrow one.
    RunUntilDone(drop);
    EXPECT_TRUE(machine_->Pool().empty());
    EXPECT_EQ(spawner_->gameObject().childCount(), 0u);
}

TEST_F(ItemSpawnerMachineTest, ARestoredPoolStartsWhereItsItemsLay) {
    const auto items = StartingItems();
    // This drop gets no random stream and no claw was prepared; it has to complete all the same.
    auto drop = machine_->DropItemsIntoPoolAsync(items, nullptr, {});
    RunUntilDone(drop);
    Frame(240);
    std::vector<platform::Vector2> saved;
    // Copied by value before the clear, because the respawned items fall again and may come to
    // rest elsewhere.
    for (const auto& item : items) saved.push_back(item->temporaryData->position);
    auto clear = machine_->ClearPoolAsync({});
    RunUntilDone(clear);
    Frame();

    // The same entities go back in, carrying the positions that the first drop left in their
    // temporary data.
    auto spawn = machine_->SpawnItemsIntoPoolAsync(items, {});
    // Where each view first appears (still, until its group is ready); the random turn may make
    // neighbours push each other once they fall.
    std::map<const GrabbableItem*, platform::Vector2> madeAt;
    for (int i = 0; i < 60 && !spawn.IsCompleted(); ++i) {
        Frame();
        for (auto* view : spawner_->gameObject().GetComponentsInChildren<GrabbableItem>()) {
            const auto p = view->transform().position();
            // emplace keeps the first entry for a view, so later frames cannot replace the place
            // where it appeared.
            madeAt.emplace(view, platform::Vector2{p.x, p.y});
        }
    }
    ASSERT_TRUE(spawn.IsCompletedSuccessfully());
    ASSERT_EQ(machine_->Pool().size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // The pool is expected in the order of the items passed in, so one index serves for both.
        const auto& [id, view] = machine_->Pool()[i];
        EXPECT_EQ(id, items[i]->guid);
        EXPECT_EQ(madeAt.at(view), saved[i]) << i;
        EXPECT_TRUE(view->settings().rigidbody->simulated());
    }
}

}  // namespace
}  // namespace Game
