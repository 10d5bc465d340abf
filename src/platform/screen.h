#pragma once

#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace platform {

class FrameLoop;

// The screen the game draws to: its size in pixels and its safe area. The window (or a test)
// sets them; everything else reads them. One per frame loop, so tests start from the reference.
class Screen {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 2160;

    explicit Screen(FrameLoop&) {}
    static Screen& Main();

    static Vector2 Size() { return Main().size_; }
    static float width() { return Main().size_.x; }
    static float height() { return Main().size_.y; }
    static Rect SafeArea() { return Main().safeArea_; }
    // The safe area follows the size unless one was set explicitly.
    static void SetSize(Vector2 size);
    static void SetSafeArea(Rect area);

private:
    Vector2 size_{kReferenceWidth, kReferenceHeight};
    Rect safeArea_{0, 0, kReferenceWidth, kReferenceHeight};
    bool customSafeArea_ = false;
};

}  // namespace platform
