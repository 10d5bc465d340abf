#include "platform/ui/render_system.h"

#include "platform/frame_loop.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/post_processing.h"
#include "platform/scene/world_sprites.h"
#include "platform/screen.h"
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
    list_.Clear();
    if (Camera* camera = Camera::main()) WorldSprites::Main().AppendDrawList(*camera, list_);
    // The post-processing vignettes lie over the world, under the UI.
    PostProcessVolume::AppendDrawList(list_, {Screen::width(), Screen::height()});
    UiSystem::Main().AppendDrawList(list_);
    if (!target_) return;
    target_->Clear(clearColor);
    target_->Draw(list_);
}

}  // namespace platform
