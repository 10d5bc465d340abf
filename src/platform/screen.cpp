/*
 * Finds the one screen through the main frame loop and writes both setters to it.
 */
#include "platform/screen.h"

#include "platform/frame_loop.h"

namespace platform {

Screen& Screen::Main() {
    return FrameLoop::Main().Service<Screen>();
}

void Screen::SetSize(Vector2 size) {
    auto& s = Main();
    s.size_ = size;
    if (!s.customSafeArea_) s.safeArea_ = {0, 0, size.x, size.y};
}

void Screen::SetSafeArea(Rect area) {
    auto& s = Main();
    s.safeArea_ = area;
    // Nothing clears this flag, so later SetSize calls leave the area as given.
    s.customSafeArea_ = true;
}

}  // namespace platform
