/*
 * Builds the claw machine from the real scene and drives it frame by frame, checking grab phases,
 * item bookkeeping, chute collection, containment and failure paths. The fixture resets the frame
 * loop, builds a machine with a recording control scheme and starts combat; tests then prepare a
 * claw, give control and pull the phases from a lazy stream with a coroutine, while fake gamepad
 * input steers and presses. Tasks, physics and input advance only while a test runs frames, so
 * waits are bounded frame loops. The frame loop, asset catalogue and input system are shared by
 * the whole process, so state set in one test must be undone before the next. Whole scripted grabs
 * on the shipped item tables go through ClawGrabRun instead of the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "claw_machine/machine/claw_grab_run.h"
#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/item_collector.h"
#include "claw_machine/machine/item_counter.h"
#include "claw_machine/machine/position_item_spawner.h"
#include "claw_machine/machine/water_controller.h"
#include "config/loader/loader.h"
#include "kit/particles/mono_pool_instance.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/layout/layout_reader.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/buoyancy_effector_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/tasks/scheduler.h"

namespace Game {
namespace {

using platform::Vector2;
using L = ClawMachineLayout;
// Real seconds per frame. Game time advances by this times the time scale, so at scale 2.5 one
// frame is about 0.042 s of game time.
constexpr double kFrame = 1.0 / 60;

// Keeps the one-off calls as an ordered list but only counts the horizontal ones, which repeat for
// as long as the claw moves and would bury the rest.
struct RecordingScheme final : ICraneControlSchemeController {
    std::vector<std::string> calls;
    int horizontalCalls = 0;
    void MoveHorizontal(float) override { ++horizontalCalls; }
    void MoveDown() override { calls.push_back("MoveDown"); }
    void MoveUp() override { calls.push_back("MoveUp"); }
    void SetActive(bool isActive) override { calls.push_back(isActive ? "SetActive on" : "SetActive off"); }
    platform::RectTransform* GrabButtonRectTransform() override { return nullptr; }
};

// All items share one config id, so the guid is what tells them apart in the assertions. The
// position is where SpawnItemsIntoPoolAsync places the view; the drop tests leave it at zero.
std::shared_ptr<ItemEntity> Item(int64_t guid, Vector2 at) {
    auto item = std::make_shared<ItemEntity>(EntityId(guid), Id(1001), EntityId::Empty, 0);
    item->temporaryData->position = at;
    return item;
}

// One reported phase, stamped when the consumer resumes with it. The time is game time, so it can
// be compared with the grab's durations at any time scale.
struct Phase {
    GrabbingState state;
    double time;
    int64_t frame;
};

class ClawMachineTest : public ::testing::Test {
protected:
    // The order matters: the catalogue root and the template readers must be in place before the
    // scene is instantiated from them.
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        auto& catalogue = platform::AssetCatalogue::Main();
        catalogue.SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        RegisterClawMachineLayoutReaders();
        host_ = platform::GameObject::Create("Battle");
        machine_ = MakeClawMachine(*host_, {{ControlScheme::Joystick, &scheme_}});
        // Every item may be queued, so the counter's result does not depend on item tables, which
        // this fixture does not load.
        machine_->Counter().SetQueueable([](const ItemEntity&) { return true; });
        Frame();
        machine_->StartCombat();
        // The stream may deliver a null item, which is skipped. Every other delivery is appended,
        // so an item published twice shows up as a repeated guid.
        collected_ = machine_->CollectedItems().Subscribe([this](const IClawMachine::ItemPtr& item) {
            if (item) published_.push_back(item->guid.value);
        });
    }
    // The subscription captures this fixture, so it goes first, while the machine still exists.
    // The controls are process-wide: a stick left held would steer the next test's claw.
    void TearDown() override {
        collected_ = {};
        platform::InputSystem::Main().SetControl("<Gamepad>/leftStick", {});
        platform::InputSystem::Main().SetControl("<Gamepad>/buttonSouth", {});
        platform::FrameLoop::ResetForTesting();
    }

    static void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, kFrame); }
    static double Now() { return platform::FrameLoop::Main().Time(); }

    // The limit of 1200 frames is 20 s at normal scale. A failed ASSERT leaves only this helper,
    // not the calling test. A faulted task rethrows its own exception, so the test reports the
    // real cause and not just a missing result.
    template <class T>
    static void RunUntilDone(T& task, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Frame();
        ASSERT_TRUE(task.IsCompleted()) << "still running after " << maxFrames << " frames";
        if (task.IsFaulted()) std::rethrow_exception(task.Error());
    }

    Crane& crane() const { return machine_->GetCrane(); }

    // Control is given only once the preparation has finished and a claw hangs on the crane. The
    // first argument picks the claw template: 99 asks for "grabber_99".
    void PrepareAndGiveControl() {
        auto prepare = machine_->PrepareNextGrabberAsync(1, 1, {});
        RunUntilDone(prepare);
        machine_->SetActiveControlGrabber(true);
        Frame();
    }

    // A single press of the grab button, seen in one frame.
    static void PressJump() {
        // Pressed while the frame polls its input, as a device would.
        auto press = platform::FrameLoop::Main().On(platform::FramePhase::InputPoll, [] {
            platform::InputSystem::Main().SetControl("<Gamepad>/buttonSouth", {1, 0});
        });
        // The subscription lives for exactly this frame, so the button goes down during one input
        // poll. Clearing it before the release below keeps a later poll from pressing again.
        Frame();
        press = {};
        platform::InputSystem::Main().SetControl("<Gamepad>/buttonSouth", {});
    }

    // Pulls the whole grab, pressing "Jump" once the crane waits for it.
    platform::Task<> Consume(platform::AsyncStream<GrabbingState>& stream, std::vector<Phase>& out) {
        // The coroutine holds references to the stream and the vector while suspended, so both
        // must outlive the task. Callers declare them before it, which destroys them after it.
        // Each turn of the loop is also the request that lets the next phase run.
        while (true) {
            // Not in the loop condition: g++ 12 mishandles a co_await there.
            const bool more = co_await stream.MoveNextAsync();
            if (!more) break;
            out.push_back({stream.Current(), Now(), platform::FrameLoop::Main().FrameCount()});
        }
    }

    // The machine gets a raw pointer to this scheme. As a fixture member it is still alive when
    // TearDown resets the frame loop.
    RecordingScheme scheme_;
    platform::GameObject* host_ = nullptr;
    ClawMachine* machine_ = nullptr;
    std::vector<int64_t> published_;
    platform::Subscription collected_;
};

// Returns the first match. ADD_FAILURE is used because the ASSERT macros need a void function; the
// 0 returned for a missing phase only lets the caller go on to its own checks.
double TimeOf(const std::vector<Phase>& phases, GrabbingState state) {
    for (const auto& p : phases)
        if (p.state == state) return p.time;
    ADD_FAILURE() << "no phase " << static_cast<int>(state);
    return 0;
}

TEST_F(ClawMachineTest, AGrabReportsElevenPhasesInOrderOnGameTime) {
    // Both rounds use the same machine, so the second one also proves that a new claw can be
    // prepared after a completed grab.
    for (double scale : {1.0, 2.5}) {
        SCOPED_TRACE(scale);
        platform::FrameLoop::Main().SetTimeScale(scale);
        PrepareAndGiveControl();
        ASSERT_NE(crane().Grabber(), nullptr);
        // It stops within the frame that passes the ready height (more fixed steps at a larger scale).
        EXPECT_NEAR(crane().Grabber()->Position().y, L::kReadyY, 0.3 * scale);

        std::vector<Phase> phases;
        double passedDespawn = -1;
        // Samples the claw at the end of each frame and keeps the first time it is beyond x = 8.
        // The null check is needed because the crane forgets its claw when the grab completes,
        // while this callback is still registered.
        auto watch = platform::FrameLoop::Main().On(platform::FramePhase::LastStage, [&] {
            IGrabber* g = crane().Grabber();
            if (passedDespawn < 0 && g && g->Position().x > L::kDespawnX) passedDespawn = Now();
        });
        auto stream = machine_->GrabAsync({});
        auto task = Consume(stream, phases);
        Frame(10);
        ASSERT_EQ(phases.size(), 1u);  // waits for the grab input
        EXPECT_EQ(phases[0].state, GrabbingState::MovingDown);
        // PressJump runs a frame itself, so the press takes effect one scaled frame after the
        // current time.
        const double pressed = Now() + kFrame * scale;
        PressJump();
        RunUntilDone(task);

        ASSERT_EQ(phases.size(), 11u);
        // The enumerators count from 0 to 10 in the order of the grab, so a phase's index must
        // equal its state. A skipped, repeated or swapped phase breaks the match.
        for (size_t i = 0; i < phases.size(); ++i)
            EXPECT_EQ(static_cast<int>(phases[i].state), static_cast<int>(i));
        // Events are only seen on frame borders, so each end of an interval can be off by a frame.
        // That gives about 0.033 s at scale 1 and 0.083 s at 2.5; the last term absorbs rounding.
        const double tolerance = 2 * kFrame * scale + 1e-6;
        // The descent takes 0.8 s and the closing 1 s of game time at both scales. An
        // implementation counting real time would miss these at 2.5.
        EXPECT_NEAR(TimeOf(phases, GrabbingState::MovedDown) - pressed, 0.8, tolerance);
        EXPECT_NEAR(TimeOf(phases, GrabbingState::Grabbed) - TimeOf(phases, GrabbingState::Grabbing), 1.0,
                    tolerance);
        ASSERT_GT(passedDespawn, 0);
        // The opening waits a full second after the claw passes the despawn line, measured from
        // the sample taken by the watcher.
        EXPECT_NEAR(TimeOf(phases, GrabbingState::Releasing) - passedDespawn, 1.0, tolerance);
        EXPECT_EQ(crane().Grabber(), nullptr);
        EXPECT_TRUE(crane().CanControl());
        EXPECT_FALSE(crane().IsGrabbing());
        Frame();
    }
}

TEST_F(ClawMachineTest, ThePhasesRunOnlyOnRequestAndANewClawPassesThroughItemsUntilMovingDown) {
    PrepareAndGiveControl();
    IGrabber* claw = crane().Grabber();
    ASSERT_NE(claw, nullptr);
    EXPECT_EQ(claw->GrabberObject().layer(), L::kClawGhostLayer);
    auto stream = machine_->GrabAsync({});
    Frame(5);
    EXPECT_EQ(claw->GrabberObject().layer(), L::kClawGhostLayer);  // nothing before the first request
    bool first = false;
    // The captures live in the lambda object, not in the coroutine frame, so the lambda must stay
    // in a named variable for as long as the task can resume.
    auto pull = [&]() -> platform::Task<> { first = co_await stream.MoveNextAsync(); };
    auto task = pull();
    RunUntilDone(task);
    EXPECT_TRUE(first);
    EXPECT_EQ(claw->GrabberObject().layer(), L::kClawLayer);
    EXPECT_EQ(scheme_.calls.back(), "SetActive on");  // MoveUp comes with the next request
    PressJump();
    // Two seconds are more than the 0.8 s descent, yet the phase must not change: the press alone
    // does not advance a stream that nobody pulls.
    Frame(120);
    EXPECT_EQ(crane().LastPhase(), GrabbingState::MovingDown);
    // Ends the stream with most of its phases never requested.
    stream.Dispose();
}

TEST_F(ClawMachineTest, SteeringStopsWithinOneStepPastTheBoundAndTellsTheSchemeOnlyWhileMoving) {
    PrepareAndGiveControl();
    platform::InputSystem::Main().SetControl("<Gamepad>/leftStick", {-1, 0});
    // Four seconds of full left are enough to reach the bound at -4 from the middle, so the second
    // that follows must bring no further scheme calls.
    Frame(4 * 60);
    const int callsWhenStopped = scheme_.horizontalCalls;
    Frame(60);
    const float x = crane().Grabber()->Position().x;
    // The claw may rest up to 0.08 beyond -4, the overshoot of one step, so the exact bound is not
    // expected.
    EXPECT_GE(x, -4.08f);
    EXPECT_LE(x, -4.0f);
    EXPECT_EQ(scheme_.horizontalCalls, callsWhenStopped);
    // Steering right from the bound moves again.
    platform::InputSystem::Main().SetControl("<Gamepad>/leftStick", {1, 0});
    Frame(30);
    EXPECT_GT(crane().Grabber()->Position().x, -3.5f);
    EXPECT_GT(scheme_.horizontalCalls, callsWhenStopped);
}

// "Jump" pressed while the stick is still held: the descent is straight down from where the claw
// was, not a drift out past the walls.
TEST_F(ClawMachineTest, JumpWhileSteeringDescendsStraightDown) {
    PrepareAndGiveControl();
    std::vector<Phase> phases;
    auto stream = machine_->GrabAsync({});
    auto task = Consume(stream, phases);
    platform::InputSystem::Main().SetControl("<Gamepad>/leftStick", {-1, 0});
    // Half a second of steering moves the claw off centre before the press, with the stick held
    // throughout.
    Frame(30);
    const float atJump = crane().Grabber()->Position().x;
    PressJump();
    // These 1.5 s cover the 0.8 s descent and most of the closing second, so sideways motion kept
    // from the steering would show in x.
    Frame(90);  // down and closing, the stick still held
    EXPECT_NEAR(crane().Grabber()->Position().x, atJump, 0.1f);
    // Released before the rest of the grab runs, and so that the input is neutral again.
    platform::InputSystem::Main().SetControl("<Gamepad>/leftStick", {0, 0});
    RunUntilDone(task);
}

TEST_F(ClawMachineTest, AnItemUnderTheClawIsGrabbedCountedCollectedOnceAndDestroyed) {
    // Half a unit above the floor at x = 0, straight under a claw that is not steered.
    auto item = Item(7, {0, L::kFloorTopY + 0.5f});
    auto spawn = machine_->SpawnItemsIntoPoolAsync({item}, {});
    RunUntilDone(spawn);
    ASSERT_EQ(machine_->Pool().size(), 1u);
    GrabbableItem* view = machine_->Pool()[0].second;
    // Collecting destroys the view, so the raw pointer above must not be used after the grab. The
    // weak reference can still tell whether the object is gone or merely marked dead.
    auto viewObject = view->gameObject().weak_from_this();
    Frame(30);
    PrepareAndGiveControl();

    std::vector<Phase> phases;
    auto stream = machine_->GrabAsync({});
    auto task = Consume(stream, phases);
    Frame(2);
    PressJump();
    RunUntilDone(task);
    // Two more seconds give the released item time to fall down the chute to the collector.
    Frame(120);

    ASSERT_EQ(phases.size(), 11u);
    EXPECT_EQ(published_, std::vector<int64_t>{7});
    EXPECT_TRUE(machine_->Pool().empty());
    EXPECT_TRUE(viewObject.expired() || !viewObject.lock()->IsAlive());
    ASSERT_EQ(machine_->GetGrabbedItems().size(), 1u);
    // The very same entity is expected back, not an equal copy: the comparison is between shared
    // pointers.
    EXPECT_EQ(machine_->GetGrabbedItems()[0], item);
    EXPECT_EQ(machine_->GetAllGrabbedItems().size(), 1u);
}

TEST_F(ClawMachineTest, ADescentIntoAFullHeapKeepsEveryItemInsideTheWalls) {
    ItemList items;
    // The items carry no useful position, because a drop chooses the places itself.
    for (int i = 0; i < 18; ++i) items.push_back(Item(100 + i, {}));
    auto drop = machine_->DropItemsIntoPoolAsync(items, nullptr, {});
    RunUntilDone(drop);
    // Three seconds let the heap come to rest, so the claw meets packed items and not falling
    // ones.
    Frame(180);
    PrepareAndGiveControl();
    std::vector<Phase> phases;
    auto stream = machine_->GrabAsync({});
    auto task = Consume(stream, phases);
    Frame(2);
    PressJump();
    // Of these 2.5 s, 0.8 go to the descent and 1.0 to the closing, which leaves about 0.7 s of
    // lifting. This is the stretch in which the claw pushes hardest on the heap.
    Frame(150);  // down, closed and on the way up
    for (const auto& [id, view] : machine_->Pool()) {
        const auto p = view->transform().position();
        EXPECT_GT(p.x, L::kPoolMinX) << id.value;
        EXPECT_LT(p.x, L::kPoolMaxX) << id.value;
        EXPECT_GT(p.y, L::kFloorTopY - 0.1f) << id.value;
    }
    // Let the grab end, so its consumer finishes instead of staying suspended.
    for (int i = 0; i < 1800 && !task.IsCompleted(); ++i) Frame(1);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(ClawMachineTest, ResetCounterStartsEmptyAndCountsWhatLiesInTheZone) {
    // Two views held still inside the counter zone, one after the other.
    auto place = [&](int64_t guid) {
        // This point is over the chute, to the right of the pool and above the collector, so the
        // item is counted without being collected.
        auto item = Item(guid, {7.75f, 0});
        auto spawn = machine_->SpawnItemsIntoPoolAsync({item}, {});
        RunUntilDone(spawn);
        GrabbableItem* view = machine_->Pool().back().second;
        // A kinematic body ignores gravity, so the view stays in the zone; the frames after it let
        // physics register the overlap.
        view->settings().rigidbody->SetBodyType(platform::RigidbodyType2D::Kinematic);
        Frame(3);
        return std::make_pair(item, view);
    };
    auto [a, viewA] = place(1);
    machine_->ResetItemCounter();
    // Held by reference on purpose: the later resets must change this same list, so a caller that
    // keeps it sees the new content without asking again.
    const auto& live = machine_->GetGrabbedItems();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], a);
    // Removed without stealing. The two frames after it let the view disappear before the next one
    // is put in the same place.
    machine_->RemoveItem(a->guid, false, {});
    Frame(2);
    auto [b, viewB] = place(2);
    machine_->ResetItemCounter();
    // The last grab's item does not count again; the live set the caller holds changed.
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], b);
    machine_->RemoveItem(b->guid, false, {});
    Frame(2);
    machine_->ResetItemCounter();
    EXPECT_TRUE(live.empty());
}

TEST_F(ClawMachineTest, AViewWithTwoItemCollidersIsPublishedOnce) {
    PositionItemSpawner::Settings s;
    s.parent = &machine_->gameObject();
    // Wraps the standard view builder and hangs a second collider on a child, with the item tag
    // and layer, so that one item can enter the collector zone through two colliders.
    s.factory = [](const ItemEntity& item, platform::GameObject& parent) {
        GrabbableItem* view = PositionItemSpawner::BuildView(item, parent);
        auto* second = platform::GameObject::Create("Item", &view->gameObject());
        second->SetTag("Item");
        second->SetLayer(L::kItemLayer);
        platform::CircleCollider2DSettings c;
        c.radius = 0.3f;
        c.collider.offset = {0.4f, 0};
        second->AddComponent<platform::CircleCollider2D>(c);
        return view;
    };
    // Replaces the spawner before anything is spawned, so the item below is built by the factory
    // above.
    machine_->SetItemSpawner(std::make_shared<PositionItemSpawner>(s));
    // Straight into the collector zone from above the chute.
    auto spawn = machine_->SpawnItemsIntoPoolAsync({Item(9, {7.75f, -1.5f})}, {});
    RunUntilDone(spawn);
    Frame(90);
    // One entry is the point of the test: publishing per collider would give 9 twice.
    EXPECT_EQ(published_, std::vector<int64_t>{9});
    EXPECT_TRUE(machine_->Pool().empty());
}

// An item jammed in the chute above the collector, where no claw reaches, has left the pool: after
// four seconds there it is collected as if it had fallen in. Leaving the chute starts its clock
// again, and an item held in the pool is never taken.
TEST_F(ClawMachineTest, AnItemLyingInTheChuteForFourSecondsIsCollected) {
    auto spawn =
        machine_->SpawnItemsIntoPoolAsync({Item(51, {8, 3}), Item(52, {0, 3}), Item(53, {8, 4})}, {});
    RunUntilDone(spawn);
    ASSERT_EQ(machine_->Pool().size(), 3u);
    // These pointers are valid only while their items are in the pool, so a body must not be moved
    // after its item has been collected.
    std::map<int64_t, platform::Rigidbody2D*> bodies;
    for (const auto& [id, view] : machine_->Pool()) {
        bodies[id.value] = view->settings().rigidbody;
        // Held still, so that where each item is depends only on the test: 51 and 53 over the
        // chute, 52 over the pool.
        bodies[id.value]->SetBodyType(platform::RigidbodyType2D::Kinematic);
    }
    // Adding a half rounds to the nearest frame. Without it a product just below a whole number,
    // as 0.3 * 60 may give, would lose a frame.
    const auto seconds = [](double s) { Frame(static_cast<int>(s * 60 + 0.5)); };

    seconds(3);
    bodies[53]->SetPosition({0, 4});  // back over the pool for a moment
    seconds(0.5);
    bodies[53]->SetPosition({8, 4});
    // Item 51 has now been in the chute for 3.8 s, just short of the limit, while 53 has only 0.3
    // s on its new clock.
    seconds(0.3);
    EXPECT_TRUE(published_.empty());
    EXPECT_EQ(machine_->Pool().size(), 3u);

    seconds(1);  // 51 passes its four seconds
    // Item 51 is at 4.8 s. Item 53 has spent 3 + 0.3 + 1 = 4.3 s there in total but only 1.3 s
    // since its return, so a clock that merely paused would wrongly list it here.
    EXPECT_EQ(published_, std::vector<int64_t>{51});
    ASSERT_EQ(machine_->Pool().size(), 2u);

    seconds(3);  // 53's second stay
    // Item 53 has now been back for 4.3 s, so its second stay alone passes the limit.
    EXPECT_EQ(published_, (std::vector<int64_t>{51, 53}));
    // Item 52 has by now hung over the pool for 17.8 s in all, so time by itself never collects an
    // item.
    seconds(10);
    EXPECT_EQ(published_, (std::vector<int64_t>{51, 53}));
    ASSERT_EQ(machine_->Pool().size(), 1u);
    EXPECT_EQ(machine_->Pool()[0].first.value, 52);
}

TEST_F(ClawMachineTest, ACancellationAfterReleasingCompletesWithoutOpeningAndLeavesTheClaw) {
    PrepareAndGiveControl();
    platform::CancellationTokenSource cancel;
    auto stream = machine_->GrabAsync(cancel.Token());
    std::vector<Phase> phases;
    auto pull = [&]() -> platform::Task<> {
        while (true) {
            const bool more = co_await stream.MoveNextAsync();
            if (!more) break;
            phases.push_back({stream.Current(), Now(), 0});
            // Cancelled from inside the consumer, at the moment Releasing is reported and before
            // the next phase is requested. Consume cannot do this, so the loop is written out
            // here.
            if (stream.Current() == GrabbingState::Releasing) cancel.Cancel();
        }
    };
    auto task = pull();
    Frame(2);
    PressJump();
    RunUntilDone(task);
    // One fewer than a full grab: Releasing is at index 8 as usual, then Completed follows
    // directly at index 9, without the opening phase between them.
    ASSERT_EQ(phases.size(), 10u);
    EXPECT_EQ(phases.back().state, GrabbingState::Completed);
    EXPECT_EQ(phases[8].state, GrabbingState::Releasing);
    // Forgotten by the crane, still hanging on it until it is cleared.
    EXPECT_EQ(crane().Grabber(), nullptr);
    EXPECT_TRUE(crane().CanControl());
    EXPECT_EQ(crane().gameObject().childCount(), 1u);
    auto clear = machine_->ClearGrabberAsync({});
    RunUntilDone(clear);
    // Destruction takes effect at the end of a frame, so the child count is read only after one.
    Frame();
    EXPECT_EQ(crane().gameObject().childCount(), 0u);
}

TEST_F(ClawMachineTest, AMissingClawTemplateFailsNamingItsAddressAndStaysFailed) {
    // The second attempt proves that the first failure leaves nothing behind that would look like
    // a loaded template.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto prepare = machine_->PrepareNextGrabberAsync(99, 1, {});
        // RunUntilDone would rethrow the expected error, so the frames are run by hand and the
        // fault is inspected below.
        for (int i = 0; i < 10 && !prepare.IsCompleted(); ++i) Frame();
        ASSERT_TRUE(prepare.IsFaulted());
        try {
            std::rethrow_exception(prepare.Error());
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("grabber_99"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(crane().Grabber(), nullptr);
}

TEST_F(ClawMachineTest, ACraneWithoutTheJoystickSchemeLogsOneErrorAndStillGrabs) {
    // Capturing starts before the machine is made, so an error logged while it is built or in its
    // first frame is counted.
    platform::ConsoleCapture capture;
    ClawMachine* other = MakeClawMachine(*host_, {});
    Frame();
    ASSERT_EQ(capture.Count(platform::ConsoleLevel::Error), 1u);
    EXPECT_TRUE(capture.Texts(platform::ConsoleLevel::Error)[0].find("Joystick") != std::string::npos);
    auto prepare = other->PrepareNextGrabberAsync(1, 1, {});
    RunUntilDone(prepare);
    other->SetActiveControlGrabber(true);
    platform::InputSystem::Main().SetControl("<Gamepad>/leftStick", {1, 0});
    Frame(30);
    // A full stick for half a second must leave the claw at x = 0, since without a scheme no
    // steering input is read.
    EXPECT_NEAR(other->GrabberPosition().x, 0, 1e-4);  // reads no input
    // Called directly, because the button is not read either. Ten frames later the claw must be
    // more than one unit below its ready height.
    other->GetCrane().Grab();
    Frame(10);
    EXPECT_LT(other->GrabberPosition().y, L::kReadyY - 1);
}

TEST(ClawMachineSceneTest, ASceneWithoutOneOfItsPartsFailsNamingIt) {
    platform::FrameLoop::ResetForTesting();
    auto& catalogue = platform::AssetCatalogue::Main();
    catalogue.SetRoot(CLAWRUN_SOURCE_DIR "/assets");
    // The shipped scene without its crane.
    auto scene = nlohmann::json::parse(catalogue.ReadText(kClawMachineSceneAddress));
    auto& parts = scene["children"];
    parts.erase(
        std::remove_if(parts.begin(), parts.end(), [](const auto& p) { return p["name"] == "Crane"; }),
        parts.end());
    // The entry takes over the scene's address and carries its content inline, so MakeClawMachine
    // gets the reduced scene through its normal lookup.
    catalogue.Register({kClawMachineSceneAddress, "template", "none.json", {{"inline", scene}}});
    auto* host = platform::GameObject::Create("Battle");
    try {
        MakeClawMachine(*host, {});
        ADD_FAILURE() << "made a machine without a crane";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "The scene \"claw_machine\" has no part at \"Crane\".");
    }
    platform::FrameLoop::ResetForTesting();
}

TEST_F(ClawMachineTest, AnItemFoundOutsideTheMachineIsPutBackFromAboveWithAWarning) {
    auto spawn = machine_->SpawnItemsIntoPoolAsync({Item(41, {0, 0}), Item(42, {2, 0})}, {});
    RunUntilDone(spawn);
    Frame(10);
    auto* body = machine_->Pool()[1].second->settings().rigidbody;
    // Far beyond the outer faces, which end at x = 11.5 and y = -8.4. The velocity set next makes
    // it an item still in motion, not one lying outside.
    body->SetPosition({32, -63});
    body->SetVelocity({6, 19});
    platform::ConsoleCapture capture;
    // The guard needs only these two frames to notice the item, and it warns once, not once per
    // frame.
    Frame(2);
    EXPECT_EQ(machine_->ReturnedItemCount(), 1);
    ASSERT_EQ(capture.Count(platform::ConsoleLevel::Warning), 1u);
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Warning)[0],
              "Item 42 left the claw machine at (32.00, -63.00); put back into the pool.");
    Frame(120);
    const Vector2 p = body->position();
    EXPECT_GT(p.x, L::kPoolMinX);
    EXPECT_LT(p.x, L::kPoolMaxX);
    EXPECT_GT(p.y, L::kFloorTopY);
    // Below the top of the low wall, so the item has really fallen back into the pool and is not
    // hanging at the height it was returned to.
    EXPECT_LT(p.y, L::kWallTopY);
    ASSERT_EQ(machine_->Pool().size(), 2u);  // still in the pool, still grabbable
    // Still one after two seconds, so the returned item did not leave again.
    EXPECT_EQ(machine_->ReturnedItemCount(), 1);
}

TEST_F(ClawMachineTest, ClearingAfterACancelledDropRemovesEveryViewItLeft) {
    ItemList items;
    for (int i = 0; i < 20; ++i) items.push_back(Item(200 + i, {}));
    platform::CancellationTokenSource cancel;
    auto drop = machine_->DropItemsIntoPoolAsync(items, nullptr, cancel.Token());
    platform::GameObject* spawner = platform::FindByPath(&machine_->gameObject(), "ItemSpawner");
    ASSERT_NE(spawner, nullptr);
    // Looks under both the machine and the spawner, since a view may hang on either during a drop.
    // The liveness check comes first, so a destroyed child is not asked for its component.
    auto views = [&] {
        int n = 0;
        for (platform::GameObject* parent : {&machine_->gameObject(), spawner})
            for (size_t i = 0; i < parent->childCount(); ++i)
                n += parent->GetChild(i)->IsAlive() && parent->GetChild(i)->GetComponent<GrabbableItem>();
        return n;
    };
    // Stops as soon as all twenty views exist, while the drop itself is still running, so the
    // cancellation hits it halfway.
    for (int i = 0; i < 600 && views() < 20; ++i) Frame();
    ASSERT_EQ(views(), 20);
    cancel.Cancel();
    Frame();
    ASSERT_TRUE(drop.IsCanceled());
    // The cancelled drop put nothing in the pool, so the clearing below cannot find these views
    // through the pool list and has to search the scene objects.
    EXPECT_TRUE(machine_->Pool().empty());
    auto clear = machine_->ClearPoolAsync({});
    RunUntilDone(clear);
    Frame();
    EXPECT_EQ(views(), 0);
}

TEST_F(ClawMachineTest, ACancellationRightAfterMovedDownStopsTheClawBeforeTheStreamEnds) {
    PrepareAndGiveControl();
    platform::CancellationTokenSource cancel;
    auto stream = machine_->GrabAsync(cancel.Token());
    std::vector<GrabbingState> phases;
    auto pull = [&]() -> platform::Task<> {
        while (true) {
            const bool more = co_await stream.MoveNextAsync();
            if (!more) break;
            phases.push_back(stream.Current());
            // The cancellation comes between two requests, when the claw has just arrived at the
            // bottom.
            if (stream.Current() == GrabbingState::MovedDown) cancel.Cancel();
        }
    };
    auto task = pull();
    Frame(2);
    PressJump();
    // A cancelled task is the expected end here, so the frames are run by hand and the state is
    // checked afterwards.
    for (int i = 0; i < 300 && !task.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(task.IsCanceled());
    EXPECT_EQ(phases.back(), GrabbingState::Grabbing);  // step 4 ran: the stop, then its report
    ASSERT_NE(crane().Grabber(), nullptr);
    const float y = crane().Grabber()->Position().y;
    Frame(30);
    // Compared exactly: a claw that has been stopped does not move at all, while even a slow drift
    // would change the value within 30 frames.
    EXPECT_EQ(crane().Grabber()->Position().y, y);
}

// The machine's and the crane's edge cases, each on a fresh machine of the real scene.
TEST_F(ClawMachineTest, EdgeCasesOfThePoolAndTheCrane) {
    struct Case {
        const char* name;
        std::function<void(ClawMachine&)> run;
    };
    // The lambdas capture by reference to reach the fixture's helpers, but work on the machine
    // passed in, not on the fixture's own.
    const std::vector<Case> cases = {
        {"an empty drop completes at once and leaves the claw's layer",
         [&](ClawMachine& m) {
             auto prepare = m.PrepareNextGrabberAsync(1, 1, {});
             RunUntilDone(prepare);
             m.GetCrane().EnableCollision();
             auto drop = m.DropItemsIntoPoolAsync({}, nullptr, {});
             // Checked without running a frame, so the empty drop has to finish inside the call
             // itself.
             EXPECT_TRUE(drop.IsCompletedSuccessfully());
             EXPECT_EQ(m.GetCrane().Grabber()->GrabberObject().layer(), L::kClawLayer);
         }},
        {"GrabberPosition without a claw is zero",
         [&](ClawMachine& m) {
             EXPECT_EQ(m.GrabberPosition(), (Vector2{0, 0}));
         }},
        {"a collected item is looked up with the not-found log",
         [&](ClawMachine& m) {
             // Spawned low in the chute, inside the collector's reach, so it leaves the pool
             // within the 20 frames below.
             auto spawn = m.SpawnItemsIntoPoolAsync({Item(61, {8, -3.75f})}, {});
             RunUntilDone(spawn);
             Frame(20);
             EXPECT_TRUE(m.Pool().empty());
             platform::ConsoleCapture capture;
             GrabbableItem* found = nullptr;
             EXPECT_FALSE(m.TryGetGrabbedItem(EntityId(61), found));
             EXPECT_TRUE(
                 capture.Contains(platform::ConsoleLevel::Error, "Item with guid 61 not found in the pool."));
         }},
        {"stealing an id not in the pool does nothing and says nothing",
         [&](ClawMachine& m) {
             auto spawn = m.SpawnItemsIntoPoolAsync({Item(62, {0, 0})}, {});
             RunUntilDone(spawn);
             platform::ConsoleCapture capture;
             // Asks for a steal, with its smoke effect, on an id that does not exist; the one real
             // item must stay and nothing may be logged.
             m.RemoveItem(EntityId(999), true, {});
             Frame(2);
             EXPECT_TRUE(capture.Entries().empty());
             EXPECT_EQ(m.Pool().size(), 1u);
         }},
        {"clearing removes views that were never in the pool, under the machine and the spawner",
         [&](ClawMachine& m) {
             const ItemEntity item(EntityId(63), Id(1001), EntityId::Empty, 0);
             // Built directly under each parent, bypassing the spawn calls, so neither view has a
             // pool entry. The entity on the stack outlives both views.
             PositionItemSpawner::BuildView(item, m.gameObject());
             PositionItemSpawner::BuildView(item, *platform::FindByPath(&m.gameObject(), "ItemSpawner"));
             auto clear = m.ClearPoolAsync({});
             RunUntilDone(clear);
             Frame();
             int left = 0;
             for (platform::GameObject* parent :
                  {&m.gameObject(), platform::FindByPath(&m.gameObject(), "ItemSpawner")})
                 for (size_t i = 0; i < parent->childCount(); ++i)
                     left += parent->GetChild(i)->GetComponent<GrabbableItem>() != nullptr;
             EXPECT_EQ(left, 0);
         }},
        {"taking control away ends the wait for the grab input without a descent",
         [&](ClawMachine& m) {
             auto prepare = m.PrepareNextGrabberAsync(1, 1, {});
             RunUntilDone(prepare);
             m.SetActiveControlGrabber(true);
             Frame();
             std::vector<Phase> phases;
             platform::CancellationTokenSource cancel;
             auto stream = m.GrabAsync(cancel.Token());
             auto task = Consume(stream, phases);
             Frame(10);
             ASSERT_EQ(phases.size(), 1u);
             const float readyY = m.GrabberPosition().y;
             // Ends the wait without a press. The stream goes on to its second phase, but the
             // height must stay exactly the ready height, since no descent was started.
             m.GetCrane().ActiveControl(false);
             Frame(3);
             ASSERT_GE(phases.size(), 2u);
             EXPECT_EQ(phases[1].state, GrabbingState::WaitingToMove);
             EXPECT_EQ(m.GrabberPosition().y, readyY);
             // Ended in its next wait, so the consumer finishes.
             cancel.Cancel();
             Frame(2);
             EXPECT_TRUE(task.IsCanceled());
         }},
        {"Grab without a claw only sets the flags",
         [&](ClawMachine& m) {
             m.GetCrane().ActiveControl(true);
             // With no claw to lower, the crane still enters its grabbing state and gives up
             // control, and it must not touch the null claw.
             m.GetCrane().Grab();
             EXPECT_TRUE(m.GetCrane().IsGrabbing());
             EXPECT_FALSE(m.GetCrane().CanControl());
             EXPECT_EQ(m.GetCrane().Grabber(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own host and machine, set up in the fixture's order, so no pool, claw
        // or flag carries over between cases.
        auto* host = platform::GameObject::Create("Battle");
        ClawMachine* m = MakeClawMachine(*host, {{ControlScheme::Joystick, &scheme_}});
        m->Counter().SetQueueable([](const ItemEntity&) { return true; });
        Frame();
        m->StartCombat();
        c.run(*m);
        platform::GameObject::Destroy(host);
        // Lets the destruction of the host finish before the next case builds its machine.
        Frame(2);
    }
}

// The real scene with the shipped item rows.
class ShippedTables {
public:
    // The item logic keys are not bound here: the counter logs each item it cannot classify.
    platform::ConsoleCapture quiet{false};
    // The console capture is a member, so it is already active when this body loads the tables,
    // and it ends only after the destructor's body. The old tables are reset first, so each test
    // starts from a fresh load.
    ShippedTables() {
        Config::Loader::ResetForTesting();
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        Config::Loader::Install(Config::Loader::BuildSet(store));
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
    }
    ~ShippedTables() {
        Config::Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
};

TEST(ClawGrabRunTest, ASeededScriptedGrabHashesTheSameTwiceAndMatchesTheGolden) {
    ShippedTables tables;
    ClawGrabRun::Options options;
    options.items = 6;
    options.targetX = 0;
    const ClawGrabRun first = ClawGrabRun::Run(options);
    // Running twice in one process shows that nothing left over from the first run, such as
    // physics state or random numbers, affects the second.
    const ClawGrabRun second = ClawGrabRun::Run(options);
    ASSERT_TRUE(first.error.empty()) << first.error;
    ASSERT_EQ(first.phases.size(), 11u);
    // Compared on every platform, unlike the recorded hash below, so repeatability is still tested
    // where rounding differs.
    EXPECT_EQ(first.Lines(), second.Lines());
    ASSERT_EQ(first.grabs.size(), 1u);
    EXPECT_EQ(first.grabs[0].collected, (std::vector<int64_t>{2}));
#if defined(__x86_64__)
    // Recorded on x86-64; other targets may round differently.
    EXPECT_EQ(first.hash, 0x3f79f5371081257bull);
#endif
}

// Drops of the shipped rows, the claw aimed at the highest item as the battle policy aims: no item
// ever leaves the machine (its guard would count it), and a failed preparation still tears down.
TEST(ClawGrabRunTest, NoItemLeavesTheMachineOverManyDropsAndGrabs) {
    ShippedTables tables;
#if defined(__SANITIZE_ADDRESS__)
    // Instrumented builds run far slower, so they cover 4 item counts times 2 seeds, or 80 grabs,
    // instead of the 400 of a normal build.
    constexpr uint32_t kSeeds = 2;
#else
    constexpr uint32_t kSeeds = 10;
#endif
    for (const int32_t items : {8, 15, 23, 30}) {
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            ClawGrabRun::Options options;
            options.items = items;
            options.seed = seed;
            options.grabs = 10;
            options.aim = ClawGrabRun::Aim::Highest;
            // Only the error, the number of grabs and the lost count are read here, so the phases
            // need not be kept.
            options.recordPhases = false;
            const ClawGrabRun run = ClawGrabRun::Run(options);
            // The trace names the item count and the seed, which is all it takes to repeat a
            // failing run alone.
            SCOPED_TRACE("items " + std::to_string(items) + " seed " + std::to_string(seed));
            ASSERT_TRUE(run.error.empty()) << run.error;
            EXPECT_EQ(run.grabs.size(), 10u);
            EXPECT_EQ(run.lost, 0);
        }
    }
}

TEST(ClawGrabRunTest, AClawThatCannotBePreparedFailsNamingItAndTearsDown) {
    ShippedTables tables;
    ClawGrabRun::Options options;
    options.items = 20;
    options.clawId = 99;
    const ClawGrabRun run = ClawGrabRun::Run(options);
    EXPECT_NE(run.error.find("the claw 99 could not be prepared"), std::string::npos) << run.error;
    EXPECT_TRUE(run.grabs.empty());
    // No task may stay suspended after the failure; one left behind could resume later on objects
    // that were already torn down.
    EXPECT_EQ(platform::Scheduler::Main().PendingCount(), 0u);
}

TEST_F(ClawMachineTest, AStolenItemLeavesOnePooledSmokeThatComesBackWhenItsSystemStops) {
    // The pools are process-wide, so smoke left by an earlier test would spoil the counts. They
    // are reset again at the end for the same reason.
    Game::MonoPoolInstance::ResetForTesting();
    auto steal = [&](int64_t guid) {
        auto item = Item(guid, {0, 3});
        auto spawn = machine_->SpawnItemsIntoPoolAsync({item}, {});
        RunUntilDone(spawn);
        // The second argument makes it a steal, which is what leaves the smoke behind.
        machine_->RemoveItem(item->guid, true, {});
    };
    steal(1);
    auto& pools = Game::MonoPoolInstance::Instance();
    ASSERT_EQ(pools.PoolCount(), 1u);
    auto* pool = pools.Find(ClawMachine::kStealSmokePath);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->CountActive(), 1);
    // Waits up to five seconds for the smoke to stop and return to its pool by itself; the test
    // never releases it.
    for (int i = 0; i < 300 && pool->CountInactive() == 0; ++i) Frame(1);
    EXPECT_EQ(pool->CountInactive(), 1);

    steal(2);  // the same smoke again
    // The total stays at one while one is active, so the second steal took the returned smoke from
    // the pool instead of creating another.
    EXPECT_EQ(pool->CountAll(), 1);
    EXPECT_EQ(pool->CountActive(), 1);
    pools.DisposePool();
    Game::MonoPoolInstance::ResetForTesting();
}

}  // namespace
}  // namespace Game
