/*
 * Keeps the canvas registry of one frame loop and turns it into layout, draw lists and hit tests.
 * Three phase callbacks process events, tick them late and rebuild layout; drawing and raycasts
 * are pulled by callers. Both of those go through CollectUnits, which brings layout up to date,
 * then walks each root's tree handing alpha, clip and raycast state down to the graphics, so hits
 * follow the order in which things are drawn. The layout pass is skipped while the LayoutDirty
 * generation equals the one last built.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_dirty.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_effect.h"

namespace platform {

UiSystem::UiSystem(FrameLoop& loop) : events_(std::make_unique<EventSystem>(*this)) {
    phases_.push_back(loop.On(FramePhase::UiDispatch, [this] { events_->Process(); }));
    phases_.push_back(loop.On(FramePhase::LateUpdate, [this] { events_->LateTick(); }));
    phases_.push_back(loop.On(FramePhase::Layout, [this] { RebuildLayout(); }));
}

UiSystem::~UiSystem() {
    // The callbacks reach events_ through this, so the subscriptions are let go before any member
    // is destroyed.
    phases_.clear();
}

UiSystem& UiSystem::Main() {
    return FrameLoop::Main().Service<UiSystem>();
}

void UiSystem::Register(Canvas* canvas) {
    // A second registration of the same canvas adds nothing. The list holds bare pointers that
    // RootCanvases dereferences, so a canvas has to unregister before it is destroyed.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
    LayoutDirty::Mark();
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase(canvases_, canvas);
    LayoutDirty::Mark();
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    // Nested and disabled canvases stay registered and are filtered out on each call, so a canvas
    // that is enabled or reparented needs no new registration.
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return roots;
}

void UiSystem::RebuildLayout() {
    // Placement runs even when no layout is dirty, and before the generations are compared, so a
    // change it marks is laid out in this same call.
    for (Canvas* c : RootCanvases()) c->UpdatePlacement();
    if (LayoutDirty::Generation() == builtGeneration_) return;
    RunLayout();
}

void UiSystem::ForceRebuildLayoutImmediate() {
    for (Canvas* c : RootCanvases()) c->UpdatePlacement();
    RunLayout();
}

void UiSystem::RunLayout() {
    // Pre-order list of controllers; fitters before groups on the same node, so a group places
    // its children in the size its fitter just gave it.
    std::vector<ILayoutController*> controllers;
    std::vector<ScrollRect*> scrollRects;
    for (Canvas* canvas : RootCanvases()) {
        canvas->gameObject().Visit(false, [&](const GameObject& o) {
            if (auto* s = o.GetComponent<ScrollRect>(); s && s->isActiveAndEnabled())
                scrollRects.push_back(s);
            for (auto& c : o.components())
                if (c->isActiveAndEnabled())
                    if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get())) controllers.push_back(f);
            for (auto& c : o.components())
                if (c->isActiveAndEnabled())
                    if (auto* g = dynamic_cast<LayoutGroup*>(c.get())) controllers.push_back(g);
            return true;
        });
    }
    // The first axis is calculated and set throughout the tree before the second begins, so inputs
    // on the second axis can depend on sizes already given on the first.
    for (int axis = 0; axis < 2; ++axis) {
        // Walking the pre-order list backwards measures children before parents; walking it
        // forwards then places parents before children. With fitter F and group G on a node and
        // group H on its child, the list is F, G, H: inputs run H, G, F and placement runs F, G,
        // H.
        for (auto it = controllers.rbegin(); it != controllers.rend(); ++it)
            (*it)->CalculateLayoutInput(axis);
        for (auto* c : controllers) c->SetLayout(axis);
    }
    // Read after the pass, so marks made by the pass itself do not cause another one. Marks made
    // by the scroll listeners below come later and do count for the next rebuild.
    builtGeneration_ = LayoutDirty::Generation();
    // Scroll views report what the layout moved or resized (a listener may change the tree, so
    // each is checked for life first).
    for (ScrollRect* s : scrollRects)
        if (s->IsAlive() && s->isActiveAndEnabled()) s->OnLayoutRebuilt();
}

std::vector<UiSystem::Unit> UiSystem::CollectUnits() {
    RebuildLayout();
    // Each root canvas is drawn as a unit, and so is each nested canvas that overrides sorting
    // (with what the groups and masks above it give it). Ties keep the order units are met in:
    // a root canvas, the canvases nested in it, then the next root.
    std::vector<Unit> units;
    // The visit is passed by value, so what a node changes reaches its own subtree and not its
    // siblings. The unit is an index because push_back may move the units.
    std::function<void(const GameObject&, Visit, size_t)> walk = [&](const GameObject& o, Visit v,
                                                                     size_t unit) {
        if (!o.IsAlive() || !o.activeInHierarchy()) return;
        if (auto* nested = o.GetComponent<Canvas>(); nested && nested->isActiveAndEnabled()) {
            v.canvas = nested;
            // The walk starts on the root canvas's own node, whose unit already exists; the
            // isRootCanvas test keeps it from getting a second one.
            if (nested->overrideSorting() && !nested->isRootCanvas()) {
                units.push_back(UnitOf(*nested));
                unit = units.size() - 1;
            }
        }
        const Graphic* graphic = nullptr;
        for (auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
                // A group at 0.5 inside another at 0.5 gives 0.25, or 0.5 if it ignores its
                // parents. In the same way, a blocking group cannot undo a parent's refusal to
                // block unless it ignores parent groups.
                v.alpha = g->ignoreParentGroups() ? g->alpha() : v.alpha * g->alpha();
                if (!g->blocksRaycasts())
                    v.blocksRaycasts = false;
                else if (g->ignoreParentGroups())
                    v.blocksRaycasts = true;
            } else if (!graphic) {
                graphic = dynamic_cast<const Graphic*>(c.get());
            }
        }
        // Added after the component loop, so a group on this node applies whatever the component
        // order, but before the mask below, which therefore clips the children and not its own
        // node's graphic.
        if (graphic) units[unit].graphics.emplace_back(graphic, v);
        if (auto* mask = o.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
            Rect w = mask->WorldClip();
            Vector2 a = v.canvas->WorldToScreen(Vector3{w.xMin(), w.yMin(), 0});
            Vector2 b = v.canvas->WorldToScreen(Vector3{w.xMax(), w.yMax(), 0});
            // Either axis may flip between world and screen, so the corners are put in order
            // again. Clips are kept in screen space so that nested masks can be intersected even
            // across canvases.
            Rect s =
                Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
            v.clip = v.clip ? Rect::Intersect(*v.clip, s) : s;
        }
        for (size_t i = 0; i < o.childCount(); ++i) walk(*o.children()[i], v, unit);
    };
    for (Canvas* canvas : RootCanvases()) {
        Visit root;
        root.canvas = canvas;
        root.root = canvas;
        units.push_back(UnitOf(*canvas));
        walk(canvas->gameObject(), root, units.size() - 1);
    }
    // The world's units first (under every overlay), by layer name as met, order, then depth:
    // the farther first. The caller that draws the world merges them with the sprites by layer.
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
        // World units of order 0 depth 1, order 0 depth 0 and order 1 come out in that sequence,
        // and an overlay of order -100 still follows them. Overlays of equal order ignore depth
        // and keep the collected order.
        if (a.world != b.world) return a.world;
        if (a.order != b.order) return a.order < b.order;
        if (a.world && a.depth != b.depth) return a.depth > b.depth;
        return false;
    });
    return units;
}

UiSystem::Unit UiSystem::UnitOf(const Canvas& canvas) {
    Unit u;
    u.canvas = &canvas;
    u.world = canvas.drawsInWorld();
    u.order = canvas.sortingOrder();
    u.layer = canvas.sortingLayerName();
    // A larger z counts as farther when units are sorted.
    u.depth = canvas.transform().position().z;
    return u;
}

void UiSystem::Walk(const std::function<void(const Graphic&, const Visit&)>& onGraphic) {
    for (auto& unit : CollectUnits())
        for (auto& [graphic, visit] : unit.graphics) onGraphic(*graphic, visit);
}

// Populates the graphic once or twice, depending on its effect. Tone 0 gives the plain look alone,
// tone 1 the grey one alone, and tone 0.3 the plain look with a grey copy over it at 0.3 of the
// alpha. Darkening and filter are set before the context is copied, so both passes share them.
void UiSystem::EmitGraphic(const Graphic& g, const Visit& v, DrawList& out) {
    DrawContext ctx{&out, v.alpha, v.clip, v.canvas};
    const auto* effect = g.gameObject().GetComponent<UIEffect>();
    if (!effect || !effect->Active()) {
        g.Populate(ctx);
        return;
    }
    ctx.darken = effect->colorIntensity();
    ctx.filter = effect->filterColor();
    const float tone = std::clamp(effect->toneIntensity(), 0.0f, 1.0f);
    // Part grey: the grey copy over the plain look at the tone's share of the alpha.
    if (tone < 1) g.Populate(ctx);
    if (tone <= 0) return;
    DrawContext grey = ctx;
    grey.luminance = true;
    if (tone < 1) grey.alpha *= tone;
    g.Populate(grey);
}

std::vector<UiSystem::WorldUnit> UiSystem::BuildFrame(DrawList& overlay) {
    std::vector<WorldUnit> world;
    for (auto& unit : CollectUnits()) {
        DrawList* out = &overlay;
        if (unit.world) {
            world.push_back({unit.layer, unit.order, unit.depth, {}});
            // Valid until the next push_back, which may move the lists; it is taken afresh for
            // each unit.
            out = &world.back().list;
        }
        for (auto& [graphic, visit] : unit.graphics) EmitGraphic(*graphic, visit, *out);
    }
    return world;
}

void UiSystem::BuildDrawList(DrawList& out) {
    out.Clear();
    AppendDrawList(out);
}

void UiSystem::AppendDrawList(DrawList& out) {
    Walk([&](const Graphic& g, const Visit& v) { EmitGraphic(g, v, out); });
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vector2 screen) {
    struct Candidate {
        const Graphic* graphic;
        Vector2 world;
    };
    std::vector<Candidate> hits;
    Walk([&](const Graphic& g, const Visit& v) {
        if (!g.raycastTarget() || !v.blocksRaycasts) return;
        // The clip's edges count as inside.
        if (v.clip && !(screen.x >= v.clip->xMin() && screen.x <= v.clip->xMax() &&
                        screen.y >= v.clip->yMin() && screen.y <= v.clip->yMax()))
            return;
        Vector2 world = v.root->ScreenToWorld(screen);
        if (g.HitTest(world)) hits.push_back({&g, world});
    });
    std::vector<RaycastResult> out;
    int depth = static_cast<int>(hits.size());
    // Hits were gathered in draw order, so reading them backwards puts the topmost first. Three
    // hits get depths 3, 2 and 1.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        RaycastResult r;
        r.gameObject = &it->graphic->gameObject();
        r.graphic = it->graphic;
        r.layer = r.gameObject->layer();
        r.depth = depth--;
        r.screenPosition = screen;
        out.push_back(r);
    }
    return out;
}

void ForceRebuildLayoutImmediate(RectTransform*) {
    UiSystem::Main().ForceRebuildLayoutImmediate();
}

}  // namespace platform
