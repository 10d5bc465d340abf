#include "platform/ui/on_screen_control.h"

#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/ui/pointer_event.h"

namespace platform {

void OnScreenControl::SetControlPath(std::string path) {
    if (path == controlPath_) return;
    if (sent_ != Vector2{} && !controlPath_.empty()) InputSystem::Main().SetControl(controlPath_, {});
    controlPath_ = std::move(path);
    if (sent_ != Vector2{} && !controlPath_.empty()) InputSystem::Main().SetControl(controlPath_, sent_);
}

bool OnScreenControl::IsTap(const PointerEventData& e) {
    return FrameLoop::Main().UnscaledTime() - e.pressTime <= InputSystem::kDefaultTapTime;
}

void OnScreenControl::SendValueToControl(Vector2 value) {
    sent_ = value;
    if (!controlPath_.empty()) InputSystem::Main().SetControl(controlPath_, value);
}

void OnScreenControl::OnDisable() {
    if (sent_ != Vector2{}) SendValueToControl({});
}

}  // namespace platform
