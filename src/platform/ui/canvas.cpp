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

RectTransform& Canvas::rectTransform() const {
    return static_cast<RectTransform&>(transform());
}

void Canvas::UpdatePlacement() {
    if (!isRootCanvas()) return;
    auto* rt = AsRect(&transform());
    if (!rt) return;
    Vector2 screen = Screen::Size();
    if (auto* scaler = gameObject().GetComponent<CanvasScaler>())
        scaleFactor_ = scaler->ScaleFactorFor(screen);
    Vector2 size = screen / scaleFactor_;
    if (rt->anchorMin() != Vector2::zero() || rt->anchorMax() != Vector2::zero())
        rt->SetAnchors({0, 0}, {0, 0});
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    Vector3 position{screen.x / 2, screen.y / 2, 0};
    float scale = scaleFactor_;
    if (renderMode_ == RenderMode::ScreenSpaceCamera && platform::IsAlive(camera_)) {
        Vector3 cam = camera_->transform().position();
        position = {cam.x, cam.y, 0};
        scale = scaleFactor_ / camera_->PixelsPerUnit();
    }
    Vector3 old = rt->localPosition();
    if (old.x != position.x || old.y != position.y) rt->SetLocalPosition(position);
    if (rt->localScale() != Vector3{scale, scale, 1}) rt->SetLocalScale({scale, scale, 1});
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    const Canvas* root = this;
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    if (root->renderMode_ == RenderMode::ScreenSpaceCamera && platform::IsAlive(root->camera_))
        return root->camera_->WorldToScreenPoint(world);
    return world;
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    if (renderMode_ == RenderMode::ScreenSpaceCamera && platform::IsAlive(camera_))
        return camera_->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {screen.x, screen.y, 0};
}

void Canvas::OnEnable() {
    UiSystem::Main().Register(this);
}
void Canvas::OnDisable() {
    UiSystem::Main().Unregister(this);
}

std::shared_ptr<Component> Canvas::Clone() const {
    auto c = std::make_shared<Canvas>();
    c->renderMode_ = renderMode_;
    c->camera_ = camera_;
    c->sortingOrder_ = sortingOrder_;
    c->scaleFactor_ = scaleFactor_;
    return c;
}

void Canvas::RemapReferences(const CloneMap& map) {
    camera_ = map.MapComponent(camera_);
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blend in log space, so matching halfway treats a doubling and a halving alike.
    float w = std::log2(screen.x / reference_.x), h = std::log2(screen.y / reference_.y);
    return std::exp2(w + (h - w) * std::clamp(match_, 0.0f, 1.0f));
}

std::shared_ptr<Component> CanvasScaler::Clone() const {
    auto c = std::make_shared<CanvasScaler>();
    c->reference_ = reference_;
    c->match_ = match_;
    return c;
}

}  // namespace platform
