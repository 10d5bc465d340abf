/*
 * Places root canvases over the screen or a camera's view and converts points between world and
 * screen. Mode and camera are taken from the topmost canvas, so nested canvases follow their root.
 * UpdatePlacement asks the CanvasScaler on the same node, if there is one, for the factor, then
 * writes the root's rect, position and scale from it. The conversions go through viewCamera, and a
 * null camera there means that world units are pixels.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform {

bool Canvas::isRootCanvas() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

// Keeps overwriting the result on the way up, so the topmost canvas wins and not the nearest; with
// no canvas above, it is this one.
const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return *root;
}

Canvas* CanvasOf(const GameObject& node) {
    for (const GameObject* o = &node; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

const Canvas* RootCanvasOf(const GameObject& node) {
    const Canvas* nearest = CanvasOf(node);
    return nearest ? &nearest->rootCanvas() : nullptr;
}

Camera* Canvas::viewCamera() const {
    const Settings& root = rootCanvas().settings_;
    switch (root.renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return platform::IsAlive(root.camera) ? root.camera : nullptr;
        case RenderMode::WorldSpace: {
            // An assigned camera only has to be alive; the test for being enabled below applies to
            // the looked-up main camera.
            if (platform::IsAlive(root.camera)) return root.camera;
            // The main camera, looked up again only when the one found last is gone or off
            // (this is asked for every corner drawn).
            std::weak_ptr<Component>& cached = rootCanvas().mainCamera_;
            // The cache sits on the root, so nested canvases share one lookup. It is weak and does
            // not keep the camera alive; once that is gone, lock gives null and the lookup runs
            // again.
            auto held = cached.lock();
            auto* camera = static_cast<Camera*>(held.get());
            if (!platform::IsAlive(camera) || !camera->isActiveAndEnabled()) {
                camera = Camera::main();
                cached = camera ? camera->weak_from_this() : std::weak_ptr<Component>();
            }
            return camera;
        }
    }
    return nullptr;
}

// The node must carry a RectTransform, as the cast is unchecked; UpdatePlacement goes through
// AsRect instead and returns on null.
RectTransform& Canvas::rectTransform() const {
    return static_cast<RectTransform&>(transform());
}

// For a 1440 x 3200 screen, a 1080 x 2160 reference and match 0, the factor is 1.333 and the rect
// 1080 x 2400. An overlay canvas is then centred at (720, 1600) with scale 1.333; at 100 pixels
// per unit a camera canvas gets scale 0.01333, so it spans 14.4 units.
void Canvas::UpdatePlacement() {
    if (!isRootCanvas() || settings_.renderMode == RenderMode::WorldSpace) return;
    auto* rt = AsRect(&transform());
    if (!rt) return;
    Vector2 screen = Screen::Size();
    if (auto* scaler = gameObject().GetComponent<CanvasScaler>())
        settings_.scaleFactor = scaler->ScaleFactorFor(screen);
    Vector2 size = screen / settings_.scaleFactor;
    // With both anchors at one point, sizeDelta is the size itself, whatever the parent's. These
    // setters run only on a difference, so a repeated call with nothing changed leaves the
    // transform alone.
    if (rt->anchorMin() != Vector2::zero() || rt->anchorMax() != Vector2::zero())
        rt->SetAnchors({0, 0}, {0, 0});
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    Vector3 position{screen.x / 2, screen.y / 2, 0};
    float scale = settings_.scaleFactor;
    if (settings_.renderMode == RenderMode::ScreenSpaceCamera && platform::IsAlive(settings_.camera)) {
        // The camera's world position in the parent's space: under a parent that moved (the board
        // the background hangs from), the camera's own coordinates would place it off the view.
        Vector3 cam = settings_.camera->transform().position();
        if (Transform* parent = rt->parent()) cam = parent->InverseTransformPoint(cam);
        position = {cam.x, cam.y, 0};
        scale = settings_.scaleFactor / settings_.camera->PixelsPerUnit();
    }
    Vector3 old = rt->localPosition();
    if (old.x != position.x || old.y != position.y) rt->SetLocalPosition(position);
    if (rt->localScale() != Vector3{scale, scale, 1}) rt->SetLocalScale({scale, scale, 1});
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (Camera* camera = viewCamera()) return camera->WorldToScreenPoint(world);
    return world;
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    if (Camera* camera = viewCamera()) return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {screen.x, screen.y, 0};
}

// The UI system is given this raw pointer, so OnDisable has to take it back.
void Canvas::OnEnable() {
    UiSystem::Main().Register(this);
}
void Canvas::OnDisable() {
    UiSystem::Main().Unregister(this);
}

// The copy still points at the source's camera until RemapReferences passes that pointer through
// the clone map. The cached main camera is not copied, so the clone looks it up itself.
std::shared_ptr<Component> Canvas::Clone() const {
    auto c = std::make_shared<Canvas>();
    c->settings_ = settings_;
    return c;
}

void Canvas::RemapReferences(const CloneMap& map) {
    settings_.camera = map.MapComponent(settings_.camera);
}

// At twice the reference width and equal height, w is 1 and h is 0: match 0 gives 2, match 1 gives
// 1 and 0.5 gives 1.414. Sizes of zero or less have no logarithm to use and give 1.
float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (settings_.reference.x <= 0 || settings_.reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blend in log space, so matching halfway treats a doubling and a halving alike.
    float w = std::log2(screen.x / settings_.reference.x), h = std::log2(screen.y / settings_.reference.y);
    return std::exp2(w + (h - w) * std::clamp(settings_.match, 0.0f, 1.0f));
}

std::shared_ptr<Component> CanvasScaler::Clone() const {
    auto c = std::make_shared<CanvasScaler>();
    c->settings_ = settings_;
    return c;
}

}  // namespace platform
