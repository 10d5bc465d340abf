#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/draw_list.h"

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
    // Appends their quads as `camera` sees them (screen pixels).
    void AppendDrawList(const Camera& camera, DrawList& out) const;

private:
    std::vector<std::string> layers_{kDefaultLayer};
    std::vector<SpriteRenderer*> renderers_;
};

}  // namespace platform
