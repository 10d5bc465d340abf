#include "app/headless/claw_pointer_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/crane_controls.h"
#include "claw_machine/machine/crane_joystick_control_scheme_container.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/on_screen_stick_area.h"
#include "platform/input/input_system.h"
#include "platform/random/shared_random.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/image.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run/combat_model/combat_state_data.h"
#include "run/operations/item_operations.h"

namespace Game::App::Headless {
namespace {

using platform::Vector2;

// The real machine (the shipped tables and keys, registered by the binary's environment) under the
// crane's on-screen controls on a 1080 x 2160 overlay canvas, a claw
// ready to steer.
class ClawPointerTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::Screen::SetSize(screen);
        canvas->UpdatePlacement();
        platform::SharedRandom::InitState(1);
        controls = CraneControls::Build(*canvasObject);
        RegisterClawMachineLayoutReaders();
        host = platform::GameObject::Create("Battle");
        machine = MakeClawMachine(*host, controls.schemes);
        Step();
        machine->StartCombat();
    }
    void TearDown() override {
        lifetime.Cancel();
        Step(120);  // the motions end before the loop goes
        platform::GameObject::Destroy(host);
        Step(2);
        platform::InputSystem::Main().SetControl("<Gamepad>/leftStick", {});
        platform::InputSystem::Main().SetControl("<Gamepad>/buttonSouth", {});
        UiFixture::TearDown();
    }

    // Items of the shipped rows spawned at the given x along the floor, settled into a heap.
    void Heap(const std::vector<Vector2>& at) {
        ItemList items;
        for (size_t i = 0; i < at.size(); ++i) {
            auto item = std::make_shared<ItemEntity>(EntityId(static_cast<int64_t>(i) + 1), Id(1001),
                                                     EntityId::Empty, 0);
            item->temporaryData->position = at[i];
            items.push_back(item);
        }
        auto fill = machine->SpawnItemsIntoPoolAsync(items, lifetime.Token());
        for (int i = 0; i < 600 && !fill.IsCompleted(); ++i) Step();
        ASSERT_TRUE(fill.IsCompletedSuccessfully());
        Step(120);
        battle.hand = std::move(items);
    }

    void GiveClaw() {
        auto prepare = machine->PrepareNextGrabberAsync(1, 1, lifetime.Token());
        for (int i = 0; i < 600 && !prepare.IsCompleted(); ++i) Step();
        ASSERT_TRUE(prepare.IsCompletedSuccessfully());
        machine->SetActiveControlGrabber(true);
        Step();
    }

    float ClawX() const { return machine->GrabberPosition().x; }
    Crane& crane() const { return machine->GetCrane(); }

    // The canvas scales the reference 1080 x 2160 to the screen.
    Vector2 screen{1080, 2160};
    CraneControls controls;
    platform::GameObject* host = nullptr;
    ClawMachine* machine = nullptr;
    CombatStateData battle;
    platform::CancellationTokenSource lifetime;
    platform::ScriptedPointer pointer;
};

TEST_F(ClawPointerTest, ADragOnTheStickMovesTheClawAReleaseStopsItAndTheGrabButtonStartsTheGrab) {
    GiveClaw();
    auto& area = *platform::AsRect(&controls.stickArea->gameObject());
    const Vector2 press = platform::ScriptedPointer::CenterOf(area);
    const float start = ClawX();
    pointer.Down(press);
    pointer.MoveTo({press.x + 200, press.y});
    Step(20);
    const float moved = ClawX();
    EXPECT_GT(moved, start + 0.5f);
    Step(10);  // held past the tap time: the release is no tap
    pointer.Up({press.x + 200, press.y});
    Step(2);
    const float stopped = ClawX();
    Step(20);
    EXPECT_NEAR(ClawX(), stopped, 1e-3);
    EXPECT_FALSE(crane().IsGrabbing());

    pointer.Click(platform::ScriptedPointer::CenterOf(*controls.joystick->GrabButtonRectTransform()));
    Step();
    EXPECT_TRUE(crane().IsGrabbing());
    EXPECT_FALSE(crane().CanControl());
}

class ClawPointerScreenTest : public ClawPointerTest, public ::testing::WithParamInterface<Vector2> {
protected:
    ClawPointerScreenTest() { screen = GetParam(); }
};

// The pointer form of "highest" alone: the claw goes over the item the policy picks, the finger
// comes off the stick, the grab button is clicked and the claw closes down in the heap; on the
// reference screen and on the screenshots' half-size one.
TEST_P(ClawPointerScreenTest, TheDriverTakesTheClawToTheHighestItemAndGrabsIt) {
    Heap({{-2.5f, 0}, {-2.4f, 1.5f}, {-2.6f, 3}, {1.5f, 0}});
    for (const auto& item : battle.hand)
        ASSERT_TRUE(Gameplay::Operations::ItemOperations::IsUsableItem(item.get()));
    GiveClaw();
    ClawPointerDriver driver(*machine, controls, ClawPolicy(PolicyKind::Highest, 1));
    auto feed = platform::FrameLoop::Main().On(
        platform::FramePhase::InputPoll, [&] { driver.Update(&battle, platform::FrameLoop::Main().Time()); });
    auto stream = machine->GrabAsync(lifetime.Token());
    std::optional<float> descentX, closedY;
    const float startY = machine->GrabberPosition().y;
    float highestY = -1e9f;
    std::vector<float> itemXs;
    for (const auto& item : battle.hand) {
        highestY = std::max(highestY, item->temporaryData->position.y);
        itemXs.push_back(item->temporaryData->position.x);
    }
    // Named, so the coroutine's captures outlive it.
    auto follow = [&]() -> platform::Task<> {
        while (true) {
            const bool more = co_await stream.MoveNextAsync();
            if (!more) co_return;
            if (stream.Current() == GrabbingState::WaitingToMove) descentX = ClawX();
            if (stream.Current() == GrabbingState::Grabbing) closedY = machine->GrabberPosition().y;
            if (stream.Current() == GrabbingState::Grabbed) co_return;
        }
    };
    auto pull = follow();
    for (int i = 0; i < 1200 && !pull.IsCompleted(); ++i) Step();
    ASSERT_TRUE(pull.IsCompletedSuccessfully());
    feed = {};

    const float target = driver.policy().Target();
    EXPECT_EQ(driver.policy().Claws(), 1);
    // An item's place when the claw came (the heap has settled by then).
    EXPECT_NE(
        std::find_if(itemXs.begin(), itemXs.end(), [&](float x) { return std::fabs(x - target) < 0.05f; }),
        itemXs.end())
        << target;
    ASSERT_TRUE(descentX && closedY);
    EXPECT_NEAR(*descentX, target, 0.2f);
    // From the top of the machine down to the items, not closed above them.
    EXPECT_LT(*closedY, startY - 6);
    EXPECT_LT(*closedY, highestY + 2);
    EXPECT_EQ(driver.StickPresses(), 1);
    EXPECT_EQ(driver.GrabClicks(), 1);
    EXPECT_FALSE(driver.FingerDown());
    // The stick and the button went back to rest: nothing is left held on the controls.
    EXPECT_EQ(platform::InputSystem::Main().Control(ClawPolicy::kStickPath), Vector2(0, 0));
    EXPECT_EQ(platform::InputSystem::Main().Control(ClawPolicy::kButtonPath), Vector2(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Screens, ClawPointerScreenTest,
                         ::testing::Values(Vector2{1080, 2160}, Vector2{540, 1080}),
                         [](const ::testing::TestParamInfo<Vector2>& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

// Something drawn over the centres of the stick area and the grab button (a panel of the screens
// above the controls) does not keep the finger from them: it lands on another point of each.
TEST_F(ClawPointerTest, TheFingerAvoidsWhatCoversTheControlsCentres) {
    Heap({{-2, 0}});
    GiveClaw();
    auto* cover = Node("Cover", nullptr, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 400}, {300, 300});
    cover->AddComponent<platform::Image>();
    const Vector2 grab = platform::ScriptedPointer::CenterOf(*controls.joystick->GrabButtonRectTransform());
    auto* grabCover = Node("GrabCover", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, grab, {60, 60});
    grabCover->AddComponent<platform::Image>();
    ClawPointerDriver driver(*machine, controls, ClawPolicy(PolicyKind::Highest, 1));
    auto& loop = platform::FrameLoop::Main();
    auto feed = loop.On(platform::FramePhase::InputPoll, [&] { driver.Update(&battle, loop.Time()); });
    const float start = ClawX();
    Step(30);
    EXPECT_EQ(driver.StickPresses(), 1);
    EXPECT_LT(ClawX(), start - 0.5f);
    for (int i = 0; i < 300 && !crane().IsGrabbing(); ++i) Step();
    EXPECT_TRUE(crane().IsGrabbing());
    EXPECT_EQ(driver.GrabClicks(), 1);
}

// A short steer ends without a tap's nudge: the finger goes back to its press point at once and is
// lifted only after the tap time, so the stick only ever reads a full push or rest.
TEST_F(ClawPointerTest, AShortSteerStopsTheClawWithoutATapNudge) {
    Heap({{0.3f, 0}});
    GiveClaw();
    const float start = ClawX();
    ClawPointerDriver driver(*machine, controls, ClawPolicy(PolicyKind::Highest, 1));
    auto& loop = platform::FrameLoop::Main();
    auto feed = loop.On(platform::FramePhase::InputPoll, [&] { driver.Update(&battle, loop.Time()); });
    std::vector<float> read;
    auto* move = platform::InputSystem::Main().FindAction("Move");
    auto sample =
        loop.On(platform::FramePhase::Update, [&] { read.push_back(move->ReadValue<Vector2>().x); });
    auto stream = machine->GrabAsync(lifetime.Token());
    std::optional<float> descentX;
    auto follow = [&]() -> platform::Task<> {
        while (true) {
            const bool more = co_await stream.MoveNextAsync();
            if (!more) co_return;
            if (stream.Current() == GrabbingState::WaitingToMove) {
                descentX = ClawX();
                co_return;
            }
        }
    };
    auto pull = follow();
    for (int i = 0; i < 600 && !pull.IsCompleted(); ++i) Step();
    ASSERT_TRUE(pull.IsCompletedSuccessfully());
    feed = {};
    sample = {};
    for (const float x : read) EXPECT_TRUE(std::fabs(x) < 1e-4f || std::fabs(std::fabs(x) - 1) < 1e-4f) << x;
    ASSERT_TRUE(descentX);
    EXPECT_NEAR(driver.policy().Target(), 0.3f, 0.3f) << "start " << start;
    EXPECT_NEAR(*descentX, driver.policy().Target(), 0.15f);
    EXPECT_EQ(driver.GrabClicks(), 1);
}

}  // namespace
}  // namespace Game::App::Headless
