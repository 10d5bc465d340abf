/*
 * Turns the active sprite renderers into screen quads, bottom to top. Renderers register
 * themselves, and each draw list is built afresh: InDrawOrder sorts them, then AppendDrawList
 * merges them with the caller's placed lists, maps sprite corners through node and camera, and
 * appends the quads to what the list already holds. Added drawers run last, after the sorted
 * content. The registry holds plain pointers, so a renderer has to unregister before it is freed.
 */
#include "platform/scene/world_sprites.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/frame_loop.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/transform.h"

namespace platform {

WorldSprites::WorldSprites(FrameLoop&) {}

WorldSprites& WorldSprites::Main() {
    return FrameLoop::Main().Service<WorldSprites>();
}

void WorldSprites::SetSortingLayers(std::vector<std::string> names) {
    // Unknown names fall back to the default layer, so it must be in the list. If missing, it goes
    // in at the bottom: Ground, Top becomes default 0, Ground 1, Top 2.
    if (std::find(names.begin(), names.end(), kDefaultLayer) == names.end())
        names.insert(names.begin(), kDefaultLayer);
    layers_ = std::move(names);
}

int WorldSprites::SortingLayerIndex(std::string_view name) const {
    auto it = std::find(layers_.begin(), layers_.end(), name);
    if (it == layers_.end()) it = std::find(layers_.begin(), layers_.end(), kDefaultLayer);
    return static_cast<int>(it - layers_.begin());
}

void WorldSprites::Register(SpriteRenderer* renderer) {
    // A second entry for the same renderer would draw its sprite twice.
    if (std::find(renderers_.begin(), renderers_.end(), renderer) == renderers_.end())
        renderers_.push_back(renderer);
}

void WorldSprites::Unregister(SpriteRenderer* renderer) {
    std::erase(renderers_, renderer);
}

std::vector<SpriteRenderer*> WorldSprites::InDrawOrder() const {
    struct Keyed {
        int layer;
        int order;
        uint64_t creation;
        SpriteRenderer* renderer;
    };
    // Layer names are looked up here once per renderer, not in each comparison of the sort.
    std::vector<Keyed> keyed;
    keyed.reserve(renderers_.size());
    for (SpriteRenderer* r : renderers_)
        if (r->isActiveAndEnabled())
            keyed.push_back(
                {SortingLayerIndex(r->sortingLayerName()), r->sortingOrder(), r->creationIndex(), r});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Creation numbers come from one counter, so no two entries tie and the order is
        // repeatable although std::sort is not stable.
        return a.creation < b.creation;
    });
    std::vector<SpriteRenderer*> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.renderer);
    return out;
}

void WorldSprites::AppendDrawList(const Camera& camera, DrawList& out) const {
    AppendDrawList(camera, out, {});
}

void WorldSprites::AppendDrawList(const Camera& camera, DrawList& out,
                                  const std::vector<Placed>& among) const {
    struct Entry {
        int layer;
        int order;
        float depth;
        int kind;  // 0 a sprite, 1 placed quads
        SpriteRenderer* sprite;
        const DrawList* list;
    };
    std::vector<Entry> entries;
    for (SpriteRenderer* r : InDrawOrder())
        entries.push_back({SortingLayerIndex(r->sortingLayerName()), r->sortingOrder(), 0, 0, r, nullptr});
    for (const Placed& p : among) entries.push_back({p.layer, p.order, p.depth, 1, nullptr, p.list});
    // Stable, so tied sprites keep their creation order from InDrawOrder and tied placed lists
    // keep the order they were given in.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // The larger depth goes first and so lies beneath. Sprites count as depth 0: with equal
        // layer and order, a placed list at 5 goes under them, one at -5 over them, and one at 0
        // also over them, through kind.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.kind < b.kind;
    });
    for (const Entry& e : entries) {
        // The list pointer tells the two kinds apart: sprites carry null, so a Placed has to bring
        // a list.
        if (e.list) {
            out.quads.insert(out.quads.end(), e.list->quads.begin(), e.list->quads.end());
            continue;
        }
        SpriteRenderer* r = e.sprite;
        const SpritePtr& sprite = r->sprite();
        if (!sprite || r->alpha() <= 0) continue;
        float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
        // 200 pixels at 100 per unit make 2 units, before the node's scale.
        Vector2 size = sprite->size() / ppu;
        if (size.x <= 0 || size.y <= 0) continue;  // a region-less sprite has no size to draw at
        float x0 = -sprite->pivot.x * size.x, y0 = -sprite->pivot.y * size.y;
        float x1 = x0 + size.x, y1 = y0 + size.y;
        // A flip mirrors the sprite about its pivot, as a negative scale would.
        if (r->flipX()) std::tie(x0, x1) = std::pair{-x1, -x0};
        // With height 2 and pivot 0.25, the span -0.5 to 1.5 becomes -1.5 to 0.5. The pair holds
        // copies, so both new values come from the old ones.
        if (r->flipY()) std::tie(y0, y1) = std::pair{-y1, -y0};
        Transform::Affine m = r->transform().LocalToWorld();
        auto screen = [&](float x, float y) {
            Vector3 s = camera.WorldToScreenPoint(m.Apply(Vector3{x, y, 0}));
            return Vector2{s.x, s.y};
        };
        DrawQuad q;
        // Each corner is mapped on its own, so a turned node gives a turned quad. The order is
        // lower left, upper left, upper right, lower right in sprite space, and the uvs below must
        // follow it.
        q.corners = {screen(x0, y0), screen(x0, y1), screen(x1, y1), screen(x1, y0)};
        q.color = r->color();
        q.source.kind = QuadSource::Kind::Texture;
        q.source.key = sprite->texture;
        q.source.region = sprite->region;
        if (r->flipX() || r->flipY()) {
            // ... with the texture mirrored across the quad.
            q.cornerUvs = true;
            q.uvs = {Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}};
            for (auto& uv : q.uvs) {
                // Across the four corners u goes from 0, 0, 1, 1 to 1, 1, 0, 0.
                if (r->flipX()) uv.x = 1 - uv.x;
                if (r->flipY()) uv.y = 1 - uv.y;
            }
        }
        out.quads.push_back(std::move(q));
    }
    for (const auto& d : drawers_) d.draw(camera, out);
}

Subscription WorldSprites::AddDrawer(Drawer drawer) {
    const uint64_t id = nextDrawer_++;
    drawers_.push_back({id, std::move(drawer)});
    // The subscription may outlive this object; the weak pointer lets its callback stop before it
    // uses a dead this.
    std::weak_ptr<bool> alive = alive_;
    return Subscription([this, alive, id] {
        if (alive.expired()) return;
        // Matched by id, since positions shift when other drawers leave.
        std::erase_if(drawers_, [id](const DrawerSlot& d) { return d.id == id; });
    });
}

}  // namespace platform
