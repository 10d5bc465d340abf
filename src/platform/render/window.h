#pragma once

#include <memory>
#include <string>

#include "platform/render/renderer.h"

namespace platform {

class InputSystem;

// A desktop window with an accelerated renderer. Open() returns null where there is no display.
// Events go to the input system (mouse as the pointer, Y flipped to up) and resize the screen.
class Window {
public:
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Renderer& renderer() noexcept { return *renderer_; }
    // Feeds pending events to `input`; false once the window was asked to close.
    bool PumpEvents(InputSystem& input);
    void Present();
    void ToggleFullscreen();
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }

private:
    Window() = default;
    void Resized(int w, int h);
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::unique_ptr<Renderer> renderer_;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
};

}  // namespace platform
