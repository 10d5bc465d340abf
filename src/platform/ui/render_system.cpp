/*
 * Builds one draw list per frame in painting order, where later quads lie over earlier ones, and
 * hands it to the target. The list stays in a member after the draw, so lastFrame shows it until
 * the next build.
 */
#include "platform/ui/render_system.h"

#include <iterator>
#include <vector>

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
    DrawList overlay;
    std::vector<UiSystem::WorldUnit> canvases = UiSystem::Main().BuildFrame(overlay);
    if (Camera* camera = Camera::main()) {
        WorldSprites& sprites = WorldSprites::Main();
        // The entries point at the draw lists inside `canvases`, so that vector must stay
        // unchanged until the sprites have been appended.
        std::vector<WorldSprites::Placed> among;
        among.reserve(canvases.size());
        for (const auto& c : canvases)
            among.push_back({sprites.SortingLayerIndex(c.layer), c.order, c.depth, &c.list});
        sprites.AppendDrawList(*camera, list_, among);
    } else {
        // With no camera the sprites are left out and the canvases go in as BuildFrame ordered
        // them.
        for (const auto& c : canvases)
            list_.quads.insert(list_.quads.end(), c.list.quads.begin(), c.list.quads.end());
    }
    // The post-processing vignettes lie over the world, under the overlay UI.
    PostProcessVolume::AppendDrawList(list_, {Screen::width(), Screen::height()});
    list_.quads.insert(list_.quads.end(), std::make_move_iterator(overlay.quads.begin()),
                       std::make_move_iterator(overlay.quads.end()));
    // A direct call without a target still fills the list, so it can be inspected undrawn.
    if (!target_) return;
    target_->Clear(clearColor);
    target_->Draw(list_);
}

}  // namespace platform
