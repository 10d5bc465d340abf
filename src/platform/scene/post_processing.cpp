#include "platform/scene/post_processing.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Never destroyed: a volume may be destroyed at exit after the function statics are.
std::vector<PostProcessVolume*>& Enabled() {
    static auto* volumes = new std::vector<PostProcessVolume*>();
    return *volumes;
}

// One edge band of the vignette, coloured per corner.
void Band(DrawList& list, Vector2 bl, Vector2 tl, Vector2 tr, Vector2 br, std::array<Color, 4> colors) {
    DrawQuad quad;
    quad.corners = {bl, tl, tr, br};
    quad.cornerColors = true;
    quad.colors = colors;
    list.quads.push_back(std::move(quad));
}

}  // namespace

PostProcessVolume::~PostProcessVolume() {
    std::erase(Enabled(), this);
}

void PostProcessVolume::OnEnable() {
    Enabled().push_back(this);
}

void PostProcessVolume::OnDisable() {
    std::erase(Enabled(), this);
}

void PostProcessVolume::AppendDrawList(DrawList& list, Vector2 size) {
    for (PostProcessVolume* volume : Enabled()) {
        VolumeProfile* profile = volume->Profile();
        const Vignette* vignette = profile ? profile->TryGetVignette() : nullptr;
        if (!vignette || vignette->intensity <= 0) continue;
        const Color edge = vignette->color.WithAlpha(std::clamp(vignette->intensity, 0.0f, 1.0f));
        const Color clear = vignette->color.WithAlpha(0);
        const float dx = size.x / 5, dy = size.y / 5;
        const float w = size.x, h = size.y;
        // Left, right, bottom, top; corners BL, TL, TR, BR.
        Band(list, {0, 0}, {0, h}, {dx, h - dy}, {dx, dy}, {edge, edge, clear, clear});
        Band(list, {w - dx, dy}, {w - dx, h - dy}, {w, h}, {w, 0}, {clear, clear, edge, edge});
        Band(list, {0, 0}, {dx, dy}, {w - dx, dy}, {w, 0}, {edge, clear, clear, edge});
        Band(list, {dx, h - dy}, {0, h}, {w, h}, {w - dx, h - dy}, {clear, edge, edge, clear});
    }
}

}  // namespace platform
