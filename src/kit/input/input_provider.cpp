/*
 * Answers pointer questions from two sources. The mouse provider asks the input system or the UI's
 * last raycast at each call, whereas the touch provider copies the first active touch in Update
 * and answers from that copy, so it must be updated before it is asked. Both express touches and
 * clicks in the same pressed, down and up terms.
 */
#include "kit/input/input_provider.h"

#include <cmath>
#include <limits>

#include "platform/console.h"
#include "platform/scene/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"

namespace Quendar::Core {

using platform::InputSystem;
using platform::TouchPhase;
using platform::Vector2;
using platform::Vector3;

bool MouseInputProvider::IsMoved() {
    return InputSystem::Main().PointerDelta().sqrMagnitude() > 0;
}

Result<Vector3> MouseInputProvider::WorldPos(const platform::Camera& camera) {
    Vector2 p = InputSystem::Main().PointerPosition();
    return Result<Vector3>::Ok(camera.ScreenToWorldPoint({p.x, p.y, 0}));
}

Vector2 MouseInputProvider::MousePos() {
    return InputSystem::Main().PointerPosition();
}
bool MouseInputProvider::GetMouse() {
    return InputSystem::Main().PointerPressed();
}
bool MouseInputProvider::GetMouseUp() {
    return InputSystem::Main().PointerReleasedThisFrame();
}
bool MouseInputProvider::GetMouseDown() {
    return InputSystem::Main().PointerPressedThisFrame();
}

bool MouseInputProvider::IsOverLayer(int layer) {
    const auto& last = platform::UiSystem::Main().events().lastRaycast();
    // A missing or invalid raycast counts as the layer being hit, so empty space is not treated as
    // UI.
    return !last || !last->isValid() || last->layer == layer;
}

bool MouseInputProvider::IsHandled(const InputSnapshot&, int defaultLayer) {
    return !IsOverLayer(defaultLayer);
}

void TouchInputProvider::Initialize() {
    platform::Console::Log("TouchInputProvider Initialize");
    InputSystem::Main().EnableTouchTracking(true);
}

void TouchInputProvider::Update() {
    const auto& touches = InputSystem::Main().activeTouches();
    if (!touches.empty()) {
        _isTouching = true;
        // The position is kept after the finger lifts, so readers must check _isTouching first.
        _pos = touches.front().screenPosition;
        _touchPhase = touches.front().phase;
    } else {
        _isTouching = false;
        _touchPhase = TouchPhase::None;
    }
}

bool TouchInputProvider::IsMoved() {
    return _touchPhase == TouchPhase::Moved;
}

Result<Vector3> TouchInputProvider::WorldPos(const platform::Camera& camera) {
    if (!_isTouching || std::isinf(_pos.x)) return Result<Vector3>::Err(std::string());
    return Result<Vector3>::Ok(camera.ScreenToWorldPoint({_pos.x, _pos.y, 0}));
}

Vector2 TouchInputProvider::MousePos() {
    if (_isTouching) return _pos;
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {-inf, -inf};
}
bool TouchInputProvider::GetMouse() {
    return _isTouching;
}
bool TouchInputProvider::GetMouseDown() {
    return _isTouching && _touchPhase == TouchPhase::Began;
}
bool TouchInputProvider::GetMouseUp() {
    // An ended touch must still be listed as active for its release to be seen. A cancelled one
    // matches neither Began nor Ended, so it reports no release.
    return _isTouching && _touchPhase == TouchPhase::Ended;
}

bool TouchInputProvider::IsOverLayer(int layer) {
    if (!_isTouching) return false;
    auto hits = platform::UiSystem::Main().RaycastAll(_pos);
    if (hits.empty()) return true;
    // Only the first hit decides; objects behind it are ignored.
    return hits.front().layer == layer;
}

bool TouchInputProvider::IsHandled(const InputSnapshot& snapshot, int) {
    // Uses the answer stored at the press, unlike the mouse, which looks at the latest raycast.
    return snapshot.IsHandled;
}

}  // namespace Quendar::Core
