#pragma once

#include "platform/draw/draw_list.h"
#include "platform/event.h"
#include "platform/math/color.h"

namespace platform {

class FrameLoop;
class Renderer;

// Draws the world's sprites (seen by the main camera) with the camera and world canvases among
// them, and over them the overlay UI, into the current target in the Render phase. With no
// target (tests that only check the tree, the CI runner) the phase does nothing.
class RenderSystem {
public:
    explicit RenderSystem(FrameLoop& loop);
    static RenderSystem& Main();

    Renderer* target() const noexcept { return target_; }
    void SetTarget(Renderer* target) noexcept { target_ = target; }
    Color clearColor = Color::black();
    const DrawList& lastFrame() const noexcept { return list_; }
    // Draws one frame now.
    void RenderFrame();

private:
    Renderer* target_ = nullptr;
    DrawList list_;
    Subscription phase_;
};

}  // namespace platform
