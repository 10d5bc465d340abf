/*
 * Converts between screen pixels and world units around the camera's position, which lands on the
 * middle of the screen. Both directions share one scale, so they undo each other while the screen,
 * the camera and its size stay unchanged.
 */
#include "platform/scene/camera.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/screen.h"

namespace platform {

float Camera::PixelsPerUnit() const {
    float h = Screen::height();
    // A size of zero or less falls back to 1 instead of dividing by it. At size 10.8, 1080 pixels
    // give 1080 / 21.6 = 50.
    return settings_.orthographicSize > 0 ? h / (2 * settings_.orthographicSize) : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 size = Screen::Size();
    float ppu = PixelsPerUnit();
    Vector3 cam = transform().position();
    return {cam.x + (screen.x - size.x / 2) / ppu, cam.y + (screen.y - size.y / 2) / ppu, cam.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 size = Screen::Size();
    float ppu = PixelsPerUnit();
    Vector3 cam = transform().position();
    return {(world.x - cam.x) * ppu + size.x / 2, (world.y - cam.y) * ppu + size.y / 2, world.z - cam.z};
}

Camera* Camera::main() {
    for (Camera* c : SceneManager::Main().FindObjectsOfType<Camera>(false))
        if (c->isActiveAndEnabled() && c->gameObject().tag() == kMainCameraTag) return c;
    return nullptr;
}

std::shared_ptr<Component> Camera::Clone() const {
    auto c = std::make_shared<Camera>();
    c->settings_ = settings_;
    return c;
}

}  // namespace platform
