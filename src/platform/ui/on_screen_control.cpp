/*
 * Writes one element's value to its control path and remembers it in sent_, which a path change
 * and a disable both read to tell whether a control is still held.
 */
#include "platform/ui/on_screen_control.h"

#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/ui/pointer_event.h"

namespace platform {

void OnScreenControl::SetControlPath(std::string path) {
    if (path == control_.controlPath) return;
    // A held value moves with the path; without this reset the old control would stay pressed.
    if (sent_ != Vector2{} && !control_.controlPath.empty())
        InputSystem::Main().SetControl(control_.controlPath, {});
    control_.controlPath = std::move(path);
    if (sent_ != Vector2{} && !control_.controlPath.empty())
        InputSystem::Main().SetControl(control_.controlPath, sent_);
}

bool OnScreenControl::IsTap(const PointerEventData& e) {
    return FrameLoop::Main().UnscaledTime() - e.pressTime <= InputSystem::kDefaultTapTime;
}

void OnScreenControl::SendValueToControl(Vector2 value) {
    // Stored even when the path is empty, so a path set later receives it.
    sent_ = value;
    if (!control_.controlPath.empty()) InputSystem::Main().SetControl(control_.controlPath, value);
}

void OnScreenControl::OnDisable() {
    if (sent_ != Vector2{}) SendValueToControl({});
}

}  // namespace platform
