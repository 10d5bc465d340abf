// The window's events as SDL delivers them, on SDL's dummy video driver: what a person's mouse and
// keyboard do reaches the input system at the next frame.
#include "platform/render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/screen.h"

namespace platform {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) previousDriver_ = driver;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        FrameLoop::ResetForTesting();
        window_ = Window::Open("window test", 200, 100);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        window_.reset();
        FrameLoop::ResetForTesting();
        if (previousDriver_)
            setenv("SDL_VIDEODRIVER", previousDriver_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    // Everything pushed since the last frame, pumped at once as the battle's loop does, then a frame.
    void Frame() {
        window_->PumpEvents(InputSystem::Main());
        FrameLoop::Main().Step(1.0 / 60.0);
    }
    static void Button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<Window> window_;
    std::optional<std::string> previousDriver_;
};

TEST_F(WindowTest, TheMouseArrivesInScreenPixelsWithYUp) {
    EXPECT_EQ(Screen::Size(), Vector2(200, 100));
    auto& input = InputSystem::Main();
    Motion(20, 30);
    Button(SDL_MOUSEBUTTONDOWN, 20, 30);
    Frame();
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_EQ(input.PointerPosition(), Vector2(20, 70));
    Motion(150, 90);
    Frame();
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_EQ(input.PointerPosition(), Vector2(150, 10));
    Button(SDL_MOUSEBUTTONUP, 150, 90);
    Frame();
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_FALSE(input.PointerPressed());
}

// A key tapped between two frames comes in one pump: the press must still be seen, as the grab
// on Space and the window's Escape read it.
TEST_F(WindowTest, AKeyTappedBetweenTwoFramesIsSeenHeldForOneFrame) {
    auto& input = InputSystem::Main();
    auto* jump = input.FindAction("Jump");
    ASSERT_NE(jump, nullptr);
    Key(SDLK_SPACE, true);
    Key(SDLK_SPACE, false);
    Key(SDLK_ESCAPE, true);
    Key(SDLK_ESCAPE, false);
    Frame();
    EXPECT_TRUE(jump->WasPerformedThisFrame());
    EXPECT_TRUE(input.GetKey("escape"));
    Frame();
    EXPECT_TRUE(jump->WasReleasedThisFrame());
    EXPECT_FALSE(input.GetKey("escape"));
}

}  // namespace
}  // namespace platform
