#include "platform/ui/render_system.h"

#include "platform/frame_loop.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"

namespace platform {

RenderSystem::RenderSystem(FrameLoop& loop) {
    phase_ = loop.On(FramePhase::Render, [this] {
        if (target_) RenderFrame();
    });
}

RenderSystem& RenderSystem::Main() {
    return FrameLoop::Main().Service<RenderSystem>();
}

void RenderSystem::RenderFrame() {
    UiSystem::Main().BuildDrawList(list_);
    if (!target_) return;
    target_->Clear(clearColor);
    target_->Draw(list_);
}

}  // namespace platform
