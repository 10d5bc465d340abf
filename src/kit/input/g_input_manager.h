#pragma once

#include <cstdint>
#include <memory>

#include "core/result.h"
#include "kit/input/input_provider.h"
#include "kit/input/input_types.h"
#include "platform/event.h"

namespace platform {
class Camera;
}

namespace Quendar::Core {

// The UI's one pointer: tracks the press in progress and classifies it as a tap, swipe or drag
// when it ends. Initialised once at boot, updated once a frame. Main thread only.
class GInputManager {
public:
    // "Default": the layer of the world behind the UI.
    static constexpr int kDefaultLayer = 0;

    static void Initialize(const InputConfiguration& config);
    static void SetMaxTapDistance(float value) { _config.MaxTapDistance = value; }
    static void SetMaxTapTime(float value) { _config.MaxTapTime = value; }
    static void SetMinSwipeDistance(float value) { _config.MinSwipeDistance = value; }
    static void SetMaxSwipeTime(float value) { _config.MaxSwipeTime = value; }
    static void SetMoveThreshold(float value) { _config.MoveThreshold = value; }
    static const InputConfiguration& Configuration() { return _config; }

    static void Update();

    // Raised on the frame a press ends, with the pointer's screen position, before it is classified.
    static platform::Event<platform::Vector2>& OnPressed() { return onPressed(); }

    static InputSnapshotData GetSnapshot(bool force = false);
    static platform::Vector2 StartPosition();
    static platform::Vector2 EndPosition();

    // The provider's answers; before Initialize they are an invalid-operation error.
    static platform::Vector2 MousePos();
    static bool GetMouse();
    static bool GetMouseUp();
    static bool GetMouseDown();
    static bool IsMoved();
    static bool IsHandled();
    // True only on the frame a long press that did not move ends (and the frame after), also
    // when asked before this frame's update, as the UI's click handlers do.
    static bool IsHolding();

    // An error with the empty text without a camera or before Initialize.
    static Result<platform::Vector3> GetMouseWorldPos(const platform::Camera* camera);

    static bool IsTouchInput() { return _isTouchInput; }
    static bool IsInitialized() { return static_cast<bool>(_inputProvider); }

#ifndef CLAWRUN_RELEASE
    // Forgets the provider and the press (tests, and a fresh frame loop).
    static void ResetForTesting();
#endif

private:
    static platform::Event<platform::Vector2>& onPressed();
    static IInputProvider& Provider();
    static void BeginSnapshot();
    static InputSnapshotData EndSnapshot();
    static const InputSnapshotData& Classified();
    static platform::Vector2 PointerWorld();

    static inline InputSnapshot _snapshot{};
    static inline InputSnapshotData _snapshotData{};
    static inline InputConfiguration _config{};
    static inline std::unique_ptr<IInputProvider> _inputProvider;
    static inline bool _isCapturingSnapshot = false;
    static inline bool _removeNextFrame = false;
    static inline bool _isTouchInput = false;
    static inline int64_t _classifiedFrame = -1;  // the frame whose release _snapshotData holds
    static inline bool _raisingPressed = false;
};

}  // namespace Quendar::Core
