#pragma once

#include "platform/input/input_system.h"
#include "platform/math/vector.h"

namespace platform {

// A pointer for tests and tools: its events go through the input system's queue and the same
// dispatch as the mouse, so they apply at the next frame's input poll.
class ScriptedPointer {
public:
    void Down(Vector2 screen) { Send(PointerPhase::Down, screen); }
    void MoveTo(Vector2 screen) { Send(PointerPhase::Move, screen); }
    void Up(Vector2 screen) { Send(PointerPhase::Up, screen); }
    // Wheel notches at a point (y > 0 is away from the user).
    void Scroll(Vector2 screen, Vector2 notches) {
        InputSystem::Main().QueuePointer({PointerPhase::Scroll, screen, notches});
    }
    // Down and up at one point within one frame.
    void Click(Vector2 screen) {
        Down(screen);
        Up(screen);
    }
    // Down at `from`, moves in `steps` equal steps to `to`, up there (all queued for one frame).
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        Up(to);
    }
    // The centre of a rect on the screen (world = screen pixels on an overlay canvas).
    static Vector2 CenterOf(const class RectTransform& rt);

private:
    void Send(PointerPhase phase, Vector2 screen) { InputSystem::Main().QueuePointer({phase, screen}); }
};

}  // namespace platform
