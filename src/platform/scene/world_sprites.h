#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/draw_list.h"
#include "platform/event.h"

namespace platform {

class Camera;
class FrameLoop;
class SpriteRenderer;

// The enabled sprite renderers of a loop and its sorting layers; builds the world's part of the
// frame, which the UI draws over.
class WorldSprites {
public:
    static constexpr const char* kDefaultLayer = "Default";

    explicit WorldSprites(FrameLoop&);
    static WorldSprites& Main();

    // Sorting layers, bottom first. "Default" is kept (first, unless the list places it).
    void SetSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& sortingLayers() const noexcept { return layers_; }
    // The layer's place in the draw order; an unknown name is "Default"'s.
    int SortingLayerIndex(std::string_view name) const;

    void Register(SpriteRenderer* renderer);
    void Unregister(SpriteRenderer* renderer);
    // The renderers active in the hierarchy, in draw order.
    std::vector<SpriteRenderer*> InDrawOrder() const;
    // Appends their quads as `camera` sees them (screen pixels), then those of the drawers.
    void AppendDrawList(const Camera& camera, DrawList& out) const;
    // Quads drawn among the sprites (the world's canvases): by layer and order like a sprite;
    // within one order the farther (greater depth) first, a sprite counting as depth 0 and
    // coming before such quads at the same depth. `among` is in its own order already.
    struct Placed {
        int layer = 0;
        int order = 0;
        float depth = 0;
        const DrawList* list = nullptr;
    };
    void AppendDrawList(const Camera& camera, DrawList& out, const std::vector<Placed>& among) const;
    // World things drawn above the sprites by systems above the scene (the world's particles),
    // until the subscription goes.
    using Drawer = std::function<void(const Camera&, DrawList&)>;
    [[nodiscard]] Subscription AddDrawer(Drawer drawer);

private:
    std::vector<std::string> layers_{kDefaultLayer};
    std::vector<SpriteRenderer*> renderers_;
    struct DrawerSlot {
        uint64_t id;
        Drawer draw;
    };
    std::vector<DrawerSlot> drawers_;
    uint64_t nextDrawer_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
