#include "platform/input/pointer_world.h"

#include <cmath>

#include "platform/input/input_system.h"
#include "platform/scene/camera.h"

namespace platform {

namespace {
PointerToWorld::Source& Current() {
    static PointerToWorld::Source source;
    return source;
}
}  // namespace

void PointerToWorld::SetSource(Source source) {
    Current() = std::move(source);
}
void PointerToWorld::ClearSource() {
    Current() = nullptr;
}
bool PointerToWorld::HasSource() {
    return static_cast<bool>(Current());
}

std::optional<Vector3> PointerToWorld::Get(const Camera* camera) {
    if (!camera || !camera->IsAlive() || !Current()) return std::nullopt;
    return Current()(*camera);
}

PointerToWorld::Source PointerToWorld::MouseSource() {
    return [](const Camera& camera) -> std::optional<Vector3> {
        Vector2 p = InputSystem::Main().PointerPosition();
        return camera.ScreenToWorldPoint({p.x, p.y, 0});
    };
}

PointerToWorld::Source PointerToWorld::TouchSource() {
    return [](const Camera& camera) -> std::optional<Vector3> {
        auto& input = InputSystem::Main();
        Vector2 p = input.PointerPosition();
        if (!input.PointerPressed() || !std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
        return camera.ScreenToWorldPoint({p.x, p.y, 0});
    };
}

}  // namespace platform
