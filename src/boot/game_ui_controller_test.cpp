#include "boot/game_ui_controller.h"

#include <gtest/gtest.h>

#include "core/singletons/static_disposer.h"
#include "kit/input/g_input_manager.h"
#include "platform/frame_loop.h"

namespace Game::Boot {
namespace {

class GameUIControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Quendar::Core::StaticDisposer::ResetForTesting();
        Quendar::Core::GInputManager::ResetForTesting();
        Quendar::Core::GInputManager::Initialize({0.5f, 0.25f, 2.0f, 0.5f, 4.0f});
    }
    void TearDown() override {
        if (GameUIController::IsExist()) GameUIController::Instance().Dispose(true);
        Quendar::Core::GInputManager::ResetForTesting();
        Quendar::Core::StaticDisposer::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
    static void Frames(int n) { platform::FrameLoop::Main().RunFrames(n, 1.0 / 60); }
};

TEST_F(GameUIControllerTest, TheInputManagerUpdatesOnceAFrameHoweverOftenItStarts) {
    auto& ui = GameUIController::Instance();
    EXPECT_FALSE(ui.InitializeAsync({}).Result().IsErr());
    (void)ui.InitializeAsync({});
    const int64_t before = GameUIController::Ticks();
    Frames(3);
    EXPECT_EQ(GameUIController::Ticks() - before, 3);
}

TEST_F(GameUIControllerTest, TheQuitTimeDisposalEndsTheTickAndClearsTheInstance) {
    (void)GameUIController::Instance().InitializeAsync({});
    Quendar::Core::StaticDisposer::Dispose();
    EXPECT_FALSE(GameUIController::IsExist());
    const int64_t before = GameUIController::Ticks();
    Frames(2);
    EXPECT_EQ(GameUIController::Ticks(), before);
}

}  // namespace
}  // namespace Game::Boot
