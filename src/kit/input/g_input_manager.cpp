/*
 * Follows one press from start to release and classifies it by distance and unscaled time, all in
 * static state. Initialize picks the provider; Update then polls it once a frame, opens a snapshot
 * on a press, and on a release raises the event, classifies and stores the result. That result
 * survives until a later update without a press or release clears it. Queries made before the
 * frame's update can classify a release early through Classified.
 */
#include "kit/input/g_input_manager.h"

#include "core/screen/cam.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/input/pointer_world.h"
#include "platform/scene/camera.h"

namespace Quendar::Core {

using platform::Vector2;
using platform::Vector3;

platform::Event<Vector2>& GInputManager::onPressed() {
    static platform::Event<Vector2> event;
    return event;
}

void GInputManager::Initialize(const InputConfiguration& config) {
    _config = config;
    platform::Console::Log("GInputManager Initialize");
    // Any device that is not a desktop gets the touch provider.
    _isTouchInput = platform::InputSystem::Main().deviceType() != platform::DeviceType::Desktop;
    if (_isTouchInput)
        _inputProvider = std::make_unique<TouchInputProvider>();
    else
        _inputProvider = std::make_unique<MouseInputProvider>();
    _inputProvider->Initialize();
    // The core's main-camera pointer position answers through the chosen provider.
    platform::PointerToWorld::SetSource([](const platform::Camera& camera) -> std::optional<Vector3> {
        // The source reads the static provider at call time, so it must cope with there being
        // none.
        if (!_inputProvider) return std::nullopt;
        auto p = _inputProvider->WorldPos(camera);
        if (p.IsErr()) return std::nullopt;
        return p.Unwrap();
    });
}

#ifndef CLAWRUN_RELEASE
void GInputManager::ResetForTesting() {
    if (_inputProvider) platform::PointerToWorld::ClearSource();
    _inputProvider.reset();
    _snapshot = InputSnapshot{};
    _snapshotData = InputSnapshotData{};
    _config = InputConfiguration{};
    _isCapturingSnapshot = _removeNextFrame = _isTouchInput = false;
    // No real frame has this number, so the first release is not taken for one already classified.
    _classifiedFrame = -1;
    _raisingPressed = false;
}
#endif

IInputProvider& GInputManager::Provider() {
    if (!_inputProvider)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "GInputManager is not initialized");
    return *_inputProvider;
}

void GInputManager::Update() {
    auto& provider = Provider();
    provider.Update();
    if (provider.GetMouseDown()) {
        BeginSnapshot();
        // A click within one frame (its press and release in one poll) ends here too, or its
        // release would never be heard.
        if (!provider.GetMouseUp() || provider.GetMouse()) return;
    }
    if (provider.GetMouseUp()) {
        {
            // Its subscribers hear of the release before it is classified.
            struct Raising {
                Raising() { _raisingPressed = true; }
                // Clearing the flag in a destructor resets it even when a subscriber throws.
                ~Raising() { _raisingPressed = false; }
            } raising;
            onPressed().Invoke(provider.MousePos());
        }
        _snapshotData = EndSnapshot();
        _classifiedFrame = platform::Time::frameCount();
        // The result stays readable through the next frame until that frame's update reaches the
        // branch below.
        _removeNextFrame = true;
    } else if (_removeNextFrame) {
        _snapshotData = InputSnapshotData{};
        _isCapturingSnapshot = false;
        _removeNextFrame = false;
    }
}

Vector2 GInputManager::PointerWorld() {
    // Without a camera the position is zero, and a tap on a screen without a world (the menu)
    // is no fault to log.
    if (!platform::Camera::main()) return {};
    auto p = Cam::MousePosition();
    if (p.IsErr()) return {};
    Vector3 v = p.Unwrap();
    return {v.x, v.y};
}

void GInputManager::BeginSnapshot() {
    _isCapturingSnapshot = true;
    _snapshot.IsMoved = false;
    _snapshot.StartPosition = PointerWorld();
    _snapshot.StartTime = static_cast<float>(platform::Time::unscaledTime());
    // Decided once at the press: true when the pointer is over something outside the default
    // layer.
    _snapshot.IsHandled = !Provider().IsOverLayer(kDefaultLayer);
}

// Measures the press up to now without ending it, so it can run repeatedly while the pointer is
// held. It does write to the snapshot: EndPosition is refreshed and IsMoved, once set, stays set
// until the next press.
InputSnapshotData GInputManager::EndSnapshot() {
    float t = static_cast<float>(platform::Time::unscaledTime());
    _snapshot.EndPosition = PointerWorld();
    Vector2 d = _snapshot.EndPosition - _snapshot.StartPosition;
    // MoveThreshold is compared with a squared distance: 0.01 means 0.1 units.
    if (!_snapshot.IsMoved && d.sqrMagnitude() > _config.MoveThreshold) _snapshot.IsMoved = true;
    float s = d.magnitude();
    float e = t - _snapshot.StartTime;
    InputType type;
    // Whatever fits neither a tap nor a swipe is a drag, even a short quick one. With tap limits
    // 0.3 units and 0.25 s and a swipe minimum of 1 unit, 0.5 units in 0.2 s is a drag.
    if (s < _config.MaxTapDistance && e <= _config.MaxTapTime)
        type = InputType::Tap;
    else if (s >= _config.MinSwipeDistance && e <= _config.MaxSwipeTime)
        type = InputType::Swipe;
    else
        type = InputType::Drag;
    return {type, e, d, _snapshot.EndPosition};
}

const InputSnapshotData& GInputManager::Classified() {
    // The UI dispatches its clicks before this frame's update: a release it asks about is
    // classified on the spot, as the update will classify it later in the frame.
    if (_isCapturingSnapshot && !_raisingPressed && _classifiedFrame != platform::Time::frameCount()) {
        auto& provider = Provider();
        // Touch state changes only in the provider's Update, so without this poll a release from
        // this frame would be missed.
        provider.Update();
        if (provider.GetMouseUp()) {
            _snapshotData = EndSnapshot();
            _classifiedFrame = platform::Time::frameCount();
        }
    }
    return _snapshotData;
}

InputSnapshotData GInputManager::GetSnapshot(bool force) {
    if (!_isCapturingSnapshot) return {};
    // A forced result is returned but not stored, so later unforced calls don't see it.
    return force ? EndSnapshot() : Classified();
}

Vector2 GInputManager::StartPosition() {
    return _isCapturingSnapshot ? _snapshot.StartPosition : Vector2{};
}
Vector2 GInputManager::EndPosition() {
    return _isCapturingSnapshot ? _snapshot.EndPosition : Vector2{};
}

Vector2 GInputManager::MousePos() {
    return Provider().MousePos();
}
bool GInputManager::GetMouse() {
    return Provider().GetMouse();
}
bool GInputManager::GetMouseUp() {
    return Provider().GetMouseUp();
}
bool GInputManager::GetMouseDown() {
    return Provider().GetMouseDown();
}

bool GInputManager::IsMoved() {
    // Called for its side effect: it brings the IsMoved flag up to date. With no press tracked it
    // does nothing, and the last press's flag is returned.
    GetSnapshot(true);
    return _snapshot.IsMoved;
}

bool GInputManager::IsHandled() {
    return Provider().IsHandled(_snapshot, kDefaultLayer);
}

bool GInputManager::IsHolding() {
    return GetSnapshot(false).Type == InputType::Drag && !_snapshot.IsMoved;
}

Result<Vector3> GInputManager::GetMouseWorldPos(const platform::Camera* camera) {
    if (!camera || !camera->IsAlive() || !_inputProvider) return Result<Vector3>::Err(std::string());
    return _inputProvider->WorldPos(*camera);
}

}  // namespace Quendar::Core
