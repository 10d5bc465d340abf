// A hold-or-press button driven as the window drives it: pointer events through the input
// system, the UI's dispatch of down, up and click, and the input manager started and updated as
// the game starts it, so the click sees the input manager's answer for the press being released.
#include <gtest/gtest.h>

#include <vector>

#include "app/game_mode.h"
#include "boot/game_ui_controller.h"
#include "kit/input/g_input_manager.h"
#include "kit/ui/advance_button.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/ui/image.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Game::App {
namespace {

using Quendar::Core::GInputManager;
using Quendar::Core::Utils::AdvanceButton;
using Quendar::Core::Utils::IAdvanceButtonHoldingProcessor;
using Quendar::Core::Utils::InteractionType;

class RecordingHolding : public IAdvanceButtonHoldingProcessor {
public:
    void OnHolding(float p) override { reports.push_back(p); }
    std::vector<float> reports;
};

class HoldButtonInputTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GInputManager::ResetForTesting();
        platform::ConsoleCapture quiet(false);
        inputManager = StartInputManager(platform::FrameLoop::Main());
        // The button in the middle of the screen, a hold-or-press one with no sounds.
        auto* node = Node("button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
        node->AddComponent<platform::Image>();  // what the pointer's ray hits
        button = node->AddComponent<AdvanceButton>();
        button->advance.type = InteractionType::HoldOrPress;
        button->onClick.AddListener([this] { ++clicks; });
        button->onHeld.AddListener([this] { ++held; });
        button->SetHoldingProcessor(&holding);
    }
    void TearDown() override {
        inputManager.Dispose();
        GInputManager::ResetForTesting();
        UiFixture::TearDown();
    }
    // A press on the button held for `frames` frames of 1/60 s, then released where it began.
    void Press(int frames) {
        auto& input = platform::InputSystem::Main();
        input.QueuePointer({platform::PointerPhase::Move, kCentre});
        Step();
        input.QueuePointer({platform::PointerPhase::Down, kCentre});
        Step(frames);
        input.QueuePointer({platform::PointerPhase::Up, kCentre});
        Step(2);
    }

    static constexpr platform::Vector2 kCentre{540, 1080};
    platform::Subscription inputManager;
    RecordingHolding holding;
    AdvanceButton* button = nullptr;
    int clicks = 0, held = 0;
};

TEST_F(HoldButtonInputTest, AReleaseAfterTheTapTimeButBeforeTheHoldNeitherClicksNorHolds) {
    ASSERT_FLOAT_EQ(GInputManager::Configuration().MaxTapTime, 0.25f);
    struct Case {
        const char* name;
        int frames;  // between the press and the release
        int clicks, held;
        bool abandoned;  // the holding processor told -1 by the release
    };
    const Case cases[] = {
        {"a tap", 6, 1, 0, false},
        {"past the tap time, short of the hold", 16, 0, 0, true},
        {"a whole hold", 24, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = held = 0;
        holding.reports.clear();
        Press(c.frames);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(held, c.held);
        ASSERT_FALSE(holding.reports.empty());
        // A completed hold reports -1 as it completes; an abandoned one when released.
        EXPECT_EQ(holding.reports.back() == -1.0f, c.abandoned || c.held > 0);
        EXPECT_FALSE(button->IsPressing);
    }
}

// A window inside another's (a battle inside a run) starts the input manager again: it still
// updates once a frame, until the outer start ends.
TEST_F(HoldButtonInputTest, AStartInsideAStartedOneAddsNoSecondUpdate) {
    platform::Subscription inner = StartInputManager(platform::FrameLoop::Main());
    EXPECT_FALSE(inner);
    int64_t before = Boot::GameUIController::Ticks();
    Step(3);
    EXPECT_EQ(Boot::GameUIController::Ticks() - before, 3);
    inner.Dispose();
    before = Boot::GameUIController::Ticks();
    Step(2);
    EXPECT_EQ(Boot::GameUIController::Ticks() - before, 2);
    inputManager.Dispose();
    before = Boot::GameUIController::Ticks();
    Step(2);
    EXPECT_EQ(Boot::GameUIController::Ticks(), before);
}

}  // namespace
}  // namespace Game::App
