#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/event.h"
#include "platform/math/vector.h"

namespace platform {

class FrameLoop;
class InputSystem;

// Scroll is the mouse wheel: it carries the wheel's notches (y > 0 away from the user, x > 0 to
// the right) and does not press or release the pointer.
enum class PointerPhase { Down, Move, Up, Scroll };
struct PointerInput {
    PointerPhase phase = PointerPhase::Move;
    Vector2 position{};  // screen pixels, Y up
    Vector2 scrollDelta{};
};

enum class DeviceType { Desktop, Handheld };

// A finger's phase in the frame that reads it: began and ended (or cancelled) last one frame;
// a finger that did not move since the last frame is stationary.
enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };
struct TouchInput {
    int touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{};  // screen pixels, Y up
};
struct Touch {
    int touchId = 0;
    Vector2 screenPosition{};
    TouchPhase phase = TouchPhase::None;
};

// One binding of an action: a control path ("<Keyboard>/space", "<Pointer>/press", or a virtual
// path fed by an on-screen control such as "<Gamepad>/leftStick"), or a 2D composite of four.
struct InputBinding {
    std::string path;
    bool composite = false;
    std::string up, down, left, right;
};

enum class InputActionType { Button, Value };

// A named action. Its value is the binding with the largest actuation this frame.
class InputAction {
public:
    InputAction(InputSystem& system, std::string name, InputActionType type, bool vector2)
        : system_(&system), name_(std::move(name)), type_(type), vector2_(vector2) {}

    const std::string& name() const noexcept { return name_; }
    InputActionType type() const noexcept { return type_; }
    bool enabled() const noexcept { return enabled_; }
    void Enable();
    void Disable();
    void AddBinding(InputBinding b) { bindings_.push_back(std::move(b)); }
    const std::vector<InputBinding>& bindings() const noexcept { return bindings_; }

    template <class T>
    T ReadValue() const;
    bool IsPressed() const;
    bool WasPerformedThisFrame() const;
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;

    Event<InputAction&> started, performed, canceled;

private:
    friend class InputSystem;
    void Refresh(int64_t frame);
    Vector2 Evaluate() const;

    InputSystem* system_;
    std::string name_;
    InputActionType type_;
    bool vector2_;
    bool enabled_ = true;
    std::vector<InputBinding> bindings_;
    Vector2 value_{};
    bool pressed_ = false;
    int64_t performedFrame_ = -1, pressedFrame_ = -1, releasedFrame_ = -1;
};

template <>
Vector2 InputAction::ReadValue<Vector2>() const;
template <>
float InputAction::ReadValue<float>() const;

// Keyboard, pointer and on-screen controls, polled in the InputPoll phase. The window feeds
// events in, tests inject them; either way they apply at the next poll, so "this frame" reads
// are true for exactly one frame. A key changes once a poll at most: pressed and released before
// one poll, it reads held for that frame and released at the next. The mouse acts as the first
// touch on the desktop.
class InputSystem {
public:
    static constexpr const char* kDefaultActions = "input/actions";
    static constexpr double kPressPoint = 0.5;
    // A release this soon after its press counts as a tap (on-screen controls read it).
    static constexpr double kDefaultTapTime = 0.2;

    explicit InputSystem(FrameLoop& loop);
    ~InputSystem();
    static InputSystem& Main();

    // Feeding.
    void QueueKey(std::string key, bool down);
    void QueuePointer(PointerInput input);
    // Typed text (UTF-8), applied at the next poll like keys; '\b' stands for a backspace, so
    // edits keep their order within a frame.
    void QueueText(std::string text);
    // A finger, applied at the next poll like the pointer. Ignored while touches are not tracked.
    void QueueTouch(TouchInput input);
    // Virtual control paths written by on-screen controls; actions see the change at once.
    void SetControl(const std::string& path, Vector2 value);
    Vector2 Control(const std::string& path) const;

    // Keyboard polling (key names: "a", "d", "space", "i", "leftArrow", "escape"...).
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    // What was typed since the last poll, in order ('\b' a backspace); the focused input field
    // reads it.
    const std::string& FrameText() const noexcept { return frameText_; }

    // Pointer polling.
    bool PointerPressed() const noexcept { return pointerDown_; }
    bool PointerPressedThisFrame() const noexcept { return pressedThisFrame_; }
    bool PointerReleasedThisFrame() const noexcept { return releasedThisFrame_; }
    Vector2 PointerPosition() const noexcept { return pointer_; }
    Vector2 PointerDelta() const noexcept { return pointer_ - previousPointer_; }
    bool HasPointer() const noexcept { return hasPointer_; }
    // This frame's pointer events, in order (the UI dispatch consumes them).
    const std::vector<PointerInput>& FramePointerEvents() const noexcept { return frameEvents_; }
    // Touches are tracked only when asked (the touch input provider turns it on); off, the list
    // is empty and queued touches are dropped.
    void EnableTouchTracking(bool on = true);
    bool touchTrackingEnabled() const noexcept { return trackTouches_; }
    // The fingers down this frame, and those lifted this frame, in the order they began.
    const std::vector<Touch>& activeTouches() const noexcept { return touches_; }
    DeviceType deviceType() const noexcept { return device_; }
    void SetDeviceType(DeviceType d) noexcept { device_ = d; }

    // Actions. The default set is built in; a JSON set can replace it.
    InputAction* FindAction(std::string_view name);
    InputAction& AddAction(std::string name, InputActionType type, bool vector2);
    void LoadActions(std::string_view json);
    void LoadDefaultActions();

    // Applies the queued input (the InputPoll phase does it; tests may call it).
    void Poll();

private:
    friend class InputAction;
    float KeyValue(const std::string& pathOrKey) const;
    float PathValue(const std::string& path) const;
    Vector2 PathVector(const std::string& path) const;
    void RefreshActions();
    void PollTouches();

    FrameLoop* loop_;
    struct KeyEvent {
        std::string key;
        bool down;
    };
    std::vector<KeyEvent> keyQueue_;
    std::string textQueue_, frameText_;
    std::vector<PointerInput> pointerQueue_, frameEvents_;
    std::vector<TouchInput> touchQueue_;
    std::vector<Touch> touches_;
    bool trackTouches_ = false;
    std::unordered_set<std::string> keys_, keysDown_, keysUp_;
    std::unordered_map<std::string, Vector2> controls_;
    Vector2 pointer_{}, previousPointer_{};
    bool pointerDown_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false, hasPointer_ = false;
    DeviceType device_ = DeviceType::Desktop;
    std::vector<std::unique_ptr<InputAction>> actions_;
    Subscription poll_;
};

}  // namespace platform
